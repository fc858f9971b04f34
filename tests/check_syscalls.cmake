# SPDX-License-Identifier: MIT
# Runs PROGRAM, then BASELINE, an empty program built as it is, each under
# STRACE twice: at a terminal that nobody types on, through ON_TERMINAL
# where it is given; and
# with stdout and stderr pipes and stdin a pipe that holds a line. Fails
# unless each run exits with status 0 and writes nothing, the line is left
# in the pipe for the next reader, and PROGRAM's system calls after its
# execve are the baseline's, in their order: a program that reads, writes,
# waits, asks the terminal its size or opens a file makes calls that an
# empty one does not, whichever library or raw call it makes them by.
# Both start in the environment ENVIRONMENT (command_lines.cmake), strace
# too: what an environment loads into a process (LD_PRELOAD, as faketime
# sets it) makes calls of its own in both, which depend on the time.
#
#   cmake -DSTRACE=... [-DON_TERMINAL=...] -DPROGRAM=... -DBASELINE=...
#         -DENVIRONMENT=... -DWORKDIR=... -DTIMEOUT=... -P check_syscalls.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/command_lines.cmake")
environment("${ENVIRONMENT}" started)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# Sets out to the system calls in the trace file, by name, from the execve
# of the program on.
function(calls_in trace out)
  file(STRINGS "${trace}" lines)
  set(calls "")
  set(started OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9]+ +([a-z0-9_]+)\\(")
      set(call "${CMAKE_MATCH_1}")
      if(call STREQUAL "execve")
        set(started ON)
      endif()
      if(started)
        list(APPEND calls "${call}")
      endif()
    elseif(line MATCHES "^[0-9]+ +\\+\\+\\+ exited with ([0-9]+)")
      list(APPEND calls "exited with ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${calls}" PARENT_SCOPE)
endfunction()

set(ways pipe)
if(ON_TERMINAL)
  set(ways terminal pipe)
endif()
foreach(way IN LISTS ways)
  foreach(program IN ITEMS PROGRAM BASELINE)
    set(trace "${WORKDIR}/${program}.${way}")
    set(strace ${started} "${STRACE}" -f -o "${trace}")
    if(way STREQUAL "terminal")
      execute_process(COMMAND "${ON_TERMINAL}" 20 ${strace} "${${program}}"
        WORKING_DIRECTORY "${WORKDIR}" TIMEOUT ${TIMEOUT}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
      set(expected "")
    else()
      execute_process(
        COMMAND sh -c "printf 'left for cat\\n' | { \"$@\"; cat; }" sh ${strace} "${${program}}"
        WORKING_DIRECTORY "${WORKDIR}" TIMEOUT ${TIMEOUT}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
      set(expected "left for cat\n")
    endif()
    if(NOT status STREQUAL "0" OR NOT output STREQUAL expected OR NOT errors STREQUAL "")
      fault("${${program}}, ${way}: exit status ${status}, "
        "wrote '${output}' (expected '${expected}') and '${errors}'")
    endif()
    calls_in("${trace}" ${program}_calls)
    # A trace without the run's start and end compares nothing.
    if(NOT "${${program}_calls}" MATCHES "^execve;.*;exited with [0-9]+$")
      fault("${${program}}, ${way}: strace's trace ${trace} holds no whole run")
    endif()
  endforeach()
  if(NOT PROGRAM_calls STREQUAL BASELINE_calls)
    list(JOIN PROGRAM_calls " " made)
    list(JOIN BASELINE_calls " " expected)
    fault("${way}: its system calls:\n  ${made}\n"
      "an empty program's:\n  ${expected}")
  endif()
endforeach()
report_faults("${PROGRAM} in the environment ${ENVIRONMENT}")
