// The files a run leaves behind: the character grid as UTF-8 text, and
// writing it and the screenshot when the program ends.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/charset.h"
#include "platform/machine.h"

namespace platform {

// Copies the emulated screen's characters out of the shared machine state, turns them into UTF-8
// lines and writes the files asked for at exit. text_grid holds machine_mutex just while
// text_grid_locked fills the caller's buffer, so text_dump converts a private copy with the lock
// released. check_exit_files tests the configured paths through stat and access without creating
// anything, while write_exit_files does the real writing and reports failures on stderr. An empty
// path in the configuration means that file was not asked for.
void text_grid_locked(char* out, int& columns, int& rows) {
    const Machine& m = machine;
    columns = TEXT_COLUMNS;
    rows = text_rows_of(m.mode);
    std::memset(out, ' ', TEXT_COLUMNS * MAX_TEXT_ROWS);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            // Mode 3 keeps two bytes per cell with the character first, hence the doubled index:
            // with 80 columns, row 1 column 0 is byte 160. Other modes take their characters from
            // the shadow grid.
            out[r * TEXT_COLUMNS + c] = static_cast<char>(
                m.mode == 3 ? m.b800[(r * TEXT_COLUMNS + c) * 2] : m.shadow[r][c]);
        }
    }
}

// The mutex is not recursive, so code that already holds machine_mutex must call text_grid_locked
// instead.
void text_grid(char* out, int& columns, int& rows) {
    std::lock_guard<std::mutex> lock(machine_mutex);
    text_grid_locked(out, columns, rows);
}

// One line per text row, trailing blanks trimmed. Code 0 is a blank; the
// control codes, 127 and the codes from 128 up are written as the UTF-8 of
// what code page 437 shows for them.
std::string text_dump() {
    char grid[TEXT_COLUMNS * MAX_TEXT_ROWS];
    int columns = 0, rows = 0;
    text_grid(grid, columns, rows);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        // Counts bytes, not columns, because one cell can become several UTF-8 bytes. For 'A',
        // blank, 0xC4, blank the line grows to 1, 2, 5 and 6 bytes; keep ends at 5, so the inner
        // blank survives and the last one is cut.
        size_t keep = 0;
        for (int c = 0; c < columns; ++c) {
            // Unsigned before the comparisons: where char is signed, codes from 128 up would be
            // negative and index outside the table.
            auto ch = static_cast<uint8_t>(grid[r * columns + c]);
            if (ch == 0 || ch == ' ') {
                line += ' ';
                continue;
            }
            if (ch > ' ' && ch < 0x7F) {
                line += static_cast<char>(ch);
            } else {
                charset::append_utf8(line, charset::cp437_unicode[ch]);
            }
            keep = line.size();
        }
        line.resize(keep);
        text += line;
        text += '\n';
    }
    return text;
}

bool write_text_dump(const std::string& path, std::string& error) {
    const std::string text = text_dump();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the expression so that the file is closed even after a short write. It
    // also flushes buffered data, so a full disk may only show up here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

bool write_exit_files(const Config& config) {
    bool ok = true;
    std::string error;
    if (!config.screenshot.empty() && !write_screenshot(config.screenshot, error)) {
        std::cerr << "tavro: " << error << "\n";
        ok = false;
    }
    // A failed screenshot does not stop the text dump; both are tried, and either failure makes
    // the result false.
    error.clear();
    if (!config.text_dump.empty() && !write_text_dump(config.text_dump, error)) {
        std::cerr << "tavro: " << error << "\n";
        ok = false;
    }
    return ok;
}

namespace {

// Whether the file could be created or replaced now, without touching it.
bool writable_path(const std::string& option, const std::string& path, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error = "cannot write " + option + " " + path + ": it is a folder";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            error = "cannot write " + option + " " + path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    // The folder decides when the path itself cannot be examined: "out.txt" gives ".", "/out.txt"
    // gives "/" and "a/b.txt" gives "a".
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error =
            "cannot write " + option + " " + path + ": the folder " + folder + " does not exist";
        return false;
    }
    // Creating a file in a folder needs both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error =
            "cannot write " + option + " " + path + ": the folder " + folder + " is not writable";
        return false;
    }
    return true;
}

}  // namespace

bool check_exit_files(const Config& config, std::string& error) {
    if (!config.screenshot.empty() && !writable_path("--screenshot", config.screenshot, error)) {
        return false;
    }
    return config.text_dump.empty() || writable_path("--text-dump", config.text_dump, error);
}

}  // namespace platform
