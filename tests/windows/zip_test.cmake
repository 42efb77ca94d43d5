# The zip a Windows user copies holds both programs, which run from a folder of its own with
# nothing beside it, the README for Windows users, the terrain colours, a template and the
# licences:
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
set(expected LICENSE.txt README-Windows.txt TERRAIN-COLOURS.txt THIRD-PARTY.txt
  quendral-convert.exe quendral.exe template-50x80.bmp)
if(failed OR NOT listed STREQUAL expected)
  message(FATAL_ERROR "${ZIP} holds '${listed}', not '${expected}'")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}")

# Every text's line ends in CR LF: the bytes as hex pairs, each LF after a CR.
foreach(text README-Windows.txt TERRAIN-COLOURS.txt LICENSE.txt THIRD-PARTY.txt)
  file(READ "${WORK}/${text}" bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX MATCHALL "0a " lf "${bytes}")
  string(REGEX MATCHALL "0d 0a " crlf "${bytes}")
  list(LENGTH lf lf)
  list(LENGTH crlf crlf)
  if(lf EQUAL 0 OR NOT lf EQUAL crlf)
    message(FATAL_ERROR "${text} has not Windows line ends (${crlf} of ${lf} lines)")
  endif()
endforeach()
# The README starts with what to do, the table has every index's colour.
file(READ "${WORK}/README-Windows.txt" readme)
string(FIND "${readme}" "What to do" todo)
string(FIND "${readme}" "cmake" building)
if(todo EQUAL -1 OR todo GREATER 200 OR NOT building EQUAL -1)
  message(FATAL_ERROR "README-Windows.txt does not start with what to do:\n${readme}")
endif()
file(STRINGS "${WORK}/TERRAIN-COLOURS.txt" rows REGEX "^[0-9]+ .*#[0-9a-f]+ \\(")
list(LENGTH rows rows)
# Indices 0 to 21, then one row for 22 to 255.
if(NOT rows EQUAL 23)
  message(FATAL_ERROR "TERRAIN-COLOURS.txt has ${rows} rows of an index and its colour, not 23")
endif()

# Built later than the zip, the program in it would be an older one.
file(TIMESTAMP "${ZIP}" zipped "%s")
file(TIMESTAMP "${PROGRAM}" built "%s")
file(TIMESTAMP "${WINDOW_PROGRAM}" windowBuilt "%s")
if(windowBuilt GREATER built)
  set(built ${windowBuilt})
endif()
if(built GREATER zipped)
  message(FATAL_ERROR "${ZIP} is older than ${PROGRAM}: build the target windows_zip again.")
endif()

execute_process(COMMAND ${EMULATOR} "${WORK}/quendral-convert.exe" --version
  WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null
  OUTPUT_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES "^quendral-convert [0-9]")
  message(FATAL_ERROR "The zip's program says '${said}' (status ${status}) to --version.")
endif()
# The zip's template makes a map.
execute_process(COMMAND ${EMULATOR} "${WORK}/quendral-convert.exe" -q template-50x80.bmp
  WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/template-50x80.mp")
  message(FATAL_ERROR "The zip's template made no map (status ${status}).")
endif()
# The window program, asked for help with its output redirected, writes its usage there.
execute_process(COMMAND ${EMULATOR} "${WORK}/quendral.exe" --help
  WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null
  OUTPUT_VARIABLE said RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT said MATCHES "^Usage: quendral ")
  message(FATAL_ERROR "The zip's quendral.exe says '${said}' (status ${status}) to --help.")
endif()
message(STATUS "${ZIP} holds ${listed}")
