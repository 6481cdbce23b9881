// Hands the run over to the twin built for the bit instructions.
#include "platform/bit_twin.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace platform {

namespace {

constexpr const char* TWIN_NAME = "tavro-bits";

// The folder of the running program's file, as the kernel names it.
bool own_folder(char (&folder)[PATH_MAX]) {
    const ssize_t length = ::readlink("/proc/self/exe", folder, sizeof folder - 1);
    if (length <= 0) return false;
    folder[length] = '\0';
    char* slash = std::strrchr(folder, '/');
    if (slash == nullptr) return false;
    // The twin itself (or a copy of the program under its name) never
    // hands over again.
    if (std::strcmp(slash + 1, TWIN_NAME) == 0) return false;
    *slash = '\0';
    return true;
}

void try_exec(const char* folder, const char* name, char** argv) {
    char path[PATH_MAX];
    const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (written > 0 && written < static_cast<int>(sizeof path)) ::execv(path, argv);
}

// Whether the processor has the instructions the twin is built for.
bool has_bit_instructions() {
#if defined(__x86_64__)
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_POPCNT)) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d) || !(b & bit_BMI) || !(b & bit_BMI2)) return false;
    return __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & bit_LZCNT);
#else
    return false;
#endif
}

}  // namespace

void enter_bit_twin(char** argv, const char* installed) {
    const char* baseline = std::getenv("TAVRO_BASELINE");
    if ((baseline != nullptr && baseline[0] != '\0') || !has_bit_instructions()) return;
    char folder[PATH_MAX];
    if (!own_folder(folder)) return;
    try_exec(folder, TWIN_NAME, argv);
    try_exec(folder, installed, argv);
}

}  // namespace platform
