# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (package g++-mingw-w64-x86-64-posix),
# and runs what it built under Wine. Every program is linked statically, so a bare Windows
# needs no MinGW DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUENDRAL_MINGW x86_64-w64-mingw32)
# The POSIX-threads flavour: std::thread and std::mutex work with it, and libwinpthread is
# linked in statically like the rest.
find_program(CMAKE_C_COMPILER ${QUENDRAL_MINGW}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${QUENDRAL_MINGW}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${QUENDRAL_MINGW}-windres)
find_program(CMAKE_AR ${QUENDRAL_MINGW}-gcc-ar-posix)
find_program(CMAKE_RANLIB ${QUENDRAL_MINGW}-gcc-ranlib-posix)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUENDRAL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and test discovery run the programs under Wine, with a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine)
