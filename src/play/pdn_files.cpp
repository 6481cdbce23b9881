// Loading the first game of a PDN file and saving the game in play as PDN,
// for the game's load, view and save commands.
#include "play/pdn_files.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "console/file_access.h"
#include "console/game_file.h"
#include "console/text.h"
#include "rules/game_record.h"
#include "screen/platform/files.h"
#include "screen/sound.h"

namespace play {

namespace {

constexpr size_t MAX_PDN_BYTES = 256 * 1024 * 1024;  // far beyond any collection

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &parts);
    return text;
}

// A saved game starts with its mark word; PDN text never does.
bool is_saved_game(const std::string& bytes) {
    if (bytes.size() < 2) return false;
    const int mark = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8;
    return mark >= console::GAME_FILE_MARK &&
           mark <= console::GAME_FILE_MARK + console::GAME_FILE_MAX_MOVES;
}

// Everything the replay of a PDN game changes, to put back when the game's
// set-up is refused.
struct GameInPlay {
    rules::Variant variant;
    rules::BoardState board;
    rules::GameRecord game;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_tag_name_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the text opens, after a byte order mark, blanks and comments, with
// a tag pair: '[', a name and the quote of its value.
bool starts_with_tag(const std::string& bytes) {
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
        if (i == std::string::npos) return false;
        ++i;
    }
    if (bytes[i] != '[') return false;
    i = bytes.find_first_not_of(" \t", i + 1);
    const size_t name = i;
    while (i < bytes.size() && is_tag_name_char(bytes[i])) ++i;
    i = bytes.find_first_not_of(" \t", i);
    return i != name && i != std::string::npos && bytes[i] == '"';
}

// Text is taken as PDN when some game in it has a tag, a move or a result:
// a file of words alone is no game.
bool holds_pdn(const std::vector<engine::PdnGame>& games) {
    for (const engine::PdnGame& g : games) {
        if (!g.tags.empty() || !g.result.empty()) return true;
        for (const engine::PdnMove& m : g.moves) {
            if (m.readable) return true;
        }
    }
    return false;
}

GameInPlay& saved_game() {
    static GameInPlay saved;
    return saved;
}

}  // namespace

bool read_whole_file(const char* name, std::string& bytes) {
    const platform::FileHandle handle = platform::open_file(name);
    if (handle == 0) return false;
    bytes.clear();
    static char block[65536];
    for (;;) {
        const int32_t n = platform::read_part(handle, block, sizeof block);
        if (n <= 0 || bytes.size() + static_cast<size_t>(n) > MAX_PDN_BYTES) break;
        bytes.append(block, static_cast<size_t>(n));
    }
    platform::close_file(handle);
    return true;
}

engine::PdnHeader pdn_header_for_save() {
    engine::PdnHeader header;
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

int16_t load_any_game(const char* name) {
    std::string bytes;
    // Only a .pdn name or text that opens with a tag is PDN: anything else,
    // the game's own listing among them, is no game file, as a saved game sees it.
    if (!read_whole_file(name, bytes) || is_saved_game(bytes) ||
        !(has_pdn_name(name) || starts_with_tag(bytes))) {
        return console::load_game(name);
    }
    const std::vector<engine::PdnGame> games = engine::read_pdn(bytes.data(), bytes.size());
    if (!holds_pdn(games)) return console::load_game(name);  // says it is no game file
    GameInPlay& saved = saved_game();
    saved = GameInPlay{rules::variant, rules::board, rules::game};
    console::files.file_error = 0;
    const engine::PdnReplay r = engine::replay_pdn_game(games[0], rules::variant.rule_mode);
    if (r.error != engine::PdnError::none && r.ply == 0) {
        rules::variant = saved.variant;
        rules::board = saved.board;
        rules::game = saved.game;
        console::put_string("Not a game file!\n");
        return 1;
    }
    // As with a damaged saved game, the game stops before a move that does not fit.
    if (r.error != engine::PdnError::none) screen::warble();
    console::show_loaded_game();
    return 0;
}

void save_any_game(const char* name) {
    if (!has_pdn_name(name)) {
        console::save_game(name);
        return;
    }
    const std::string text = engine::write_pdn_game(pdn_header_for_save());
    console::save_file(name, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace play
