// The web backend's calls into its page, one small JavaScript function each.
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/backend.h"

namespace platform::web_page {

namespace {

// clang-format off
EM_JS(void, js_show_frame, (const uint8_t* bytes, const int* place, int count), {
    Module.tavroPage.showFrame(bytes, HEAP32.subarray(place >> 2, (place >> 2) + 6 + 4 * count));
});
// The program sleeps (Asyncify unwinds it) until the page's timer fires or
// a key or mouse event wakes it.
EM_ASYNC_JS(void, js_sleep, (int ms), {
    await new Promise(function (wake) { Module.tavroPage.sleep(ms, wake); });
});
EM_JS(void, js_set_speaker, (int on, double hz), { Module.tavroPage.setSpeaker(on !== 0, hz); });
EM_JS(void, js_show_text_dump, (const char* text), {
    Module.tavroPage.showTextDump(UTF8ToString(text));
});
EM_JS(void, js_show_screenshot, (), { Module.tavroPage.showScreenshot(); });
EM_JS(int, js_write_frame_png, (const char* path), {
    return Module.tavroPage.writeFramePng(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, js_file_written, (const char* path), { Module.tavroPage.fileWritten(UTF8ToString(path)); });
EM_JS(char*, js_script_path, (), {
    var path = Module.tavroPage.scriptPath;
    var size = lengthBytesUTF8(path) + 1;
    var bytes = _malloc(size);
    stringToUTF8(path, bytes, size);
    return bytes;
});
EM_JS(void, js_script_finished, (), { Module.tavroPage.scriptFinished(); });
EM_JS(void, js_program_ended, (int status), { Module.tavroPage.programEnded(status); });
// clang-format on

}  // namespace

void show_frame(const uint32_t* pixels, const FramePlace& place, const FrameAreas& parts) {
    int numbers[6 + 4 * FrameAreas::MOST] = {place.frame_width, place.frame_height,
                                             place.view_x,      place.view_y,
                                             place.view_width,  place.view_height};
    for (int i = 0; i < parts.count; ++i) {
        const FrameArea& a = parts.parts[i];
        int* n = numbers + 6 + 4 * i;
        n[0] = a.x;
        n[1] = a.y;
        n[2] = a.width;
        n[3] = a.height;
    }
    js_show_frame(reinterpret_cast<const uint8_t*>(pixels), numbers, parts.count);
}

void sleep(int ms) {
    js_sleep(ms);
}

void set_speaker(bool on, double hz) {
    js_set_speaker(on ? 1 : 0, hz);
}

void show_text_dump(const std::string& text) {
    js_show_text_dump(text.c_str());
}

void show_screenshot() {
    js_show_screenshot();
}

bool write_frame_png(const std::string& path) {
    return js_write_frame_png(path.c_str()) != 0;
}

void file_written(const std::string& path) {
    js_file_written(path.c_str());
}

std::string script_path() {
    char* bytes = js_script_path();
    std::string path = bytes;
    std::free(bytes);
    return path;
}

void script_finished() {
    js_script_finished();
}

void program_ended(int status) {
    js_program_ended(status);
}

}  // namespace platform::web_page

// The character grid as the text dump has it, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tavro_web_text_dump() {
    static std::string text;
    text = platform::text_dump();
    return text.c_str();
}
