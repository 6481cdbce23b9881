// The headless backend: the key script, its parser and the virtual clock.
#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <sstream>

#include "platform/files.h"
#include "platform/parse_text.h"

namespace platform::headless {

namespace {

// Turns the text of a key script into a list of items and plays them to the program against a
// virtual clock. Loading gathers the whole file, the parser goes through it line by line, and each
// good line appends its items in order; the first bad line stops the parse with a message. The
// backend hands the script to its player and moves clock_ by a fixed cost at clock reads, rests
// and polls, so the timing here doesn't depend on the host's clock. A run ends by throwing
// ProgramExit, whether the script is finished or stuck.
struct NamedKey {
    const char* name;
    uint8_t code;
    // Tells a scan code from a character of the same number: up is 72 with this set, while the
    // letter H is 72 without it.
    bool extended;
};

// Scan codes of the PC keyboard; the keypad with NumLock off gives the same
// codes as the cursor keys, and 76 for its centre key.
const NamedKey NAMED_KEYS[] = {
    {"space", 32, false},    {"enter", 13, false}, {"esc", 27, false}, {"tab", 9, false},
    {"backspace", 8, false}, {"hash", '#', false}, {"f1", 59, true},   {"f2", 60, true},
    {"f3", 61, true},        {"f4", 62, true},     {"f5", 63, true},   {"f6", 64, true},
    {"f7", 65, true},        {"f8", 66, true},     {"f9", 67, true},   {"f10", 68, true},
    {"home", 71, true},      {"up", 72, true},     {"pgup", 73, true}, {"left", 75, true},
    {"right", 77, true},     {"end", 79, true},    {"down", 80, true}, {"pgdn", 81, true},
    {"ins", 82, true},       {"del", 83, true},    {"kp7", 71, true},  {"kp8", 72, true},
    {"kp9", 73, true},       {"kp4", 75, true},    {"kp5", 76, true},  {"kp6", 77, true},
    {"kp1", 79, true},       {"kp2", 80, true},    {"kp3", 81, true},
};

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 0x7F
    // can be, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parse_int(const std::string& word, int64_t& value) {
    return parse_number(word, INT64_MIN, INT64_MAX, value);
}

// The words of a line, up to a word starting with '#' (a comment).
std::vector<std::string> split_words(const std::string& line) {
    // Only a word's first character starts a comment: "key a #b" gives two words, while "key a#b"
    // keeps a#b as one.
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word && word[0] != '#') words.push_back(word);
    return words;
}

bool parse_button(const std::string& word, int& button) {
    std::string w = lower(word);
    if (w == "left")
        button = 1;
    else if (w == "right")
        button = 2;
    else
        return false;
    return true;
}

