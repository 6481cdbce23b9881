// Turning the command line into a run of the program.
#include "play/launch.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "play/home_folder.h"
#include "play/options.h"
#include "play/startup.h"
#include "rules/faults.h"
#ifdef TAVRO_EGDB
#include "tools/egdb_command.h"
#endif
#include "tools/match_command.h"
#include "tools/match_options.h"
#include "tools/pdn_command.h"
#include "tools/perft_command.h"
#include "tools/think_command.h"

namespace play {

namespace {

// The checking tools, each taking the command line over by its first word,
// with the text of its --help.
struct Tool {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* (*help)();
};
constexpr Tool TOOLS[] = {
    {"perft", tools::perft_command, tools::perft_help},
    {"think", tools::think_command, tools::think_help},
    {"match", tools::match_command, tools::match_help},
    {"pdn", tools::pdn_command, tools::pdn_help},
#ifdef TAVRO_EGDB
    {"egdb", tools::egdb_command, tools::egdb_help},
#endif
};

// --help or -h anywhere after the tool's name asks for its help.
bool wants_help(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    }
    return false;
}

int run_or_help(const Tool& tool, int argc, char** argv) {
    if (!wants_help(argc, argv)) return run_tool(tool.name, tool.run, argc, argv);
    std::fputs(tool.help(), stdout);
    return 0;
}

}  // namespace

int run_tool(const char* name, int (*run)(int argc, char** argv), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr, "tavro %s: out of memory\n", name);
        return 1;
    }
}

int launch(int argc, char** argv) {
    // The rules' own fault messages end the program as its other exits do.
    rules::faults.end_program = platform::exit_program;
    for (const Tool& tool : TOOLS) {
        if (argc > 1 && std::strcmp(argv[1], tool.name) == 0) return run_or_help(tool, argc, argv);
    }
    const Options options = parse_options(argc, argv);
    switch (options.action) {
        case OptionsAction::help:
            std::fputs(usage_text(), stdout);
            return 0;
        case OptionsAction::version:
            std::printf("tavro %s\n", TAVRO_VERSION);
            return 0;
        case OptionsAction::error:
            std::fprintf(stderr, "tavro: %s\n", options.error.c_str());
            return 2;
        case OptionsAction::run:
            break;
    }
    std::string error;
    platform::Config config = options.config;
    if (options.home) {
        anchor_command_line_files(config);
        if (!enter_home_folder(error)) {
            std::fprintf(stderr, "tavro: %s\n", error.c_str());
            return 2;
        }
    }
    const int status = platform::run(config, run_program, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tavro: %s\n", error.c_str());
        return 2;
    }
    return status;
}

}  // namespace play
