// libFuzzer entry: arbitrary bytes as the picture of a whole run.
#include <cstdint>

#include "whole_run.h"

// A run frees a few hundred kilobytes of maps, grid text and file windows. Held back in the
// address sanitizer's usual 256 MB quarantine, every buffer lands on memory the system must
// fault in afresh, which took a third of the fuzzer's time; 16 MB still holds the frees of the
// last dozens of runs, so a use after free within a run is caught as before.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quendral::fuzzing::WholeRunCheck check;
    check.check({reinterpret_cast<const char*>(data), size}, "input");
    return 0;
}
