// Owns the geometry of the shown picture, for the window and the web page's
// canvas alike: where the emulated 640x480 screen sits in the window or
// canvas (integer scale, aspect kept, letterboxed), the window's first size,
// and how a position in it maps back to the pixels of the current mode.
#pragma once

namespace platform::picture_fit {

// The part of the window or canvas the picture covers, in its pixels.
struct View {
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
};

// The size a rendered frame is shown at before scaling: the 640x200 screen is
// doubled in height so its pixels keep the shape they had on a PC monitor.
void shown_size(int frame_width, int frame_height, int& width, int& height);

// The largest whole scale at which the shown picture fits the window (or
// canvas), centred; in one smaller than the picture, the picture shrunk to
// fit with its aspect kept.
View fit_view(int window_width, int window_height, int shown_width, int shown_height);

// The initial window scale for a requested one, held to the largest that
// fits the desktop (at least 1); 0 chooses that, at most 2.
int window_scale(int requested, int desktop_width, int desktop_height);

// The initial window size: 640x480 times window_scale, or, on a desktop
// smaller than 640x480, the largest size of that shape that fits it.
void window_size(int requested, int desktop_width, int desktop_height, int& width, int& height);

// A window (or canvas) position as a pixel of a mode_width x mode_height
// screen, clamped to it, when the picture is shown in view.
void window_to_mode(int wx, int wy, const View& view, int mode_width, int mode_height, int& x,
                    int& y);

}  // namespace platform::picture_fit
