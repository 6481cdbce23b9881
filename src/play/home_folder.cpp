// The game's own data folder under the XDG data directory.
#include "play/home_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace play {

namespace {

// NAME as seen from the current folder, made absolute; empty and absolute
// names are kept as they are.
void anchor(std::string& name) {
    if (name.empty() || name[0] == '/') return;
    char* here = getcwd(nullptr, 0);
    if (!here) return;
    name = std::string(here) + "/" + name;
    std::free(here);
}

}  // namespace

void anchor_command_line_files(platform::Config& config) {
    anchor(config.script);
    anchor(config.screenshot);
    anchor(config.text_dump);
    if (config.printer != platform::Config{}.printer) anchor(config.printer);
}

std::string home_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/tavro";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/tavro";
    return {};
}

bool enter_home_folder(std::string& error) {
    const std::string folder = home_folder();
    if (folder.empty()) {
        error = "--home: neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    // Each step of the path in turn, as mkdir -p does.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "--home: cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    if (chdir(folder.c_str()) != 0) {
        error = "--home: cannot enter " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace play
