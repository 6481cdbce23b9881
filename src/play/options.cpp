// Parsing the command line into a platform configuration.
#include "play/options.h"

#include "platform/parse_text.h"

namespace play {

namespace {

constexpr int MAX_SCALE = 16;

// 1 to 16, in at most three digits ("016" but not "0016").
bool parse_scale(const std::string& text, int& scale) {
    return text.size() <= 3 && platform::parse_number(text, 1, MAX_SCALE, scale);
}

// Splits "--name=value" into name and value; a plain "--name" keeps value empty.
bool split_inline_value(std::string& name, std::string& value) {
    const size_t eq = name.find('=');
    if (eq == std::string::npos) {
        return false;
    }
    value = name.substr(eq + 1);
    name = name.substr(0, eq);
    return true;
}

bool takes_value(const std::string& name) {
    return name == "--memory" || name == "--scale" || name == "--printer" || name == "--script" ||
           name == "--screenshot" || name == "--text-dump";
}

// Stores one option that takes a value; false with an error when it is bad.
bool apply_value(const std::string& name, const std::string& value, Options& options) {
    platform::Config& config = options.config;
    if (name == "--memory") {
        if (!platform::parse_size(value, config.memory)) {
            options.error = platform::bad_memory_size(value);
            return false;
        }
        return true;
    }
    if (name == "--scale") {
        if (!parse_scale(value, config.scale)) {
            options.error =
                "bad scale " + platform::quoted(value) + " (a whole number from 1 to 16)";
            return false;
        }
        return true;
    }
    if (value.empty()) {
        options.error = "option " + name + " needs a file name";
        return false;
    }
    if (name == "--printer") config.printer = value;
    if (name == "--script") config.script = value;
    if (name == "--screenshot") config.screenshot = value;
    if (name == "--text-dump") config.text_dump = value;
    return true;
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        const bool inline_value = name.rfind("--", 0) == 0 && split_inline_value(name, value);
        if (name == "--help" && !inline_value) return Options{OptionsAction::help, {}, false, {}};
        if (name == "--version" && !inline_value)
            return Options{OptionsAction::version, {}, false, {}};
        if (name == "--headless" && !inline_value) {
            options.config.headless = true;
            continue;
        }
        if (name == "--home" && !inline_value) {
            options.home = true;
            continue;
        }
        if (!takes_value(name)) {
            options.action = OptionsAction::error;
            options.error = "unknown option " + platform::quoted(argv[i]) + " (try --help)";
            return options;
        }
        if (!inline_value) {
            if (i + 1 >= argc) {
                options.action = OptionsAction::error;
                options.error = "option " + name + " needs a value";
                return options;
            }
            value = argv[++i];
        }
        if (!apply_value(name, value, options)) {
            options.action = OptionsAction::error;
            return options;
        }
    }
    // The window reads the real keyboard and mouse; a script drives only
    // the headless machine.
    if (!options.config.script.empty() && !options.config.headless) {
        options.action = OptionsAction::error;
        options.error = "option --script needs --headless";
    }
    return options;
}

const char* usage_text() {
    return "Usage: tavro [OPTION]...\n"
           "Interactive English draughts on an emulated retro PC screen.\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --memory SIZE      memory budget in bytes, or with a K, M or G suffix\n"
           "  --scale N          window scale factor, 1 to 16\n"
           "  --printer FILE     where printer output goes (default tavro-printer.txt)\n"
           "  --home             work in $XDG_DATA_HOME/tavro (saved games, listings, book)\n"
           "  --headless         run without a window or sound, on virtual time\n"
           "  --script FILE      with --headless: the key and mouse script to play\n"
           "  --screenshot FILE  write the screen as a PNG when the program ends\n"
           "  --text-dump FILE   write the character grid when the program ends\n"
           "\n"
           "Tools (tavro TOOL --help for each one's options):\n"
           "  tavro perft DEPTH  count the moves from a variant's initial position\n"
           "  tavro think FEN    search one position: the move, scored for the side to move\n"
           "  tavro match        play two settings of the engine against each other\n"
           "  tavro pdn          check PDN files, import and export games as PDN\n"
           "  tavro egdb         build and probe the endgame database (win, loss, draw)\n"
           "The --iq N of think and match is the game's IQ level (parameter I), in units\n"
           "of about ten to a ply: --iq 20 is a very shallow search of about two plies.\n";
}

}  // namespace play
