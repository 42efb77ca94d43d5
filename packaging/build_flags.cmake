# Debian's hardening flags, as dpkg-buildflags gives them, for every build but the fuzzers and
# the Windows one (they are flags for Linux programs); CPack does not apply them itself.
# Optimisation and debug information stay with the build type, and _FORTIFY_SOURCE, which
# needs optimisation, goes to the optimised builds only.
find_program(QUENDRAL_DPKG_BUILDFLAGS dpkg-buildflags)
if(QUENDRAL_DPKG_BUILDFLAGS AND NOT QUENDRAL_FUZZ AND NOT WIN32)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${QUENDRAL_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(flag MATCHES "^-(g|O[0-9s]?|ffile-prefix-map=.*)$")
        continue()
      elseif(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      elseif(kind STREQUAL LDFLAGS)
        add_link_options(${flag})
      else()
        add_compile_options(${flag})
      endif()
    endforeach()
  endforeach()
endif()