// Parses one command line into items; returns a message on failure.
std::string parse_line(const std::string& line, int number, bool page_outputs,
                       std::vector<Item>& items) {
    // An empty message means success, so blank and comment lines pass without adding an item.
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return "";
    size_t command_end = line.find_first_of(" \t", start);
    std::string command = lower(line.substr(start, command_end - start));
    Item item;
    item.line = number;

    if (command == "text") {
        // Takes the raw line after exactly one separator, so further spaces and '#' are typed too:
        // "text", two spaces and "a#b" make four keys, the first a space. No Enter is added, and a
        // bare "text" adds nothing.
        std::string rest = command_end == std::string::npos ? "" : line.substr(command_end + 1);
        for (char c : rest) {
            item.op = Op::key;
            item.code = static_cast<uint8_t>(c);
            item.extended = false;
            items.push_back(item);
        }
        return "";
    }
    std::vector<std::string> words = split_words(line);
    // Unsigned, so the subtraction relies on the command word being there; it is wherever a
    // command below matches.
    auto args = words.size() - 1;
    if (command == "key") {
        if (args == 0) return "key needs at least one key name";
        for (size_t i = 1; i < words.size(); ++i) {
            item.op = Op::key;
            // Keys named earlier on the line are already in items when a later name fails.
            if (!parse_key_name(words[i], item.code, item.extended))
                return "unknown key name '" + words[i] + "'";
            items.push_back(item);
        }
        return "";
    }
    if (command == "wait") {
        // The count is tested first, so words[1] exists when it is parsed. A wait of 0 is
        // accepted.
        if (args != 1 || !parse_int(words[1], item.ticks) || item.ticks < 0)
            return "wait needs a tick count";
        item.op = Op::wait;
        items.push_back(item);
        return "";
    }
    if (command == "mouse" || command == "click") {
        int64_t x = 0, y = 0;
        // The range is checked on the 64-bit values, so the narrowing to int below cannot change
        // them.
        if (args != 2 || !parse_int(words[1], x) || !parse_int(words[2], y) || x < 0 || y < 0 ||
            x > 639 || y > 479) {
            return command + " needs a position X Y (0..639, 0..479)";
        }
        item.op = Op::mouse;
        item.x = static_cast<int>(x);
        item.y = static_cast<int>(y);
        items.push_back(item);
        // One click becomes three items: "click 10 20" moves to 10,20, presses button 1 and
        // releases it. The same item is reused, so the position and button carry over.
        if (command == "click") {
            item.op = Op::press;
            item.button = 1;
            items.push_back(item);
            item.op = Op::release;
            items.push_back(item);
        }
        return "";
    }
    if (command == "press" || command == "release") {
        if (args != 1 || !parse_button(words[1], item.button))
            return command + " needs left or right";
        item.op = command == "press" ? Op::press : Op::release;
        items.push_back(item);
        return "";
    }
    if (command == "screenshot" || command == "textdump") {
        // A missing file name is accepted only with page_outputs, and the item's path then stays
        // as Item sets it up.
        if (args > 1 || (args == 0 && !page_outputs)) return command + " needs one file name";
        item.op = command == "screenshot" ? Op::screenshot : Op::text_dump;
        if (args == 1) item.path = words[1];
        items.push_back(item);
        return "";
    }
    return "unknown command '" + command + "'";
}

}  // namespace

// A single character stands for itself with its case kept, so "A" gives 65, while longer names
// match in any case. Space and '#' can't be written that way, since they separate words and start
// comments; "space" and "hash" name them. On false, code and extended are left as they were.
bool parse_key_name(const std::string& name, uint8_t& code, bool& extended) {
    if (name.size() == 1) {
        auto c = static_cast<unsigned char>(name[0]);
        if (c <= ' ' || c >= 0x7F || c == '#') return false;
        code = c;
        extended = false;
        return true;
    }
    std::string n = lower(name);
    if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 && n[5] >= 'a' && n[5] <= 'z') {
        // Letters map to control codes 1..26: ctrl-a gives 1, ctrl-c gives 3.
        code = static_cast<uint8_t>(n[5] - 'a' + 1);
        extended = false;
        return true;
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (n == key.name) {
            code = key.code;
            extended = key.extended;
            return true;
        }
    }
    return false;
}

// Replaces the items script held before. On false it still holds those parsed up to the error, so
// only a true result makes it fit to play.
bool parse_script(const std::string& text, const std::string& name, Script& script,
                  std::string& error, bool page_outputs) {
    script.name = name;
    script.items.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Lines ending in CR LF keep the CR after getline; left in, a "text" line would type it as
        // code 13, the same as enter.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string message = parse_line(line, number, page_outputs, script.items);
        if (!message.empty()) {
            error = name + ":" + std::to_string(number) + ": " + message;
            return false;
        }
    }
    return true;
}

bool load_script(const std::string& path, Script& script, std::string& error, bool page_outputs) {
    // Through the file operations, so a FIFO or a folder is refused at once.
    const FileHandle handle = open_file(path.c_str());
    if (handle == 0) {
        error = path + ": cannot read the script";
        return false;
    }
    // Collected whole before parsing, so a line that crosses a block boundary stays in one piece.
    std::string text;
    char block[4096];
    int32_t got;
    while ((got = read_part(handle, block, sizeof block)) > 0) {
        text.append(block, static_cast<size_t>(got));
    }
    close_file(handle);
    return parse_script(text, path, script, error, page_outputs);
}

