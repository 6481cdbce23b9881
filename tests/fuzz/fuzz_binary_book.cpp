// libFuzzer entry for the binary book loader.
#include "fuzz_loaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_loaders::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_loaders::run_binary_book(data, size);
    return 0;
}
