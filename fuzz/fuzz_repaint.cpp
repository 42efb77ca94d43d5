// libFuzzer entry: arbitrary bytes as the old map that a painted picture replaces.
#include <cstdint>

#include "repaint_check.h"

// As in fuzz_makemap: a small quarantine keeps the runs' freed buffers from faulting in afresh.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quendral::fuzzing::RepaintCheck check;
    check.check({reinterpret_cast<const char*>(data), size}, "input");
    return 0;
}
