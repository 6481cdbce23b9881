// Reading the numbers and rule names on the analysis commands' command lines.
#include "play/command_args.h"

#include <cstdlib>
#include <cstring>

namespace play {

bool parse_number(const char* text, long low, long high, long& value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    value = v;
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

}  // namespace play
