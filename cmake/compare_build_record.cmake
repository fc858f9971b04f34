# SPDX-License-Identifier: MIT
# Compares this machine's Debian packages with those that a release's build
# record lists, before a rebuild: names each package whose version differs,
# or that is not installed, and fails if any does.
#
#   cmake -DRECORD=marks-<version>-<system>.buildinfo -P cmake/compare_build_record.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "no build record ${RECORD}")
endif()
file(STRINGS "${RECORD}" lines)
set(listed "")
set(in_list OFF)
foreach(line IN LISTS lines)
  if(line STREQUAL "Built-Using:")
    set(in_list ON)
  elseif(in_list AND line MATCHES "^ ([^ ]+) ([^ ]+)$")
    list(APPEND listed "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  else()
    set(in_list OFF)
  endif()
endforeach()
if(NOT listed)
  message(FATAL_ERROR "${RECORD} lists no packages")
endif()

set(differ "")
foreach(entry IN LISTS listed)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 recorded)
  execute_process(COMMAND dpkg-query -W "-f=\${Version}" "${name}"
    OUTPUT_VARIABLE here RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status STREQUAL "0" OR here STREQUAL "")
    set(here "not installed")
  endif()
  if(NOT here STREQUAL recorded)
    string(APPEND differ "\n  ${name}: ${recorded} in the record, ${here} here")
  endif()
endforeach()
list(LENGTH listed count)
if(differ)
  message(FATAL_ERROR "these packages differ from the build record ${RECORD}:${differ}")
endif()
message(STATUS "all ${count} packages of ${RECORD} are installed at its versions")
