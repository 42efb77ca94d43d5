# The zip a Windows user copies holds the program, which runs from a folder of its own with
# nothing beside it, its README section and the licences:
#   cmake -DZIP=... -DPROGRAM=quendral-convert.exe -DEMULATOR=... -DWORK=... -P zip_test.cmake
# EMULATOR runs a Windows program, its parts separated by '|'.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "No ${ZIP}: build it with cmake --build --preset windows (or the target "
    "windows_zip).")
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${ZIP}" OUTPUT_VARIABLE listed
  RESULT_VARIABLE failed)
string(REPLACE "\n" ";" listed "${listed}")
list(FILTER listed EXCLUDE REGEX "^$")
list(SORT listed)
set(expected LICENSE.txt README-Windows.txt THIRD-PARTY.txt quendral-convert.exe)
if(failed OR NOT listed STREQUAL expected)
  message(FATAL_ERROR "${ZIP} holds '${listed}', not '${expected}'")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}")

file(READ "${WORK}/README-Windows.txt" readme)
# Every line ends in CR LF: the bytes as hex pairs, each LF after a CR.
file(READ "${WORK}/README-Windows.txt" bytes HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
string(REGEX MATCHALL "0a " lf "${bytes}")
string(REGEX MATCHALL "0d 0a " crlf "${bytes}")
list(LENGTH lf lf)
list(LENGTH crlf crlf)
if(NOT readme MATCHES "^## On Windows\n" OR lf EQUAL 0 OR NOT lf EQUAL crlf)
  message(FATAL_ERROR "README-Windows.txt is not the README's Windows section with Windows line "
    "ends (${crlf} of ${lf} lines):\n${readme}")
endif()

# Built later than the zip, the program in it would be an older one.
file(TIMESTAMP "${ZIP}" zipped "%s")
file(TIMESTAMP "${PROGRAM}" built "%s")
if(built GREATER zipped)
  message(FATAL_ERROR "${ZIP} is older than ${PROGRAM}: build the target windows_zip again.")
endif()

execute_process(COMMAND ${EMULATOR} "${WORK}/quendral-convert.exe" --version
  WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null
  OUTPUT_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES "^quendral-convert [0-9]")
  message(FATAL_ERROR "The zip's program says '${said}' (status ${status}) to --version.")
endif()
message(STATUS "${ZIP} holds ${listed}")
