# A Windows program that runs on a bare Windows: its import table names only DLLs that every
# Windows has, none of MinGW's (libstdc++, libgcc, libwinpthread), which -static links in.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=quendral-convert.exe -P imports_test.cmake
cmake_minimum_required(VERSION 3.25)

set(system
  advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dbghelp.dll gdi32.dll
  imm32.dll kernel32.dll msvcrt.dll ntdll.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll
  secur32.dll shell32.dll shlwapi.dll ucrtbase.dll user32.dll userenv.dll version.dll
  windowscodecs.dll winmm.dll ws2_32.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}"
  OUTPUT_VARIABLE dump ERROR_VARIABLE why RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}: ${why}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "No import table in ${PROGRAM}")
endif()

set(imported)
set(foreign)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  list(APPEND imported "${dll}")
  string(TOLOWER "${dll}" lower)
  # The Universal C Runtime's API sets come with Windows 10 and later.
  if(NOT lower IN_LIST system AND NOT lower MATCHES "^api-ms-win-")
    list(APPEND foreign "${dll}")
  endif()
endforeach()
list(JOIN imported ", " imported)
if(foreign)
  list(JOIN foreign ", " foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that a bare Windows lacks: ${foreign} "
    "(it imports ${imported}). Link it statically (-static).")
endif()
message(STATUS "${PROGRAM} imports only system DLLs: ${imported}")
