// libFuzzer entry for the PDN reader, its replay and its writer.
#include "fuzz_loaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_loaders::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_loaders::run_pdn(data, size);
    return 0;
}
