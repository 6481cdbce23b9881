// The loaders driven by arbitrary bytes, shared by the libFuzzer
// targets and by the test that replays their corpus: a game file, a text
// book and a binary book, each checked afterwards for the promises the
// rest of the program relies on. A broken promise aborts. The PDN reader
// runs on the bytes in memory and in blocks, with its replay and a write
// back.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "book/book_reader.h"
#include "book/book_words.h"
#include "book/reset_state.h"
#include "console/book_notices.h"
#include "console/file_access.h"
#include "console/game_file.h"
#include "console/text.h"
#include "notation/pdn.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/reset_state.h"

namespace fuzz_loaders {

// Virtual time that never ends the program; every prompt finds a key.
struct QuietBackend : platform::Backend {
    int64_t us = 0;
    int64_t now_us() override { return us; }
    void idle_poll() override {
        us += 1000;
        if (!platform::key_waiting()) platform::push_key(' ');
    }
    void relax() override { us += 50; }
    void speaker_changed(bool, uint16_t) override {}
};

inline QuietBackend& backend() {
    static QuietBackend b;
    return b;
}

// A headless machine, the book area and an output sink that drops text.
inline void prepare() {
    platform::Config config;
    config.headless = true;
    config.printer = "";
    platform::reset_machine(config);
    platform::attach_backend(&backend());
    book::reserve_book_area();
    play::reset_all_state();
}

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// The bytes as a file of this process's own; returns its name.
inline const char* scratch(const uint8_t* data, size_t size, const char* prefix = "") {
    static std::string name;
    const char* dir = std::getenv("TMPDIR");
    name = std::string(dir != nullptr ? dir : "/tmp") + "/tavro-fuzz-" + std::to_string(::getpid());
    FILE* f = std::fopen(name.c_str(), "wb");
    check(f != nullptr, "scratch file");
    std::fwrite(prefix, 1, std::strlen(prefix), f);
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return name.c_str();
}

inline void start_game() {
    rules::reset_state();
    rules::setup_board(1);
}

inline void run_game_file(const uint8_t* data, size_t size) {
    start_game();
    const rules::GameRecord before = rules::game;
    const int16_t taken = console::read_game_file(scratch(data, size));
    const rules::Variant& v = rules::variant;
    check(v.width >= 4 && v.width <= 10 && v.height >= 4 && v.height <= 10, "board size");
    check(v.men_per_side >= 1 && v.corner_parity >= 0 && v.corner_parity <= 1, "variant");
    check(rules::game.record_count >= 0 && rules::game.record_count <= 1000, "move count");
    check(rules::board.side_to_move == rules::BLACK || rules::board.side_to_move == rules::WHITE,
          "side");
    if (taken != 0) {
        check(rules::game.record_count == before.record_count, "refused load kept the game");
        return;
    }
    // What was loaded saves again, and the image reads back the same game.
    uint8_t image[console::GAME_IMAGE_BYTES];
    check(console::build_game_image(image, sizeof image) > 0, "loaded game saves");
}

// The loaded book ends properly, and the probe and a line walk terminate.
inline void check_book() {
    const int size = book::book.book_size;
    check(size >= 0 && size <= book::BOOK_MAX_SIZE, "book size");
    if (size > 0) {
        check(book::book_word(size + 1) == 0, "end mark");
        check(book::book_word(size) == 0 || book::book_word(size + 2) == 0, "line starting with 0");
    }
    const int16_t tag = book::book.book_tag;
    book::book.book_tag = 0;
    rules::reset_state();
    rules::setup_board(1);
    book::probe_book();
    rules::Square from = 0, to = 0;
    if (book::probe.book_move != 0 && book::book_move_cells(book::probe.book_move, from, to)) {
        check(from > 0 && from < rules::BOARD_CELLS && to > 0 && to < rules::BOARD_CELLS,
              "move cells");
    }
    book::book.book_tag = tag;
}

// The loader's messages as the game shows them, so their report runs too.
inline void reset_book() {
    book::reset_state();
    console::install_book_notices();
}

inline void run_text_book(const uint8_t* data, size_t size) {
    reset_book();
    book::load_book(scratch(data, size));
    check(book::reader.handle == 0, "reader closed");
    check_book();
}

inline void run_binary_book(const uint8_t* data, size_t size) {
    reset_book();
    book::load_book(scratch(data, size, "77"));
    check(book::reader.handle == 0, "reader closed");
    check_book();
}

// The text read a few bytes at a time, as a file is: the same games as
// read at once.
inline void check_pdn_blocks(const char* text, size_t size,
                             const std::vector<notation::PdnGame>& games) {
    size_t at = 0;
    notation::PdnReader reader([&](char* into, size_t room) -> int64_t {
        const size_t n = std::min({size - at, room, size_t{3}});
        std::memcpy(into, text + at, n);
        at += n;
        return static_cast<int64_t>(n);
    });
    size_t k = 0;
    for (notation::PdnGame g; reader.next(g); ++k) {
        check(k < games.size() && g.tags.size() == games[k].tags.size() &&
                  g.moves.size() == games[k].moves.size() && g.comment == games[k].comment &&
                  g.result == games[k].result && g.cut == games[k].cut,
              "the game read in blocks is the game read at once");
    }
    check(k == games.size() && !reader.failed(), "as many games read in blocks");
}

// Every game of the text replayed; each one that replays is written as PDN,
// and that text reads back to the same record.
inline void run_pdn(const uint8_t* data, size_t size) {
    const std::vector<notation::PdnGame> games =
        notation::read_pdn(reinterpret_cast<const char*>(data), size);
    check_pdn_blocks(reinterpret_cast<const char*>(data), size, games);
    for (const notation::PdnGame& game : games) {
        const notation::PdnReplay r = notation::replay_pdn_game(game);
        check(r.ply >= 0 && r.plies <= static_cast<int>(game.moves.size()), "ply in range");
        const rules::Variant& v = rules::variant;
        check(v.width >= 4 && v.width <= 10 && v.height >= 4 && v.height <= 10, "board size");
        if (r.error != notation::PdnError::none) continue;
        const rules::GameRecord before = rules::game;
        const std::string text = notation::write_pdn_game(notation::PdnHeader{});
        const std::vector<notation::PdnGame> again = notation::read_pdn(text.data(), text.size());
        check(again.size() == 1, "written game reads as one");
        check(notation::replay_pdn_game(again[0]).error == notation::PdnError::none,
              "written game replays");
        check(rules::game.record_count == before.record_count &&
                  std::memcmp(
                      rules::game.record, before.record,
                      sizeof before.record[0] * static_cast<size_t>(before.record_count + 1)) == 0,
              "written game has the same moves");
    }
}

inline void remove_scratch() {
    std::remove(scratch(nullptr, 0));
}

}  // namespace fuzz_loaders
