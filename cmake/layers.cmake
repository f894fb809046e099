# Which room of the tree may use which: every room is a folder and a library with a height, and a
# library links, and its files include, only rooms lower than its own. Configuring fails on the
# first arrow that points up or sideways, so a cycle between two rooms cannot come back unseen.
#
#   vexaro_layer(HEIGHT TARGET FOLDER...)   the room: its library and the folders it is built from
#   vexaro_check_layers(ROOT)               checks every room whose library exists; ROOT is the
#                                           folder the include paths start from
#
# A folder inside a room's folder is a room of its own when it is declared, and part of the outer
# room otherwise (runtime/platform is the runtime).

set_property(GLOBAL PROPERTY VEXARO_LAYER_TARGETS "")

function(vexaro_layer height target)
  set_property(GLOBAL APPEND PROPERTY VEXARO_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY VEXARO_LAYER_HEIGHT_${target} ${height})
  set_property(GLOBAL PROPERTY VEXARO_LAYER_FOLDERS_${target} ${ARGN})
  foreach(folder IN LISTS ARGN)
    set_property(GLOBAL PROPERTY VEXARO_LAYER_OF_FOLDER_${folder} ${target})
  endforeach()
endfunction()

# The room a file's folder belongs to: the longest declared folder that holds it; empty for none.
function(_vexaro_room_of_folder folder out)
  set(room "")
  set(probe "${folder}")
  while(NOT probe STREQUAL "" AND NOT probe STREQUAL ".")
    get_property(found GLOBAL PROPERTY VEXARO_LAYER_OF_FOLDER_${probe})
    if(found)
      set(room ${found})
      break()
    endif()
    get_filename_component(probe "${probe}" DIRECTORY)
  endwhile()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

# Fails unless user may use used: the same room, or a lower one.
function(_vexaro_require_below user used what)
  if(used STREQUAL "" OR used STREQUAL user)
    return()
  endif()
  get_property(user_height GLOBAL PROPERTY VEXARO_LAYER_HEIGHT_${user})
  get_property(used_height GLOBAL PROPERTY VEXARO_LAYER_HEIGHT_${used})
  if(NOT used_height LESS user_height)
    message(FATAL_ERROR "${what}: ${user} (height ${user_height}) uses ${used} (height ${used_height}), "
                        "which is not below it; see docs/ARCHITECTURE.md")
  endif()
endfunction()

function(vexaro_check_layers root)
  get_property(targets GLOBAL PROPERTY VEXARO_LAYER_TARGETS)
  foreach(target IN LISTS targets)
    if(NOT TARGET ${target})
      continue()
    endif()
    # What it links, as given to target_link_libraries, public or private.
    get_target_property(linked ${target} LINK_LIBRARIES)
    get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS linked passed)
      if(library AND library IN_LIST targets)
        _vexaro_require_below(${target} ${library} "${target} links ${library} upward")
      endif()
    endforeach()
    # What its files include.
    get_property(folders GLOBAL PROPERTY VEXARO_LAYER_FOLDERS_${target})
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE files "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
      foreach(file IN LISTS files)
        file(RELATIVE_PATH relative "${root}" "${file}")
        get_filename_component(file_folder "${relative}" DIRECTORY)
        _vexaro_room_of_folder("${file_folder}" file_room)
        if(NOT file_room STREQUAL target)
          continue()  # a room of its own inside this one
        endif()
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
        foreach(line IN LISTS includes)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
          get_filename_component(included_folder "${included}" DIRECTORY)
          _vexaro_room_of_folder("${included_folder}" included_room)
          _vexaro_require_below(${target} "${included_room}" "${relative} includes ${included} upward")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endfunction()
