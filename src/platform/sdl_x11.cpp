// What X tells the window about its window manager: the full-screen state it
// announces, and the frame it puts around the window.
#include "platform/sdl_x11.h"

#include <SDL_syswm.h>

#if defined(TAVRO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

#include <vector>
#define TAVRO_X11_WINDOW 1
#endif

namespace platform::sdl_x11 {

#ifdef TAVRO_X11_WINDOW
namespace {

struct XWindow {
    Display* display = nullptr;
    ::Window window = None;
    ::Window root = None;
};

bool x_window(SDL_Window* window, XWindow& x) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    x.display = info.info.x11.display;
    x.window = info.info.x11.window;
    x.root = DefaultRootWindow(x.display);
    return true;
}

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

XErrorHandler before_survive = nullptr;

int survive_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || !before_survive) return 0;
    return before_survive(display, error);
}

// The items of a 32-bit property (windows, atoms); none when the property
// or the window is missing, which is no error here: a window manager that
// has gone may leave its properties naming a window that no longer exists.
std::vector<unsigned long> property(Display* display, ::Window window, const char* name,
                                    Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignore_error);
    const int status =
        XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &after, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    std::vector<unsigned long> items;
    if (status == Success && data && actual == type && format == 32) {
        const auto* values =
            reinterpret_cast<const unsigned long*>(data);  // Xlib keeps them as longs
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// An EWMH manager names a window of its own that names itself.
bool ewmh_manager_runs(const XWindow& x) {
    const auto check = property(x.display, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return false;
    const auto own = property(x.display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !own.empty() && own[0] == check[0];
}

SDL_Point origin_on_root(const XWindow& x, ::Window window) {
    int at_x = 0;
    int at_y = 0;
    ::Window child = None;
    XTranslateCoordinates(x.display, window, x.root, 0, 0, &at_x, &at_y, &child);
    return {at_x, at_y};
}

// How far the content lies inside its frame: the top-level window holding
// it, whose origin is where a window manager puts the position a window
// asks for. None without a manager that reparents.
SDL_Point frame_offset(const XWindow& x) {
    ::Window top = x.window;
    for (;;) {
        ::Window root = None;
        ::Window parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.display, top, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root || parent == None) break;
        top = parent;
    }
    const SDL_Point content = origin_on_root(x, x.window);
    const SDL_Point frame = origin_on_root(x, top);
    return {content.x - frame.x, content.y - frame.y};
}

}  // namespace

void survive_lost_windows() {
    const XErrorHandler previous = XSetErrorHandler(survive_error);
    if (previous != survive_error) before_survive = previous;
}

bool manager_has_fullscreen(SDL_Window* window) {
    XWindow x;
    if (!x_window(window, x)) return true;
    if (!ewmh_manager_runs(x)) return false;
    const Atom fullscreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
    for (const unsigned long atom : property(x.display, x.root, "_NET_SUPPORTED", XA_ATOM)) {
        if (atom == fullscreen) return true;
    }
    return false;
}

bool content_rect(SDL_Window* window, SDL_Rect& rect) {
    XWindow x;
    if (!x_window(window, x)) return false;
    ::Window root = None;
    int at_x = 0;
    int at_y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(x.display, x.window, &root, &at_x, &at_y, &width, &height, &border, &depth)) {
        return false;
    }
    const SDL_Point origin = origin_on_root(x, x.window);
    rect = {origin.x, origin.y, static_cast<int>(width), static_cast<int>(height)};
    return true;
}

bool place_content(SDL_Window* window, const SDL_Rect& rect) {
    XWindow x;
    if (!x_window(window, x)) return false;
    const SDL_Point offset = frame_offset(x);
    XMoveResizeWindow(x.display, x.window, rect.x - offset.x, rect.y - offset.y,
                      static_cast<unsigned int>(rect.w), static_cast<unsigned int>(rect.h));
    XFlush(x.display);
    return true;
}

#else

void survive_lost_windows() {}
bool manager_has_fullscreen(SDL_Window*) {
    return true;
}
bool content_rect(SDL_Window*, SDL_Rect&) {
    return false;
}
bool place_content(SDL_Window*, const SDL_Rect&) {
    return false;
}

#endif

}  // namespace platform::sdl_x11
