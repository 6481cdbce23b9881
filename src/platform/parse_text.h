// Reading whole numbers and memory sizes from text, trimming blanks, and
// quoting a text in a one-line message: shared by the game's command line,
// the tools' and the PDN reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// True when `text` is a whole decimal number from low to high: digits, a
// minus sign before them allowed, nothing else (no blank, no plus sign). It
// is then in `value`, which is otherwise left as it was.
bool parse_number(std::string_view text, int64_t low, int64_t high, int64_t& value);
bool parse_number(std::string_view text, int low, int high, int& value);

// The text without the blanks and tabs at either end.
std::string trimmed(const std::string& text);

// A size in bytes, or with a K, M or G suffix (powers of 1024). Accepts
// 1 byte .. 2147483647 bytes, the range of the memory budget.
bool parse_size(const std::string& text, int64_t& bytes);

// What --memory takes, for the messages of the game and the tools.
constexpr const char* MEMORY_SIZES = "1 to 2147483647 bytes, or a number with K, M or G";

// "bad memory size 'VALUE' (1 to 2147483647 bytes, ...)": the one message of
// a --memory value parse_size refuses.
std::string bad_memory_size(const std::string& value);

// The most of an argument an error message repeats.
constexpr size_t QUOTED_ARG_MAX = 60;

// The argument in single quotes, cut to its first 60 characters (then
// followed by "..."), so a message stays one readable line whatever was
// typed; control characters show as '?'.
std::string quoted(const std::string& text);

}  // namespace platform
