// The texts the option tables give: what a value takes and the help entries.
#include "tools/option_table.h"

namespace tools {

std::string value_taken(const char* takes, OptionKind kind, int64_t low, int64_t high) {
    if (takes != nullptr) return takes;
    switch (kind) {
        case OptionKind::seconds:
            return SECONDS_TAKEN;
        case OptionKind::rules:
            return RULE_MODES_TAKEN;
        case OptionKind::size:
            return platform::MEMORY_SIZES;
        default:
            return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    }
}

std::string help_entry(const std::string& head, const char* text, size_t column) {
    const std::string indent(column, ' ');
    std::string out = "  " + head;
    // out already holds two blanks and the head, so with column 15 "--width W" makes 11 characters
    // and gets 4 blanks. A head of 13 or more fills the column and the text starts on the next
    // line.
    out += out.size() < column ? std::string(column - out.size(), ' ') : "\n" + indent;
    for (const char* c = text; *c != '\0'; ++c) {
        out.push_back(*c);
        if (*c == '\n') out += indent;
    }
    return out + "\n";
}

std::string filled_help(const char* help, int64_t low, int64_t high, int64_t fallback) {
    std::string out = help;
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // Each pass searches again from the start; this ends because the text put in never contains
    // the placeholder itself. The 7 here and the 9 below are the placeholders' lengths, braces
    // included.
    for (size_t at; (at = out.find("{range}")) != std::string::npos;) out.replace(at, 7, range);
    const std::string given = std::to_string(fallback);
    for (size_t at; (at = out.find("{default}")) != std::string::npos;) out.replace(at, 9, given);
    return out;
}

}  // namespace tools
