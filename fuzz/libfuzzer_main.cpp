// libFuzzer's hook for one fuzz executable; REGALWART_FUZZ_ENTRY names its entry point.
#include "fuzz/fuzz_targets.h"

#ifndef REGALWART_FUZZ_ENTRY
#error "REGALWART_FUZZ_ENTRY must name an entry point of fuzz/fuzz_targets.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return REGALWART_FUZZ_ENTRY(data, size);
}
