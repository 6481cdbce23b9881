// File access through the platform's file storage: whole-file load, and the
// save that replaces a file only once its new
// content is complete.
#include "console/file_access.h"

#include "console/text.h"
#include "platform/files.h"

namespace console {

FileStatus files;

void report_cannot_load(const char* name) {
    put_string("Cannot load ");
    put_string(name == nullptr ? "" : name);
    put_string("\n");
    files.file_error = 1;
}

int32_t load_file(const char* name, void* destination, int32_t max_bytes) {
    files.file_error = 0;
    const int32_t got = platform::read_file(name, destination, max_bytes);
    if (got < 0) {
        report_cannot_load(name);
        return 0;
    }
    return got;
}

void save_file(const char* name, const void* source, int32_t count) {
    files.file_error = 0;
    if (!platform::replace_file(name, source, count)) {
        put_string("Write Error!\n");
        files.file_error = 1;
    }
}

}  // namespace console
