#pragma once

// windows.h for the windows' files: without the 16-bit pointer words, which it defines as
// macros and which would rewrite the core's field names.
#include <windows.h>

#undef far
#undef near
