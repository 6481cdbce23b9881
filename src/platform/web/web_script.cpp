// The outputs of a ?script= page's key script: to a file or to the page.
#include "platform/web/web_script.h"

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace platform::web {

void write_page_output(const headless::Item& item) {
    present_now();
    std::string error;
    bool ok = true;
    if (item.op == headless::Op::text_dump) {
        if (item.path.empty()) {
            web_page::show_text_dump(text_dump());
        } else {
            ok = write_text_dump(item.path, error);
        }
    } else if (item.path.empty()) {
        web_page::show_screenshot();
    } else {
        ok = write_screenshot(item.path, error);
    }
    if (!ok) std::fprintf(stderr, "tavro: %s\n", error.c_str());
}

}  // namespace platform::web
