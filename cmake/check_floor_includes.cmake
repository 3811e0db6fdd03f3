# cmake -DDW_FLOOR_ROOT=<source folder> -DDW_FLOOR_TABLE=<table> -P check_floor_includes.cmake
#
# The table has one line a folder, "folder: allowed allowed ...". Every
# header and source below each folder may include, by a quoted path with a
# folder in it, only headers of the folders allowed to it; an include of a
# folder the table does not know (a system or generated header) is not
# looked at. Each include that breaks this is listed and the run fails.

cmake_minimum_required(VERSION 3.25)

if(NOT DW_FLOOR_ROOT OR NOT DW_FLOOR_TABLE)
  message(FATAL_ERROR "usage: cmake -DDW_FLOOR_ROOT=DIR -DDW_FLOOR_TABLE=FILE -P check_floor_includes.cmake")
endif()

file(STRINGS ${DW_FLOOR_TABLE} lines REGEX "^[^:#]+:")
set(floors "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^:]+):(.*)$" matched "${line}")
  string(STRIP "${CMAKE_MATCH_1}" floor)
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  list(APPEND floors ${floor})
  set(allowed_${floor} ${allowed})
endforeach()

set(faults "")
foreach(floor IN LISTS floors)
  file(GLOB_RECURSE files ${DW_FLOOR_ROOT}/${floor}/*.h ${DW_FLOOR_ROOT}/${floor}/*.cpp ${DW_FLOOR_ROOT}/${floor}/*.c)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]*\"")
    foreach(include IN LISTS includes)
      string(REGEX MATCH "\"([^\"/]+)/[^\"]*\"" path "${include}")
      set(target_floor ${CMAKE_MATCH_1})
      if(NOT target_floor IN_LIST floors OR target_floor IN_LIST allowed_${floor})
        continue()
      endif()
      file(RELATIVE_PATH relative ${DW_FLOOR_ROOT} ${file})
      list(JOIN allowed_${floor} " " allowed_text)
      string(APPEND faults "  ${relative} includes ${path}: ${floor}/ may use only ${allowed_text}\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run back up the floors:\n${faults}")
endif()
