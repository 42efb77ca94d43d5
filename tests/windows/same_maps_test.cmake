# The Windows program makes the very maps the Linux one makes, and says the same: both convert
# the BMP corpus and the pictures of same_maps_pictures.exe, all in one call and in the same
# order (a run's random numbers carry on to the next picture), with and without --colours,
# then turn the maps back into pictures and draw them in both preview styles; every file must
# match byte for byte, each preview pixel for pixel (the two encoders may write other bytes),
# and every message text for text, line ends aside. Run by ctest:
#   cmake -DLINUX_PROGRAM=... -DWINDOWS_PROGRAM=... -DPICTURES=... -DPIXELS=... -DEMULATOR=...
#         -DCORPUS=... -DWORK=... -P same_maps_test.cmake
# EMULATOR runs a Windows program, its parts separated by '|'.
cmake_minimum_required(VERSION 3.25)

if(NOT LINUX_PROGRAM OR NOT EXISTS "${LINUX_PROGRAM}")
  message(FATAL_ERROR "No Linux quendral-convert at '${LINUX_PROGRAM}' to compare with: build "
    "the nogui preset first (cmake --preset nogui && cmake --build --preset nogui), or set "
    "QUENDRAL_LINUX_CONVERT.")
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/pictures")

# The table: the corpus under flat names and the pictures made for this test, in the order of
# their names, and one that is missing.
file(GLOB_RECURSE corpus RELATIVE "${CORPUS}" "${CORPUS}/*.bmp")
foreach(name IN LISTS corpus)
  string(REPLACE "/" "-" flat "${name}")
  file(COPY_FILE "${CORPUS}/${name}" "${WORK}/pictures/${flat}")
endforeach()
execute_process(COMMAND ${EMULATOR} "${PICTURES}" WORKING_DIRECTORY "${WORK}/pictures"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "same_maps_pictures did not make the pictures: ${failed}")
endif()
file(CHMOD "${WORK}/pictures/m-readonly.bmp" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
file(GLOB table RELATIVE "${WORK}/pictures" "${WORK}/pictures/*")
list(REMOVE_ITEM table m-kept.mp)
list(APPEND table m-missing.bmp)
list(SORT table)

set(failures 0)

# Runs one call of both programs, each in its own copy of `folder`, and compares what they
# said and returned.
function(bothsay folder)
  foreach(side linux windows)
    if(side STREQUAL linux)
      set(command "${LINUX_PROGRAM}")
    else()
      set(command ${EMULATOR} "${WINDOWS_PROGRAM}")
    endif()
    execute_process(COMMAND ${command} ${ARGN}
      WORKING_DIRECTORY "${WORK}/${side}-${folder}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    string(REPLACE "\r\n" "\n" ${side}_out "${out}")
    string(REPLACE "\r\n" "\n" ${side}_err "${err}")
    set(${side}_status "${status}")
  endforeach()
  list(JOIN ARGN " " call)
  set(differences 0)
  foreach(what out err status)
    if(NOT linux_${what} STREQUAL windows_${what})
      message(SEND_ERROR "quendral-convert ${call}\n  differs in ${what}:\n"
        "--- Linux:\n${linux_${what}}\n--- Windows:\n${windows_${what}}")
      math(EXPR differences "${differences} + 1")
    endif()
  endforeach()
  if(linux_out STREQUAL "" AND linux_err STREQUAL "")
    message(SEND_ERROR "quendral-convert ${call}\n  said nothing: nothing to compare")
    math(EXPR differences "${differences} + 1")
  endif()
  if(differences EQUAL 0)
    set(options ${ARGN})
    list(FILTER options INCLUDE REGEX "^-")
    list(LENGTH options count)
    math(EXPR others "${ARGC} - 1 - ${count}")
    list(JOIN options " " options)
    message(STATUS "${folder}: quendral-convert ${options} and ${others} more arguments: "
      "status ${linux_status} and the same messages from both")
  endif()
  math(EXPR failures "${failures} + ${differences}")
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# Every file of both copies of `folder`, byte for byte.
function(samefiles folder)
  file(GLOB_RECURSE linux RELATIVE "${WORK}/linux-${folder}" "${WORK}/linux-${folder}/*")
  file(GLOB_RECURSE windows RELATIVE "${WORK}/windows-${folder}" "${WORK}/windows-${folder}/*")
  if(NOT linux STREQUAL windows)
    message(SEND_ERROR "${folder}: the folders differ:\n  Linux:   ${linux}\n  Windows: ${windows}")
    math(EXPR failures "${failures} + 1")
  endif()
  set(same 0)
  set(previews)
  foreach(name IN LISTS linux)
    if(NOT EXISTS "${WORK}/windows-${folder}/${name}")
      continue()
    elseif(name MATCHES "\\.png$")
      list(APPEND previews "${name}")
      continue()
    endif()
    file(SHA256 "${WORK}/linux-${folder}/${name}" linuxhash)
    file(SHA256 "${WORK}/windows-${folder}/${name}" windowshash)
    if(NOT linuxhash STREQUAL windowshash)
      message(SEND_ERROR "${folder}: ${name} differs between Linux and Windows")
      math(EXPR failures "${failures} + 1")
    else()
      math(EXPR same "${same} + 1")
    endif()
  endforeach()
  if(previews)
    execute_process(COMMAND ${EMULATOR} "${PIXELS}" "linux-${folder}" "windows-${folder}"
      ${previews} WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE differing RESULT_VARIABLE status)
    list(LENGTH previews count)
    if(status EQUAL 0)
      math(EXPR same "${same} + ${count}")
      message(STATUS "${folder}: ${count} previews with the same pixels")
    else()
      message(SEND_ERROR "${folder}: previews differ between Linux and Windows:\n${differing}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
  list(LENGTH linux files)
  message(STATUS "${folder}: ${same} of ${files} files the same")
  set(failures ${failures} PARENT_SCOPE)
endfunction()

function(copies folder)
  foreach(side linux windows)
    file(COPY "${WORK}/pictures/" DESTINATION "${WORK}/${side}-${folder}")
  endforeach()
endfunction()

# By index, then turned back into pictures.
copies(indices)
bothsay(indices ${table})
samefiles(indices)
file(GLOB maps RELATIVE "${WORK}/linux-indices" "${WORK}/linux-indices/*.mp")
list(SORT maps)
# Windows replaces no read-only file, Linux replaces the name: not for this comparison.
list(REMOVE_ITEM maps m-readonly.mp)
bothsay(indices --force --to-picture ${maps})
samefiles(indices)

# By colour, over the maps of an earlier call; and a template.
copies(colours)
bothsay(colours --colours ${table})
bothsay(colours --force --colours ${table})
bothsay(colours --force --template 120x80 "Ísland-島.bmp")
bothsay(colours --preview m-noise24.bmp)
samefiles(colours)

# Previews: of every picture in the game's layout, then of its map, flat, in its place.
copies(previews)
bothsay(previews --preview ${table})
samefiles(previews)
file(GLOB maps RELATIVE "${WORK}/linux-previews" "${WORK}/linux-previews/*.mp")
list(SORT maps)
list(REMOVE_ITEM maps m-readonly.mp m-kept.mp)
bothsay(previews --force --preview=flat ${maps})
samefiles(previews)

if(failures)
  message(FATAL_ERROR "${failures} differences between the Linux and the Windows program")
endif()
list(LENGTH table pictures)
message(STATUS "The same maps and messages from ${pictures} names")
