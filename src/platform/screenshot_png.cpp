// The screenshot as a PNG file, written with libpng.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace platform {

bool write_screenshot(const std::string& path, std::string& error) {
    auto frame = std::make_unique<Frame>();
    render(*frame);
    std::vector<uint8_t> rgb(static_cast<size_t>(frame->width) * frame->height * 3);
    for (int i = 0; i < frame->width * frame->height; ++i) {
        uint32_t p = frame->pixels[i];
        rgb[i * 3] = static_cast<uint8_t>(p >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(p);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame->width);
    image.height = static_cast<png_uint_32>(frame->height);
    image.format = PNG_FORMAT_RGB;
    // Through a stream of our own: libpng's own file writer removes the path
    // when a write fails, which must not happen to whatever the name is.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool encoded =
        png_image_write_to_stdio(&image, f, 0, rgb.data(), frame->width * 3, nullptr) != 0;
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !closed) {
        error =
            "cannot write " + path + (encoded ? std::string() : std::string(": ") + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace platform
