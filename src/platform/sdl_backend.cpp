// The window backend: the program on a worker thread, the SDL2 window and
// its event loop on this one.
#include "platform/sdl_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_host.h"
#include "platform/sdl_input.h"
#include "platform/sdl_window.h"

namespace platform {

namespace {

constexpr uint32_t REFRESH_MS = 16;  // how often the screen is looked at (~60 Hz)
// How long the window waits for events while the program sleeps with its
// screen shown; the program posts an event when it falls asleep with a new
// picture, so this is only a safety net.
constexpr int ASLEEP_WAIT_MS = 250;
constexpr uint32_t CLOSE_GRACE_MS = 1000;  // how long a closed window waits for the program

struct Session {
    sdl_window::Window window;
    sdl_host::WindowHost host;
    sdl_input::Input input;
    std::atomic<bool> program_done{false};
    int status = 0;
    uint32_t wake_event = 0;  // posted by the worker when the program ends
    bool closing = false;
    uint32_t close_ms = 0;
};

// SDL falls back on drivers that draw into memory when no display answers;
// they show nothing, so unless one is asked for by name (SDL_VIDEODRIVER)
// only the real ones are tried. Wayland is left out when its runtime folder
// is missing, where its library would print a complaint of its own.
void choose_video_drivers() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
    const bool wayland_possible = std::getenv("XDG_RUNTIME_DIR") != nullptr;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland_possible) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

// The sound libraries behind SDL (ALSA above all) report a missing device
// on stderr in several lines of their own; while the speaker is opened,
// stderr goes nowhere, and the program says it once, in its own words.
bool start_audio_quietly() {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    const bool ok =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && sdl_audio::open_speaker(SDL_RegisterEvents(1));
    std::fflush(stderr);
    if (saved >= 0 && null >= 0) dup2(saved, STDERR_FILENO);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return ok;
}

bool start_sdl(std::string& error) {
    choose_video_drivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Quit();
        error = "no display available (use --headless)";
        return false;
    }
    if (!start_audio_quietly()) {
        std::fprintf(stderr, "tavro: no sound device; playing silent\n");
    }
    return true;
}

void stop_sdl() {
    sdl_audio::close_speaker();
    SDL_Quit();
}

// An event posted from the program's thread wakes the window's wait with an
// X message the library sends on a second connection of its own, and the X
// server may handle it after a window destroyed at once is gone; Xlib ends
// the process on that error. So once the program has ended the window is
// only hidden, and it and the X connections go with the process, where a
// late message harms nothing.
void end_sdl(sdl_window::Window& w) {
    sdl_audio::close_speaker();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (w.window) SDL_HideWindow(w.window);
}

void run_program(Session& s, const std::function<int()>& program) {
    s.status = call_program(program);
    s.program_done.store(true);
    SDL_Event event{};
    event.type = s.wake_event;
    SDL_PushEvent(&event);
}

// Closing the window ends the program at its next platform call.
void begin_close(Session& s) {
    if (s.closing) return;
    s.closing = true;
    s.close_ms = SDL_GetTicks();
    request_exit(0);
    s.host.wake();
}

void handle(Session& s, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        begin_close(s);
    } else if (event.type == SDL_WINDOWEVENT) {
        const auto what = event.window.event;
        if (what == SDL_WINDOWEVENT_CLOSE) begin_close(s);
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED) {
            sdl_window::repaint(s.window);
        }
        if (what == SDL_WINDOWEVENT_DISPLAY_CHANGED) sdl_window::refit_fullscreen(s.window);
    } else if (event.type == SDL_DISPLAYEVENT) {
        sdl_window::refit_fullscreen(s.window);
    } else {
        sdl_input::handle_event(s.input, event, sdl_window::current_view(s.window));
        if (s.input.fullscreen_request) {
            s.input.fullscreen_request = false;
            sdl_window::toggle_fullscreen(s.window);
        }
    }
}

// The program ignored the close for too long: end the process the way a
// normal exit would, files included.
[[noreturn]] void force_exit(const Config& config) {
    std::fprintf(stderr, "tavro: the program did not stop; ending it\n");
    write_exit_files(config);
    std::fflush(nullptr);
    std::_Exit(0);
}

void event_loop(Session& s, const Config& config) {
    uint32_t next_look = SDL_GetTicks();
    while (!s.program_done.load()) {
        const bool mouse_held = sdl_input::flush_mouse(s.input);
        sdl_audio::tend_speaker();
        const uint32_t now = SDL_GetTicks();
        if (static_cast<int32_t>(now - next_look) >= 0) {
            sdl_window::present_if_changed(s.window);
            s.host.shown(s.window.generation);
            sdl_window::match_host_cursor(s.window);
            next_look = now + REFRESH_MS;
        }
        if (s.closing && now - s.close_ms >= CLOSE_GRACE_MS) {
            force_exit(config);
        }
        const int32_t until_look = static_cast<int32_t>(next_look - SDL_GetTicks());
        int timeout = mouse_held ? 1 : std::max(0, std::min<int32_t>(until_look, REFRESH_MS));
        if (!mouse_held && !s.closing && s.host.program_asleep() &&
            screen_generation() == s.window.generation) {
            timeout = ASLEEP_WAIT_MS;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout)) {
            do {
                handle(s, event);
            } while (SDL_PollEvent(&event));
        }
    }
}

}  // namespace

int run_sdl(const Config& config, const std::function<int()>& program, std::string& error) {
    if (!start_sdl(error)) {
        return 2;
    }
    auto session = std::make_unique<Session>();
    Session& s = *session;
    if (!sdl_window::open_window(s.window, config.scale, error)) {
        stop_sdl();
        return 2;
    }
    s.input.host = &s.host;
    s.wake_event = SDL_RegisterEvents(2);
    s.host.set_look_event(s.wake_event + 1);
    attach_backend(&s.host);
    set_mouse_present(true);
    SDL_StartTextInput();
    std::thread worker(run_program, std::ref(s), std::cref(program));
    event_loop(s, config);
    worker.join();
    attach_backend(nullptr);
    end_sdl(s.window);
    return s.status;
}

}  // namespace platform
