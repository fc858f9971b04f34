# SPDX-License-Identifier: MIT
# Runs PROGRAM, then BASELINE, an empty program built as it is, each as a
# user starts it: by bare name, found through the path, in a new empty
# WORKDIR, with stdout and stderr redirected, under LAUNCHER (Wine) with its
# relay trace on. Fails unless each exits with status 0 and writes nothing
# to stdout, and PROGRAM's own calls into the system's DLLs, the calls made
# from its image, are the baseline's, in their order: a program that reads
# the clock, opens a file or the console, or writes a line, makes calls
# that an empty one does not. Both run in the environment ENVIRONMENT
# (command_lines.cmake). OBJDUMP gives the size of each image. Each
# call in START_UP (a list), which the start-up owes the platform, must be
# among the baseline's.
#
#   cmake -DLAUNCHER=... -DPROGRAM=... -DBASELINE=... -DOBJDUMP=... -DENVIRONMENT=...
#         [-DSTART_UP=...] -DWORKDIR=... -DTIMEOUT=... -P check_calls.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# Sets out to the calls that program's image makes, a list of dll.function
# in their order, and out_said to what else the run gives a reader.
function(calls_of program out)
  get_filename_component(folder "${program}" DIRECTORY)
  get_filename_component(name "${program}" NAME_WE)
  execute_process(COMMAND "${OBJDUMP}" -p "${program}"
    RESULT_VARIABLE status OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT headers MATCHES "\nSizeOfImage[\t ]+([0-9A-Fa-f]+)")
    message(FATAL_ERROR "${OBJDUMP} gives no image size for ${program}: ${errors}")
  endif()
  set(size "0x${CMAKE_MATCH_1}")

  set(workdir "${WORKDIR}/${name}")
  file(REMOVE_RECURSE "${workdir}")
  file(MAKE_DIRECTORY "${workdir}")
  set(ENV{WINEPATH} "${folder}")
  set(ENV{WINEDEBUG} "+pid,+loaddll,+relay")
  set(words ${LAUNCHER} "${name}")
  run_program(run words "${workdir}" "${workdir}.trace")
  set(faults "")
  if(NOT run_status STREQUAL "0")
    fault("${name}: exit status ${run_status}, expected 0${run_wine}")
  endif()
  if(NOT run_output STREQUAL "")
    fault("${name}: wrote to stdout: ${run_output}")
  endif()

  # The process that loaded the image, and where; then the calls of that
  # process that return into the image.
  file(STRINGS "${workdir}.trace.err" lines ENCODING UTF-8)
  set(pid "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9a-f]+):[0-9a-f]+:trace:loaddll:[^ ]* Loaded L\"[^\"]*\\\\\\\\${name}\\.exe\" at ([0-9A-Fa-f]+): native$")
      set(pid "${CMAKE_MATCH_1}")
      math(EXPR base "0x${CMAKE_MATCH_2}")
      math(EXPR end "${base} + ${size}")
      break()
    endif()
  endforeach()
  if(NOT pid)
    message(FATAL_ERROR "${name}: Wine's trace (${workdir}.trace.err) shows no image ${name}.exe loaded${faults}")
  endif()
  set(calls "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^${pid}:[0-9a-f]+:Call ([^(]+)\\(.* ret=([0-9a-f]+)$")
      set(function "${CMAKE_MATCH_1}")
      math(EXPR return "0x${CMAKE_MATCH_2}")
      if(return GREATER_EQUAL base AND return LESS end)
        list(APPEND calls "${function}")
      endif()
    endif()
  endforeach()
  set(${out} "${calls}" PARENT_SCOPE)
  set(${out}_faults "${faults}" PARENT_SCOPE)
endfunction()

calls_of("${PROGRAM}" made)
calls_of("${BASELINE}" expected)
set(faults "${made_faults}${expected_faults}")
foreach(call IN LISTS START_UP)
  if(NOT call IN_LIST expected)
    fault("the start-up never calls ${call}")
  endif()
endforeach()
if(NOT made STREQUAL expected)
  list(JOIN made "\n  " made)
  list(JOIN expected "\n  " expected)
  fault("its calls into the system:\n  ${made}\n"
    "an empty program's:\n  ${expected}")
endif()
report_faults("${PROGRAM}, started by name in the environment ${ENVIRONMENT}")
