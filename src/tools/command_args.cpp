// Reading the times and rule names on the tools' command lines, and their
// one error line.
#include "tools/command_args.h"

#include <cstdio>
#include <cstring>

namespace tools {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the run of digits at text.
size_t digit_run(const char* text) {
    size_t n = 0;
    while (is_digit(text[n])) ++n;
    return n;
}

}  // namespace

bool parse_seconds(const char* text, int32_t& ms) {
    if (text == nullptr) return false;
    const size_t whole = digit_run(text);
    const char* point = text + whole;
    const size_t decimals = *point == '.' ? digit_run(point + 1) : 0;
    const char* end = *point == '.' ? point + 1 + decimals : point;
    if (*end != '\0' || whole + decimals == 0 || decimals > 3) return false;
    if (*point == '.' && decimals == 0) return false;  // "5." is not a time
    long seconds = 0;
    for (const char* c = text; c < point; ++c) {
        seconds = seconds * 10 + (*c - '0');
        if (seconds > MAX_SECONDS) return false;
    }
    long thousandths = 0;
    for (size_t k = 0; k < 3; ++k) {
        thousandths = thousandths * 10 + (k < decimals ? point[1 + k] - '0' : 0);
    }
    const long total = seconds * 1000 + thousandths;
    if (total <= 0 || total > MAX_SECONDS * 1000) return false;
    ms = static_cast<int32_t>(total);
    return true;
}

bool parse_rule_mode(const char* text, int& mode) {
    static const char* const names[] = {"normal", "kamikazi", "king-race"};
    for (int k = 0; k < 3 && text != nullptr; ++k) {
        if (std::strcmp(text, names[k]) == 0) {
            mode = k;
            return true;
        }
    }
    return false;
}

int fail(const char* tool, const std::string& message) {
    std::fprintf(stderr, "tavro %s: %s\n", tool, message.c_str());
    return 2;
}

}  // namespace tools