// ---------------------------------------------------------------------------

HeadlessBackend::HeadlessBackend(Script script) : player_(std::move(script), write_output) {}

// Gives the time before this read's cost is added. Since each read moves the clock, a loop that
// only waits for a later time still reaches it.
int64_t HeadlessBackend::now_us() {
    watchdog();
    int64_t t = clock_;
    clock_ += CLOCK_READ_US;
    return t;
}

void HeadlessBackend::relax() {
    clock_ += RELAX_US;
    watchdog();
    player_.busy_wait(clock_);
}

// A failed write is reported and the script goes on.
void HeadlessBackend::write_output(const Item& item) {
    std::string error;
    const bool ok = item.op == Op::screenshot ? write_screenshot(item.path, error)
                                              : write_text_dump(item.path, error);
    if (!ok) std::cerr << "tavro: " << error << "\n";
}

void HeadlessBackend::idle_poll() {
    step(false);
}

void HeadlessBackend::mouse_polled() {
    step(true);
}

void HeadlessBackend::end_program() {
    throw ProgramExit{0};
}

void HeadlessBackend::end_stuck(int line, const char* what) {
    std::cerr << "tavro: " << player_.script().name << ":" << line << ": " << what
              << "; ending the program\n";
    throw ProgramExit{STUCK_STATUS};
}

void HeadlessBackend::watchdog() {
    // During a scripted wait the count starts no earlier than the wait's end, so a long wait isn't
    // taken for a stuck script: one ending at minute 30 leaves until minute 40.
    const int64_t since = player_.waiting() ? std::max(player_.wait_end(), player_.last_progress())
                                            : player_.last_progress();
    if (clock_ - since <= WATCHDOG_US) return;
    // Tested before head() is used, as an ended script has no command left to name. This end gives
    // status 0, a stuck script STUCK_STATUS.
    if (exhausted()) {
        std::cerr << "tavro: " << player_.script().name
                  << ": the script has ended but the program has not polled "
                  << "for input in 10 minutes of virtual time; ending it\n";
        end_program();
    }
    end_stuck(player_.head().line, "the script has not moved on in 10 minutes of virtual time");
}

// At a mouse read: a key that waits (at the head of the script, or handed
// over) holds everything behind it, and a program that reads only the
// mouse never takes it. Only a keyboard poll or the script moving on ends
// the stretch.
void HeadlessBackend::check_key_unread() {
    const bool handed = player_.key_handed();
    const bool head_key = !exhausted() && player_.head().op == Op::key;
    if (!handed && !head_key) return;
    // The later of the two moments counts: a key poll at second 5 and progress at second 8 start
    // the stretch at second 8.
    if (clock_ - std::max(last_key_poll_, player_.last_progress()) <= KEY_UNREAD_US) return;
    end_stuck(handed ? player_.handed_line() : player_.head().line,
              "this key waits, but the program reads only the mouse here (a menu, or a wait "
              "for the buttons)");
}

// One poll of the keyboard (found nothing waiting) or of the mouse: the
// player carries out what the head of the script allows, then the poll's
// time passes; a poll after the script's last command ends the program.
void HeadlessBackend::step(bool mouse_read) {
    watchdog();
    if (mouse_read) {
        // Charged before the check, so the stretch includes this read.
        clock_ += MOUSE_READ_US;
        check_key_unread();
    } else {
        // Restarts the stretch that check_key_unread measures.
        last_key_poll_ = clock_;
    }
    // A poll that played something returns at once, even if that was the last command; the program
    // ends at a later poll that finds nothing to play.
    if (player_.poll(mouse_read, clock_) != Played::nothing) return;
    if (exhausted()) end_program();
    if (!mouse_read) clock_ += IDLE_POLL_US;
}

}  // namespace platform::headless
