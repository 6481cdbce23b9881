// Whole numbers, memory sizes, trimming and quoting for messages.
#include "platform/parse_text.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

// Turns user-typed text into checked values and makes it fit for messages. The parsers report
// failure by returning false and store a result only after every check has passed, so the caller's
// variable keeps its old value otherwise. This limit serves parse_size twice, on the bare digits
// and again after the suffix is applied.
constexpr int64_t MAX_BUDGET = 2147483647;

}  // namespace

bool parse_number(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    // from_chars takes exactly the form: digits after at most a minus sign.
    int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // Empty text and numbers beyond 64 bits come back as an error, while "12x" parses but leaves
    // stop short of end.
    if (error != std::errc() || stop != end || v < low || v > high) return false;
    value = v;
    return true;
}

bool parse_number(std::string_view text, int low, int high, int& value) {
    // The 64-bit variable selects the other overload; its range check makes the cast back to int
    // lossless.
    int64_t v = 0;
    if (!parse_number(text, int64_t{low}, int64_t{high}, v)) return false;
    value = static_cast<int>(v);
    return true;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool parse_size(const std::string& text, int64_t& bytes) {
    int64_t value = 0;
    size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so the next multiplication by ten cannot overflow however long
        // the text is.
        if (value > MAX_BUDGET) return false;
    }
    if (i == 0) return false;
    int64_t unit = 1;
    // A suffix counts only as the very last character: "64K" stops at i = 2 of 3, while "64KB" is
    // refused below.
    if (i + 1 == text.size()) {
        switch (std::toupper(static_cast<unsigned char>(text[i]))) {
            case 'K':
                unit = 1024;
                break;
            case 'M':
                unit = 1024 * 1024;
                break;
            case 'G':
                unit = 1024 * 1024 * 1024;
                break;
            default:
                return false;
        }
    } else if (i != text.size()) {
        return false;
    }
    value *= unit;
    // The product still fits in 64 bits here. "1G" passes, "2G" is 2147483648 and so one too
    // large, and "0" falls below the minimum.
    if (value < 1 || value > MAX_BUDGET) return false;
    bytes = value;
    return true;
}

std::string bad_memory_size(const std::string& value) {
    return "bad memory size " + quoted(value) + " (" + MEMORY_SIZES + ")";
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < QUOTED_ARG_MAX; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out.push_back(c < ' ' || c == 127 ? '?' : static_cast<char>(c));
    }
    out.push_back('\'');
    if (text.size() > QUOTED_ARG_MAX) out.append("...");
    return out;
}

}  // namespace platform
