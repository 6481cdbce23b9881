// The tools' command-line options, each declared once in a table with its
// name, kind, range, default and help line: the reading of the command line,
// its error messages and the option lines of --help all come from the table.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/parse_text.h"
#include "tools/command_args.h"

namespace tools {

enum class OptionKind {
    flag,     // no value: sets `flag`
    number,   // a whole number from low to high, into `whole`
    seconds,  // a time in seconds, into `whole` in milliseconds
    rules,    // a rule mode's name, into `whole`
    size,     // a memory size, into `size`
    text,     // a text that is not empty (a file name), into `text`
    value,    // one value, taken by `take`
    words,    // reads its own values from the command line with `words`
};

// One option of a tool whose options are read into an O. The fields are
// named in the tables, in this order; those an option does not use stay 0.
template <class O>
struct Option {
    const char* name;                  // "--width"
    const char* value_name = nullptr;  // "W" in the help; nullptr for a flag
    OptionKind kind = OptionKind::flag;
    int64_t low = 0;       // a number's least value
    int64_t high = 0;      // and its greatest
    int64_t fallback = 0;  // the default of `whole` or `size`, set before reading
    bool O::*flag = nullptr;
    int O::*whole = nullptr;
    int64_t O::*size = nullptr;
    std::string O::*text = nullptr;
    // A value option's reader: "" or the whole error message.
    std::string (*take)(O& o, const char* value) = nullptr;
    // A words option's reader, with i on the option and left on the last
    // word it takes: "" or the whole error message.
    std::string (*words)(O& o, int argc, char** argv, int& i) = nullptr;
    bool O::*seen = nullptr;  // set once the option is given
    // What it takes, for the messages; nullptr: from the kind (a text or a
    // value option names its own).
    const char* takes = nullptr;
    const char* missing = nullptr;  // the message of a missing value, when not the usual one
    const char* head = nullptr;     // the help's left column, when not "NAME VALUE"
    // The help text ("{range}" and "{default}" filled in); lines after the
    // first start at the help's column. nullptr: not listed.
    const char* help = nullptr;
};

// A tool's command line after its fixed arguments.
template <class O>
struct CommandLine {
    const char* tool;  // "match", as the messages name it
    std::span<const Option<O>> options;
    const char* unknown_hint = "";  // after "unknown option 'X'"
    // An argument that is no option; false when the tool takes none there.
    bool (*positional)(O& o, const char* text) = nullptr;
};

// What an option's value may be, as its messages say it: "a whole number
// from 4 to 10", or the kind's own text.
std::string value_taken(const char* takes, OptionKind kind, int64_t low, int64_t high);

// One entry of --help: two blanks, the head, the text from `column` on
// (below the head when the head reaches the column), and a newline.
std::string help_entry(const std::string& head, const char* text, size_t column);

// The help text with "{range}" as "LOW to HIGH" and "{default}" as the default.
std::string filled_help(const char* help, int64_t low, int64_t high, int64_t fallback);

template <class O>
std::string value_taken(const Option<O>& option) {
    return value_taken(option.takes, option.kind, option.low, option.high);
}

// The option lines of a tool's --help, ending with -h, --help.
template <class O>
std::string option_lines(std::span<const Option<O>> options, size_t column) {
    std::string out;
    for (const Option<O>& option : options) {
        if (option.help == nullptr) continue;
        std::string head = option.name;
        if (option.value_name != nullptr) head = head + " " + option.value_name;
        if (option.head != nullptr) head = option.head;
        out += help_entry(
            head, filled_help(option.help, option.low, option.high, option.fallback).c_str(),
            column);
    }
    return out + help_entry("-h, --help", "show this help and exit", column);
}

// Every option's default, before the command line is read.
template <class O>
void set_defaults(std::span<const Option<O>> options, O& o) {
    for (const Option<O>& option : options) {
        if (option.whole != nullptr) o.*option.whole = static_cast<int>(option.fallback);
        if (option.size != nullptr) o.*option.size = option.fallback;
        if (option.flag != nullptr) o.*option.flag = false;
        if (option.seen != nullptr) o.*option.seen = false;
    }
}

// Reads one value into its field: "" or the whole error message.
template <class O>
std::string take_value(const Option<O>& option, const char* v, O& o) {
    bool ok = true;
    int64_t number = 0;
    switch (option.kind) {
        case OptionKind::number:
            ok = platform::parse_number(v, option.low, option.high, number);
            if (ok) o.*option.whole = static_cast<int>(number);
            break;
        case OptionKind::seconds:
            ok = parse_seconds(v, o.*option.whole);
            break;
        case OptionKind::rules:
            ok = parse_rule_mode(v, o.*option.whole);
            break;
        case OptionKind::size:
            ok = platform::parse_size(v, o.*option.size);
            break;
        case OptionKind::text:
            ok = *v != '\0';
            if (ok) o.*option.text = v;
            break;
        case OptionKind::value:
            return option.take(o, v);
        case OptionKind::flag:
        case OptionKind::words:
            break;
    }
    if (ok) return "";
    return std::string("bad value for ") + option.name + ": " + platform::quoted(v) + " (" +
           value_taken(option) + ")";
}

// Reads the option at argv[i] and its value (i is left on the last word it
// takes); 0, or 2 after the error line.
template <class O>
int take_option(const CommandLine<O>& line, const Option<O>& option, int argc, char** argv, int& i,
                O& o) {
    std::string reason;
    if (option.kind == OptionKind::flag) {
        o.*option.flag = true;
    } else if (option.kind == OptionKind::words) {
        reason = option.words(o, argc, argv, i);
    } else if (i + 1 >= argc) {
        reason = option.missing != nullptr
                     ? option.missing
                     : std::string(option.name) + " needs a value (" + value_taken(option) + ")";
    } else {
        reason = take_value(option, argv[++i], o);
    }
    if (!reason.empty()) return fail(line.tool, reason);
    if (option.seen != nullptr) o.*option.seen = true;
    return 0;
}

// Reads argv[first..] in order; 0, or 2 after the line of the first error.
template <class O>
int read_options(const CommandLine<O>& line, int argc, char** argv, int first, O& o) {
    for (int i = first; i < argc; ++i) {
        const Option<O>* option = nullptr;
        for (const Option<O>& candidate : line.options) {
            if (std::strcmp(argv[i], candidate.name) == 0) option = &candidate;
        }
        if (option != nullptr) {
            if (int status = take_option(line, *option, argc, argv, i, o)) return status;
        } else if (line.positional == nullptr || !line.positional(o, argv[i])) {
            return fail(line.tool,
                        "unknown option " + platform::quoted(argv[i]) + line.unknown_hint);
        }
    }
    return 0;
}

}  // namespace tools
