# Holds every source to the order of the folders, run by the build as
#   cmake -DSOURCE_DIR=<top of the sources> -P cmake/layers.cmake
# A folder's sources include only its own headers and those of the folders
# it builds on; only io/ includes a system header or asks for _WIN32. The
# tests beside a folder's sources may also include tests/, and may use the
# system, which they fail step by step. Fails with every include that runs
# against the order.
cmake_minimum_required(VERSION 3.20)
set(builds_on_text "")
set(builds_on_io text)
set(builds_on_cli text)
set(builds_on_questionnaire "")
set(builds_on_result_file questionnaire io text)
set(builds_on_dialogue result_file cli questionnaire io text)
set(builds_on_table result_file cli questionnaire io text)

set(faults "")
foreach(folder text io cli questionnaire result_file dialogue table)
  set(allowed ${folder} ${builds_on_${folder}})
  string(REPLACE ";" ", " order "${builds_on_${folder}}")
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
  foreach(source IN LISTS sources)
    set(test_source FALSE)
    if(source MATCHES "_test\\.cc$")
      set(test_source TRUE)
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^#(include|if|ifdef|ifndef|elif).*")
    foreach(line IN LISTS lines)
      if(line MATCHES "^#include \"([a-z_]+)/")
        set(used ${CMAKE_MATCH_1})
        if(NOT used IN_LIST allowed AND NOT (test_source AND used STREQUAL "tests"))
          list(APPEND faults "${source}: ${line} (${folder}/ builds on: ${order})")
        endif()
      elseif(NOT folder STREQUAL "io" AND NOT test_source)
        if(line MATCHES "^#include <[^>]*[./][^>]*>" OR line MATCHES "_WIN32")
          list(APPEND faults "${source}: ${line} (only io/ uses the system)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Includes against the order of the folders:\n  ${listed}")
endif()
