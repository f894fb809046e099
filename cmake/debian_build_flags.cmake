# Debian's hardening in the Release build, the one the package is made of: fortified string and
# memory calls, stack protector and stack clash protection, format checks, full RELRO with
# immediate binding, and position-independent programs. The flags are what dpkg-buildflags gives
# with every hardening feature on, less its -g and -O2 (the build type chooses those); without
# dpkg-buildflags, the same flags as they stand in Debian 12.
if(WIN32 OR MSVC OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR VEXARO_SANITIZE OR VEXARO_BUILD_FUZZ)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
function(debian_flags name fallback out_var)
  set(flags "${fallback}")
  if(DPKG_BUILDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${name}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      set(flags "${fallback}")
    endif()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(REMOVE_ITEM flags -g -O2)
  set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

debian_flags(CPPFLAGS "-Wdate-time -D_FORTIFY_SOURCE=2" cpp_flags)
debian_flags(CXXFLAGS "-fstack-protector-strong -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection" cxx_flags)
debian_flags(LDFLAGS "-Wl,-z,relro -Wl,-z,now" link_flags)
add_compile_options(${cpp_flags} ${cxx_flags})
add_link_options(${link_flags})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
