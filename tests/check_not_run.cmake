# SPDX-License-Identifier: MIT
# Runs not_run.cmake, as a skipped check runs it, under each row of its
# table: what the environment sets CI to, as CI services set it or a
# user may, the skip's reason and the one the build declares; and fails
# unless each stands skipped or fails as the row says.
#
#   cmake -P check_not_run.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

set(tool "gdb was not found")
set(instrumented "the build is instrumented (-fsanitize=address)")
# fail on skip | reason | declared | outcome
set(rows
  "|${tool}||skipped"
  "0|${tool}||skipped"
  "1|${tool}||failed"
  "true|${tool}||failed"
  "1|${instrumented}|${instrumented}|skipped"
  "1|${tool}|${instrumented}|failed"
  "1|${instrumented}||failed"
  "|${instrumented}|${instrumented}|skipped")

foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 fail_on_skip)
  list(GET fields 1 reason)
  list(GET fields 2 declared)
  list(GET fields 3 expected)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "CI=${fail_on_skip}"
      "${CMAKE_COMMAND}" -DNAME=a.check "-DREASON=${reason}" "-DDECLARED=${declared}"
      -P "${CMAKE_CURRENT_LIST_DIR}/not_run.cmake"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(outcome failed)
  if(status STREQUAL "0" AND output STREQUAL "not run: ${reason}\n")
    set(outcome skipped)
  endif()
  if(NOT outcome STREQUAL expected)
    fault("CI='${fail_on_skip}', reason '${reason}', "
      "declared '${declared}': ${outcome}, expected ${expected} (${status}):\n${output}")
  endif()
endforeach()
report_faults("a skipped check")
