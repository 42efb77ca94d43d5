# Makes the Windows zip:
#   cmake -DPROGRAM=quendral-convert.exe -DSTRIP=x86_64-w64-mingw32-strip -DREADME=README.md
#         -DLICENSE=LICENSE -DTHIRDPARTY=THIRD-PARTY.txt -DZIP=quendral-VERSION-windows-x86_64.zip
#         -P make_zip.cmake
# README-Windows.txt is the README's section "## On Windows", up to the next section, with
# Windows line ends so that any editor shows it.
cmake_minimum_required(VERSION 3.25)

file(READ "${README}" readme)
string(FIND "\n${readme}" "\n## On Windows\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no section headed '## On Windows': the zip carries that "
    "section as README-Windows.txt for Windows users, so write it first.")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(LENGTH "## On Windows\n" heading)
string(SUBSTRING "${section}" ${heading} -1 rest)
string(FIND "${rest}" "\n## " end)
if(NOT end EQUAL -1)
  math(EXPR end "${end} + ${heading}")
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
string(STRIP "${section}" section)
string(REPLACE "\n" "\r\n" section "${section}\n")

set(staging "${ZIP}.contents")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")
file(WRITE "${staging}/README-Windows.txt" "${section}")
# The licence, and those of the runtime libraries linked into the program.
foreach(text LICENSE THIRDPARTY)
  file(READ "${${text}}" licence)
  string(REPLACE "\n" "\r\n" licence "${licence}")
  get_filename_component(name "${${text}}" NAME_WLE)
  file(WRITE "${staging}/${name}.txt" "${licence}")
endforeach()
file(COPY_FILE "${PROGRAM}" "${staging}/quendral-convert.exe")
if(STRIP)
  execute_process(COMMAND "${STRIP}" --strip-unneeded "${staging}/quendral-convert.exe"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${STRIP} failed on quendral-convert.exe")
  endif()
endif()

file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip
    quendral-convert.exe README-Windows.txt LICENSE.txt THIRD-PARTY.txt
  WORKING_DIRECTORY "${staging}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not make ${ZIP}")
endif()
file(REMOVE_RECURSE "${staging}")
message(STATUS "Made ${ZIP}")
