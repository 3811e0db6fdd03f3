# cmake -DDW_FLOOR_CHECK_SCRIPT=<check> -DDW_WORK=<scratch folder> -P floor_check_test.cmake
#
# Each case lays out a few files under a two-floor table (tree/ on store/,
# app/ on both) and runs the check: includes within the floor, down to the
# floor below and of folders the table does not know pass; an include up to
# a higher floor, or of a folder not allowed, fails and names the file.

cmake_minimum_required(VERSION 3.25)

set(table "store: store\ntree: store tree\napp: app store tree\n")

# name | file | its text | "pass" or the text the failure must show
set(cases
  "within and down|tree/node.cpp|#include \"tree/node.h\"\n#include \"store/record.h\"\n#include \"near.h\"\n#include <vector>\n|pass"
  "unknown folders|tree/node.cpp|#include \"tests/support/fixture.h\"\n#include \"QtCore/qstring.h\"\n|pass"
  "the top uses all|app/main.cpp|#include \"tree/node.h\"\n#include \"store/record.h\"\n|pass"
  "up to the top|tree/node.h|#pragma once\n#include \"app/main_window.h\"\n|tree/node.h includes \"app/main_window.h\""
  "up one floor|store/record.cpp|  #  include \"tree/node.h\"\n|store/record.cpp includes \"tree/node.h\""
  "in a subfolder|tree/detail/walk.cpp|#include \"app/start_up.h\"\n|tree/detail/walk.cpp includes \"app/start_up.h\""
)

set(failed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 text)
  list(GET fields 3 expected)
  string(REPLACE "\\n" "\n" text "${text}")
  file(REMOVE_RECURSE ${DW_WORK})
  file(WRITE ${DW_WORK}/table.txt "${table}")
  file(WRITE ${DW_WORK}/${file} "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DDW_FLOOR_ROOT=${DW_WORK} -DDW_FLOOR_TABLE=${DW_WORK}/table.txt -P ${DW_FLOOR_CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      string(APPEND failed "${name}: refused\n${output}\n")
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      string(APPEND failed "${name}: expected a failure showing '${expected}', got (${result})\n${output}\n")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${DW_WORK})

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
