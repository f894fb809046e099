# The portable download for Windows, VEXARO-<version>-win64.zip: the programs, a Spanish LEEME.txt
# with CR LF line ends and the fonts' licence, all at the top, to unpack into the folder of the
# combination files.
#   cmake --build build-windows --target windows_zip
# Before packing, check_windows_imports.cmake makes sure each program needs no DLL beyond Windows' own.
set(package_folder ${CMAKE_BINARY_DIR}/package)
set(windows_zip ${CMAKE_BINARY_DIR}/VEXARO-${PROJECT_VERSION}-win64.zip)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/LEEME.txt ${package_folder}/LEEME.txt @ONLY
               NEWLINE_STYLE CRLF)

set(package_programs vexaro-cli)
if(TARGET vexaro)
  list(PREPEND package_programs vexaro)
endif()
set(program_files "")
set(program_names "")
set(packed_programs "")
foreach(program IN LISTS package_programs)
  list(APPEND program_files $<TARGET_FILE:${program}>)
  list(APPEND program_names $<TARGET_FILE_NAME:${program}>)
  list(APPEND packed_programs ${package_folder}/$<TARGET_FILE_NAME:${program}>)
endforeach()
list(JOIN program_files "|" program_list)

add_custom_command(OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAMS=${program_list}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${program_files} ${PROJECT_SOURCE_DIR}/ui/resources/fonts/OFL.txt
          ${package_folder}
  # The download carries no symbols; the build folder's programs keep theirs.
  COMMAND ${CMAKE_STRIP} ${packed_programs}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_folder}
          ${CMAKE_COMMAND} -E tar cf ${windows_zip} --format=zip -- ${program_names} LEEME.txt OFL.txt
  DEPENDS ${package_programs} ${package_folder}/LEEME.txt ${PROJECT_SOURCE_DIR}/ui/resources/fonts/OFL.txt
          ${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake
  COMMENT "Packing ${windows_zip}"
  VERBATIM)
add_custom_target(windows_zip DEPENDS ${windows_zip})
