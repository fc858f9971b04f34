# SPDX-License-Identifier: MIT
# Runs PROGRAM, behind LAUNCHER if one is given, under the command line CASE
# in a new empty WORKDIR, in the environment ENVIRONMENT where one is given
# (command_lines.cmake); where the case is a range of command lines, once
# under each, or under each of those with the argument counts COUNTS, up to
# the first that fails. Fails unless it exits with status 0, writes nothing
# to stderr, leaves WORKDIR empty, and writes nothing to stdout or, where
# OUTPUT is given, exactly that one line. Where STATUS is given instead of
# CASE, the command line is that status alone, and the program must end
# with it.
#
#   cmake -DPROGRAM=... [-DUNPACKED=...] [-DLAUNCHER=...] -DCASE=...|-DSTATUS=... [-DCOUNTS=...]
#         [-DENVIRONMENT=...]
#         -DTARGET_SYSTEM=... -DWORKDIR=... [-DOUTPUT=...] -DTIMEOUT=... -P check_run.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/command_lines.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

set(expected_status 0)
if(DEFINED STATUS)
  set(CASE "${STATUS}")
  set(arguments "${STATUS}")
  set(expected_status "${STATUS}")
else()
  command_line("${CASE}" arguments)
endif()
list(LENGTH arguments all)
set(counts ${all})
if(DEFINED COUNTS)
  set(counts ${COUNTS})
elseif(arguments_counts)
  set(counts ${arguments_counts})
endif()
set(expected_output "")
if(DEFINED OUTPUT)
  set(expected_output "${OUTPUT}\n")
endif()

foreach(count IN LISTS counts)
  file(REMOVE_RECURSE "${WORKDIR}")
  file(MAKE_DIRECTORY "${WORKDIR}")
  set(words ${LAUNCHER} "${PROGRAM}")
  set(given ${count})
  if(count GREATER 0)
    list(SUBLIST arguments 0 ${count} given_arguments)
    list(APPEND words "${given_arguments}")
  endif()
  run_program(run words "${WORKDIR}")

  set(faults "")
  if(NOT run_status STREQUAL expected_status)
    fault("exit status: ${run_status}, expected ${expected_status}")
  endif()
  if(run_output STREQUAL "" AND NOT expected_output STREQUAL "")
    fault("wrote nothing to stdout; expected: ${OUTPUT}")
  elseif(NOT run_output STREQUAL expected_output)
    fault("wrote to stdout:\n${run_output}")
    if(DEFINED OUTPUT)
      fault("expected only: ${OUTPUT}")
    endif()
  endif()
  if(NOT run_errors STREQUAL "")
    fault("wrote to stderr:\n${run_errors}")
  endif()
  glob_pattern("${WORKDIR}" pattern)
  file(GLOB left LIST_DIRECTORIES true "${pattern}/*")
  if(left)
    list(JOIN left "\n  " left)
    fault("left in its working directory:\n  ${left}")
  endif()

  set(line "'${CASE}'")
  if(arguments_counts)
    set(line "'${CASE}', with ${given} arguments")
  endif()
  if(ENVIRONMENT)
    string(APPEND line " in the environment ${ENVIRONMENT}")
  endif()
  report_faults("${PROGRAM} under the command line ${line}" "${run_wine}")
endforeach()
