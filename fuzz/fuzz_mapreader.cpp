// libFuzzer entry: arbitrary bytes as a map file to read back into a picture.
#include <cstdint>

#include "map_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quendral::fuzzing::checkMapReader({reinterpret_cast<const char*>(data), size}, "input");
    return 0;
}
