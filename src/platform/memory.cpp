#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's other names

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quendral::platform {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Buffers below 4 MiB come from the heap, and up to 8 MiB of freed heap is kept.
    (void)::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    (void)::mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

}  // namespace quendral::platform
