// The web backend's run: the program on the page's canvas, keys and mouse.
#include "platform/web/web_backend.h"

#include <memory>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/web/web_script.h"

namespace platform {

int run_web(const Config& /*config*/, const std::function<int()>& program, std::string& error) {
    // The page's ?script= address names the script; the command line has none
    // for this backend.
    const std::string script_path = web_page::script_path();
    std::unique_ptr<headless::ScriptPlayer> player;
    if (!script_path.empty()) {
        headless::Script script;
        if (!headless::load_script(script_path, script, error, true)) return 2;
        player =
            std::make_unique<headless::ScriptPlayer>(std::move(script), web::write_page_output);
    }
    web::WebHost host(std::move(player));
    web::set_current_host(&host);
    attach_backend(&host);
    set_mouse_present(true);
    const int status = call_program(program);
    host.present(true);
    attach_backend(nullptr);
    web::set_current_host(nullptr);
    web_page::set_speaker(false, 0);
    web_page::program_ended(status);
    return status;
}

}  // namespace platform
