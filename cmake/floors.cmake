# The floors of the program. A folder's sources may include the headers of
# their own folder and of the folders whose libraries its libraries link,
# directly or through others, and nothing else: no include runs back up to a
# folder above, nor sideways to one the folder's libraries do not link.
#
# The table of what each folder may use is taken from the targets as they
# are declared, once every folder is known (floor-table.txt in the build
# folder); every build then checks the includes against it
# (check_floor_includes.cmake), so an include that runs back up stops the
# build, and the test floors/includes says the same.
#
# The platform counts as one folder here: the program stands on it as a
# whole and it includes nothing of the program.

set(DW_FLOOR_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_floor_includes.cmake)

# The folder a target of the program belongs to ("" for one outside them).
function(dw_floor_folder_of target floors out)
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_target_property(directory ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${directory})
  string(REGEX REPLACE "/.*" "" top ${relative})
  if(top IN_LIST floors)
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The targets made in `directory` and the folders added below it; those of
# the folders below `floor` when `inside` is false.
function(dw_floor_targets_under directory floor inside out)
  set(targets "")
  if(inside)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  endif()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    set(below ${inside})
    if(subdirectory STREQUAL "${PROJECT_SOURCE_DIR}/${floor}" OR subdirectory MATCHES "^${PROJECT_SOURCE_DIR}/${floor}/")
      set(below TRUE)
    endif()
    dw_floor_targets_under(${subdirectory} ${floor} ${below} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the table and adds the check to the build and to the tests. The
# floors are the top folders of the program, in any order.
function(dw_check_floor_includes)
  set(floors ${ARGN})
  set(table "")
  set(checked_files "")
  foreach(floor IN LISTS floors)
    dw_floor_targets_under(${PROJECT_SOURCE_DIR} ${floor} FALSE targets)
    set(allowed ${floor})
    set(pending ${targets})
    set(seen "")
    while(pending)
      list(POP_FRONT pending target)
      if(target IN_LIST seen OR NOT TARGET ${target})
        continue()
      endif()
      list(APPEND seen ${target})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      dw_floor_folder_of(${target} "${floors}" folder)
      if(folder)
        list(APPEND allowed ${folder})
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(links)
          list(APPEND pending ${links})
        endif()
      endforeach()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    list(SORT allowed)
    list(JOIN allowed " " allowed_text)
    string(APPEND table "${floor}: ${allowed_text}\n")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${floor}/*.h ${PROJECT_SOURCE_DIR}/${floor}/*.cpp ${PROJECT_SOURCE_DIR}/${floor}/*.c)
    list(APPEND checked_files ${files})
  endforeach()

  set(table_file ${CMAKE_BINARY_DIR}/floor-table.txt)
  file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}")
  set(stamp ${CMAKE_BINARY_DIR}/floor-check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DDW_FLOOR_ROOT=${PROJECT_SOURCE_DIR} -DDW_FLOOR_TABLE=${table_file}
            -P ${DW_FLOOR_CHECK_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${table_file} ${DW_FLOOR_CHECK_SCRIPT} ${checked_files}
    COMMENT "Checking that no include runs back up the floors"
    VERBATIM)
  add_custom_target(dw_floor_check ALL DEPENDS ${stamp})
  if(DW_BUILD_TESTS)
    add_test(NAME floors/includes
             COMMAND ${CMAKE_COMMAND} -DDW_FLOOR_ROOT=${PROJECT_SOURCE_DIR} -DDW_FLOOR_TABLE=${table_file}
                     -P ${DW_FLOOR_CHECK_SCRIPT})
  endif()
endfunction()
