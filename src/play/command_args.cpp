// Reading the numbers given on the command line of the analysis commands.
#include "play/command_args.h"

#include <cstdlib>

namespace play {

bool parse_number(const char* text, long low, long high, long& value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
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
