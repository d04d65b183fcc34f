// The input is a whole save file: mostly undecryptable, so this drives the UTF-16 text fallback,
// the JSON parser, the converters, the model and the applying.
#include "save_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static save_fuzz::Harness harness;
    harness.Run({data, size});
    return 0;
}
