// The book probe at its worst: a full book area whose last two lines send
// the probe back and forth until it gives up, so it scans all 30000 words
// 31 times. It runs once per computer move, so it must stay far below a
// clock tick (55 ms).
#include <chrono>
#include <cstdio>

#include "book/book_words.h"
#include "engine/random.h"
#include "rules/board.h"
#include "rules/game_record.h"

namespace {

// Lines that match no game move, then the two marker lines that send the
// probe from one move order to the other until it gives up.
void fill_book() {
    book::reserve_book_area();
    int w = 1;
    const int tail = 8;
    while (w + 3 < book::BOOK_MAX_SIZE - tail) {
        book::set_book_word(w++, 2218);
        book::set_book_word(w++, 2217);
        book::set_book_word(w++, 0);
    }
    const int16_t loop[] = {1115, 1, 914, 0, 914, 1, 1115, 0};
    for (int16_t word : loop) book::set_book_word(w++, word);
    book::set_book_word(w, 0);
    book::book.book_size = static_cast<int16_t>(w - 1);
    book::book.book_tag = 1;
}

}  // namespace

int main() {
    fill_book();
    rules::variant = rules::Variant{};
    rules::setup_board(1);
    // The game so far: 11-15.
    rules::game.record_count = 1;
    rules::game.record[1] =
        static_cast<int16_t>(rules::board.number_square[11] * 256 + rules::board.number_square[15]);
    engine::seed_random(1);
    constexpr int probes = 200;
    int rewrites = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < probes; ++k) {
        book::probe_book();
        rewrites += book::probe.book_rewrites;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double ms = seconds * 1000.0 / probes;
    const bool worst = rewrites == probes * 31;
    std::printf("book probe, full book, 31 rewrites: %.3f ms per probe (goal < 55 ms)%s\n", ms,
                worst ? "" : " (NOT THE WORST CASE)");
    return worst && ms < 55.0 ? 0 : 1;
}
