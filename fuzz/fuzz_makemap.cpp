// libFuzzer entry: arbitrary bytes as the picture of a whole run.
#include <cstdint>

#include "whole_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quendral::fuzzing::WholeRunCheck check;
    check.check({reinterpret_cast<const char*>(data), size}, "input");
    return 0;
}
