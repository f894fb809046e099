# The portable download for Windows, VEXARO-<version>-win64.zip: one folder, VEXARO-<version>, with
# the programs, a Spanish LEEME.txt and the fonts' licence, so that unpacking it never mixes them
# with a folder of combination files. Both texts are UTF-8 with a byte-order mark and CR LF line
# ends (windows_text.cmake), as every Notepad reads them.
#   cmake --build build-windows --target windows_zip
# Before packing, check_windows_imports.cmake makes sure each program needs no DLL beyond Windows' own.
set(package_root ${CMAKE_BINARY_DIR}/package)
set(package_name VEXARO-${PROJECT_VERSION})
set(package_folder ${package_root}/${package_name})
set(windows_zip ${CMAKE_BINARY_DIR}/VEXARO-${PROJECT_VERSION}-win64.zip)

set(package_texts "")
foreach(text IN ITEMS ${PROJECT_SOURCE_DIR}/packaging/windows/LEEME.txt
                      ${PROJECT_SOURCE_DIR}/ui/resources/fonts/OFL.txt)
  get_filename_component(text_name ${text} NAME)
  add_custom_command(OUTPUT ${package_folder}/${text_name}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${text} -DOUTPUT=${package_folder}/${text_name}
            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${text} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    VERBATIM)
  list(APPEND package_texts ${package_folder}/${text_name})
endforeach()

set(package_programs vexaro-cli)
if(TARGET vexaro)
  list(PREPEND package_programs vexaro)
endif()
set(program_files "")
set(packed_names "")
set(packed_programs "")
foreach(program IN LISTS package_programs)
  list(APPEND program_files $<TARGET_FILE:${program}>)
  list(APPEND packed_names ${package_name}/$<TARGET_FILE_NAME:${program}>)
  list(APPEND packed_programs ${package_folder}/$<TARGET_FILE_NAME:${program}>)
endforeach()
list(JOIN program_files "|" program_list)

add_custom_command(OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAMS=${program_list}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${program_files} ${package_folder}
  # The download carries no symbols; the build folder's programs keep theirs.
  COMMAND ${CMAKE_STRIP} ${packed_programs}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_root}
          ${CMAKE_COMMAND} -E tar cf ${windows_zip} --format=zip -- ${packed_names}
          ${package_name}/LEEME.txt ${package_name}/OFL.txt
  DEPENDS ${package_programs} ${package_texts} ${PROJECT_SOURCE_DIR}/cmake/check_windows_imports.cmake
  COMMENT "Packing ${windows_zip}"
  VERBATIM)
add_custom_target(windows_zip DEPENDS ${windows_zip})
