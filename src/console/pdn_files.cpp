// PDN files read game by game through the platform's files, for the pdn
// tool and for the game's load and view (its first game), and the game in
// play saved as PDN.
#include "console/pdn_files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>

#include "console/file_access.h"
#include "console/game_file.h"
#include "console/text.h"
#include "platform/files.h"
#include "rules/board.h"
#include "rules/game_snapshot.h"
#include "screen/sound.h"

namespace console {

namespace {

constexpr size_t MAX_PDN_BYTES = 256 * 1024 * 1024;  // far beyond any deck of openings
constexpr int32_t OPENING_BYTES = 65536;             // where a file must show it opens with a tag

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &parts);
    return text;
}

// A saved game starts with its mark word; PDN text never does.
bool is_saved_game(const uint8_t* head, int32_t count) {
    if (count < 2) return false;
    const int mark = head[0] | head[1] << 8;
    return mark >= console::GAME_FILE_MARK &&
           mark <= console::GAME_FILE_MARK + console::GAME_FILE_MAX_MOVES;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_tag_name_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the text opens, after a byte order mark, blanks and comments, with
// a tag pair: '[', a name and the quote of its value.
bool starts_with_tag(std::string_view bytes) {
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (;;) {
        while (i < bytes.size() && is_blank(bytes[i])) ++i;
        if (i >= bytes.size()) return false;
        if (bytes[i] == '{') {
            i = bytes.find('}', i);
        } else if (bytes[i] == ';') {
            i = bytes.find('\n', i);
        } else {
            break;
        }
        if (i == std::string_view::npos) return false;
        ++i;
    }
    if (bytes[i] != '[') return false;
    i = bytes.find_first_not_of(" \t", i + 1);
    const size_t name = i;
    while (i < bytes.size() && is_tag_name_char(bytes[i])) ++i;
    i = bytes.find_first_not_of(" \t", i);
    return i != name && i != std::string_view::npos && bytes[i] == '"';
}

// Text is taken as PDN when its first game has a tag, a move or a result:
// a file of words alone is no game.
bool holds_pdn(const notation::PdnGame& g) {
    if (!g.tags.empty() || !g.result.empty() || g.cut != notation::PdnCut::none) return true;
    for (const notation::PdnMove& m : g.moves) {
        if (m.readable) return true;
    }
    return false;
}

// The game in play, kept to put back when the set-up of a PDN game is
// refused or memory runs out half-way through a load or a save.
rules::GameSnapshot& saved_game() {
    static rules::GameSnapshot saved;
    return saved;
}

}  // namespace

bool read_whole_file(const char* name, std::string& bytes) {
    const platform::FileHandle handle = platform::open_file(name);
    if (handle == 0) return false;
    bytes.clear();
    static char block[65536];
    int32_t n;
    while ((n = platform::read_part(handle, block, sizeof block)) > 0 &&
           bytes.size() + static_cast<size_t>(n) <= MAX_PDN_BYTES) {
        bytes.append(block, static_cast<size_t>(n));
    }
    platform::close_file(handle);
    return n >= 0;
}

PdnFile::PdnFile(const char* name)
    : file_(name), reader_([this](char* into, size_t room) -> int64_t {
          const int32_t n = platform::read_part(file_.handle, into, static_cast<int32_t>(room));
          if (n < 0) error_ = errno;
          return n;
      }) {}

std::string PdnFile::read_error() const {
    return reader_.failed() ? std::strerror(error_) : "";
}

notation::PdnHeader pdn_header_for_save() {
    notation::PdnHeader header;
    header.event = "tavro game";
    header.date = today();
    return header;
}

bool has_pdn_name(const char* name) {
    const size_t length = std::strlen(name);
    if (length < 4) return false;
    const char* end = name + length - 4;
    return end[0] == '.' && (end[1] | 32) == 'p' && (end[2] | 32) == 'd' && (end[3] | 32) == 'n';
}

namespace {

// The first game of a file that is no saved game.
int16_t load_pdn_game(const char* name) {
    PdnFile file(name);
    notation::PdnGame first;
    const bool read = file.is_open() && file.next(first);
    if (file.is_open() && !file.read_error().empty()) {
        console::put_string("Cannot load ");
        console::put_string(name);
        console::put_string("\n");
        console::files.file_error = 1;
        return 1;
    }
    if (!read || !holds_pdn(first)) return console::load_game(name);  // says it is no game file
    console::files.file_error = 0;
    const notation::PdnReplay r = notation::replay_pdn_game(first, rules::variant.rule_mode);
    if (r.error != notation::PdnError::none && r.ply == 0) {
        saved_game().restore();
        console::put_string("Not a game file!\n");
        return 1;
    }
    // As with a damaged saved game, the game stops before a move that does not fit.
    if (r.error != notation::PdnError::none) screen::warble();
    console::show_loaded_game();
    return 0;
}

}  // namespace

int16_t load_any_game(const char* name) {
    // Only a .pdn name or text that opens with a tag is PDN: anything else,
    // the game's own listing among them, is no game file, as a saved game
    // sees it. The opening is judged on the file's first block.
    static uint8_t head[OPENING_BYTES];
    const int32_t count = platform::read_file(name, head, sizeof head);
    if (count < 0 || is_saved_game(head, count)) return console::load_game(name);
    const std::string_view opening(reinterpret_cast<const char*>(head), static_cast<size_t>(count));
    if (!has_pdn_name(name) && !starts_with_tag(opening)) return console::load_game(name);
    saved_game().take();
    try {
        return load_pdn_game(name);
    } catch (const std::bad_alloc&) {
        saved_game().restore();
        console::put_string("Out of memory!\n");
        return 1;
    }
}

void save_any_game(const char* name) {
    if (!has_pdn_name(name)) {
        console::save_game(name);
        return;
    }
    saved_game().take();
    try {
        const std::string pdn = notation::write_pdn_game(pdn_header_for_save());
        console::save_file(name, pdn.data(), static_cast<int32_t>(pdn.size()));
    } catch (const std::bad_alloc&) {
        saved_game().restore();
        console::put_string("Out of memory!\n");
        console::files.file_error = 1;
    }
}

}  // namespace console
