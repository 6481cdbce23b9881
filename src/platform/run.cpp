// run(): resets the machine and runs the program on the configured backend.
#include "platform/backend.h"
#include "platform/headless.h"
#ifdef TAVRO_HAVE_SDL
#include "platform/sdl_backend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/web_backend.h"
#endif

namespace platform {

namespace {

// Keeps a backend attached for one run, whatever way the run ends.
struct Attached {
    explicit Attached(Backend* backend) { attach_backend(backend); }
    ~Attached() { attach_backend(nullptr); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

// The exit files once the program has ended: a failed write makes a
// normal end status 2, so a caller that asked for the files learns of it.
int finish(const Config& config, int status) {
    const bool written = write_exit_files(config);
    return !written && status == 0 ? 2 : status;
}

int run_headless(const Config& config, const std::function<int()>& program, std::string& error) {
    headless::Script script;
    script.name = "(no script)";
    if (!config.script.empty() && !headless::load_script(config.script, script, error)) return 2;
    headless::HeadlessBackend backend(std::move(script));
    Attached attached(&backend);
    set_mouse_present(true);
    int status = call_program(program);
    return finish(config, status);
}

}  // namespace

int run(const Config& config, const std::function<int()>& program, std::string& error) {
    error.clear();
    if (!check_exit_files(config, error)) return 2;
    reset_machine(config);
    if (config.headless) return run_headless(config, program, error);
#if defined(__EMSCRIPTEN__)
    int status = run_web(config, program, error);
    if (error.empty()) write_exit_files(config);
    return status;
#elif defined(TAVRO_HAVE_SDL)
    int status = run_sdl(config, program, error);
    return error.empty() ? finish(config, status) : status;
#else
    (void)program;
    error = "no window backend built (SDL2 was not found); use --headless";
    return 2;
#endif
}

}  // namespace platform
