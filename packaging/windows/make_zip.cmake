# Makes the Windows zip:
#   cmake -DWINDOW_PROGRAM=quendral.exe -DPROGRAM=quendral-convert.exe
#         -DSTRIP=x86_64-w64-mingw32-strip -DEMULATOR="wine-run|PREFIX" -DGUIDE=README-Windows.txt
#         -DREADME=README.md -DLICENSE=LICENSE -DTHIRDPARTY=THIRD-PARTY.txt
#         -DZIP=quendral-VERSION-windows-x86_64.zip -P make_zip.cmake
# The texts get Windows line ends, so that any editor shows them. TERRAIN-COLOURS.txt is the
# README's table of terrain colours; the template is made by the zip's own quendral-convert.exe,
# run through EMULATOR (its parts separated by '|').
cmake_minimum_required(VERSION 3.25)

function(write_windows_text path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${path}" "${text}")
endfunction()

set(staging "${ZIP}.contents")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")

file(READ "${GUIDE}" guide)
write_windows_text("${staging}/README-Windows.txt" "${guide}")

# The terrain table: from its heading row to the first line that is not a row.
file(READ "${README}" readme)
string(FIND "${readme}" "\n| Index | Terrain | Colour |" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no table headed '| Index | Terrain | Colour |'.")
endif()
string(SUBSTRING "${readme}" ${start} -1 table)
string(FIND "${table}" "\n\n" end)
string(SUBSTRING "${table}" 1 ${end} table)
string(REGEX REPLACE "\n\\|---[^\n]*" "" table "${table}")
string(REPLACE "`" "" table "${table}")
string(REGEX REPLACE "(^|\n)\\| *" "\\1" table "${table}")
string(REGEX REPLACE " *\\|[^\n|]*$" "" table "${table}")
string(REGEX REPLACE " *\\| *\n" "\n" table "${table}")
string(REPLACE " | " "   " table "${table}")
write_windows_text("${staging}/TERRAIN-COLOURS.txt"
  "The terrain of each palette index of a QUENDRAL picture, and its colour in the template\n\n${table}\n")

foreach(text LICENSE THIRDPARTY)
  file(READ "${${text}}" licence)
  get_filename_component(name "${${text}}" NAME_WLE)
  write_windows_text("${staging}/${name}.txt" "${licence}")
endforeach()

foreach(program WINDOW_PROGRAM PROGRAM)
  get_filename_component(name "${${program}}" NAME)
  file(COPY_FILE "${${program}}" "${staging}/${name}")
  if(STRIP)
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${staging}/${name}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${STRIP} failed on ${name}")
    endif()
  endif()
endforeach()

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
execute_process(
  COMMAND ${EMULATOR} "${staging}/quendral-convert.exe" --template 50x80 template-50x80.bmp
  WORKING_DIRECTORY "${staging}" OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${staging}/template-50x80.bmp")
  message(FATAL_ERROR "quendral-convert.exe made no template-50x80.bmp")
endif()

set(contents quendral.exe quendral-convert.exe README-Windows.txt TERRAIN-COLOURS.txt
  template-50x80.bmp LICENSE.txt THIRD-PARTY.txt)
file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip ${contents}
  WORKING_DIRECTORY "${staging}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not make ${ZIP}")
endif()
file(REMOVE_RECURSE "${staging}")
message(STATUS "Made ${ZIP}")
