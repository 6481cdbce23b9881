// The files a run leaves behind: the character grid as UTF-8 text, and
// writing it and the screenshot when the program ends.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "screen/platform/font.h"
#include "screen/platform/machine.h"

namespace platform {

namespace {

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void text_grid_locked(char* out, int& columns, int& rows) {
    const Machine& m = machine;
    columns = TEXT_COLUMNS;
    rows = text_rows_of(m.mode);
    std::memset(out, ' ', TEXT_COLUMNS * MAX_TEXT_ROWS);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < TEXT_COLUMNS; ++c) {
            out[r * TEXT_COLUMNS + c] = static_cast<char>(m.mode == 3 ? m.b800[(r * TEXT_COLUMNS + c) * 2] : m.shadow[r][c]);
        }
    }
}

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
        size_t keep = 0;
        for (int c = 0; c < columns; ++c) {
            auto ch = static_cast<uint8_t>(grid[r * columns + c]);
            if (ch == 0 || ch == ' ') {
                line += ' ';
                continue;
            }
            if (ch > ' ' && ch < 0x7F) {
                line += static_cast<char>(ch);
            } else {
                append_utf8(line, font::cp437_unicode[ch]);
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
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

void write_exit_files(const Config& config) {
    std::string error;
    if (!config.screenshot.empty() && !write_screenshot(config.screenshot, error)) {
        std::cerr << "tavro: " << error << "\n";
    }
    error.clear();
    if (!config.text_dump.empty() && !write_text_dump(config.text_dump, error)) {
        std::cerr << "tavro: " << error << "\n";
    }
}

}  // namespace platform
