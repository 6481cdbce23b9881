// The screenshot file of the web backend: the canvas's own PNG of the frame.
#include "platform/backend.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace platform {

bool write_screenshot(const std::string& path, std::string& error) {
    web::present_now();
    if (web_page::write_frame_png(path)) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace platform
