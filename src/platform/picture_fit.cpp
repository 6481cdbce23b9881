// Placement of the emulated screen in a window or canvas and the mouse's way back.
#include "platform/picture_fit.h"

#include <algorithm>

namespace platform::picture_fit {

// Works out where the picture sits and translates mouse positions back through the same rectangle.
// A frame's size goes through shown_size, which turns 640x200 into 640x400, then fit_view makes
// the View that window_to_mode inverts. Everything is integer arithmetic on the arguments, with no
// state kept between calls.
void shown_size(int frame_width, int frame_height, int& width, int& height) {
    width = frame_width;
    height = frame_height == 200 ? 400 : frame_height;
}

View fit_view(int window_width, int window_height, int shown_width, int shown_height) {
    if (shown_width <= 0 || shown_height <= 0) {
        return {0, 0, window_width, window_height};
    }
    // Whole division rounds down, and the tighter direction wins: a 1300x900 window with a 640x480
    // picture gives min(2, 1) = 1, placed at 330, 210. A result of 0 means the picture does not
    // fit.
    const int scale = std::min(window_width / shown_width, window_height / shown_height);
    View view;
    if (scale >= 1) {
        view.width = shown_width * scale;
        view.height = shown_height * scale;
    } else if (static_cast<long long>(window_width) * shown_height <=
               static_cast<long long>(window_height) * shown_width) {
        // Smaller than the picture: shrunk to fit, the aspect kept.
        view.width = std::max(1, window_width);
        view.height = std::max(
            1, static_cast<int>(static_cast<long long>(shown_height) * view.width / shown_width));
    } else {
        view.height = std::max(1, window_height);
        view.width = std::max(
            1, static_cast<int>(static_cast<long long>(shown_width) * view.height / shown_height));
    }
    view.x = (window_width - view.width) / 2;
    view.y = (window_height - view.height) / 2;
    return view;
}

int window_scale(int requested, int desktop_width, int desktop_height) {
    const int fits = std::max(1, std::min(desktop_width / 640, desktop_height / 480));
    if (requested > 0) {
        return std::min(requested, fits);
    }
    return std::min(fits, 2);
}

void window_size(int requested, int desktop_width, int desktop_height, int& width, int& height) {
    const int scale = window_scale(requested, desktop_width, desktop_height);
    width = 640 * scale;
    height = 480 * scale;
    // window_scale never returns less than 1, so a desktop under 640x480 gets past it and needs
    // the shrunken size.
    if (width <= desktop_width && height <= desktop_height) return;
    const View shrunk = fit_view(std::max(1, desktop_width), std::max(1, desktop_height), 640, 480);
    width = shrunk.width;
    height = shrunk.height;
}

void window_to_mode(int wx, int wy, const View& view, int mode_width, int mode_height, int& x,
                    int& y) {
    // An empty view would otherwise divide by zero.
    const int width = std::max(1, view.width);
    const int height = std::max(1, view.height);
    const long long px = static_cast<long long>(wx - view.x) * mode_width / width;
    const long long py = static_cast<long long>(wy - view.y) * mode_height / height;
    // Positions on the borders around the picture land on its nearest edge. Inside, row 399 of a
    // 400-high view in a 200-line mode becomes 399 * 200 / 400 = 199.
    x = static_cast<int>(std::clamp<long long>(px, 0, mode_width - 1));
    y = static_cast<int>(std::clamp<long long>(py, 0, mode_height - 1));
}

}  // namespace platform::picture_fit
