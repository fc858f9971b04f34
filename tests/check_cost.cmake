# SPDX-License-Identifier: MIT
# Fails unless a whole run of PROGRAM, counted in instructions by callgrind,
# costs no more than a run of BASELINE but for what its own main costs more
# than the baseline's, as ANNOTATE (callgrind_annotate) reads the counts:
# any call into a library, the loader or the system's start-up costs more.
# Both run as copies in WORKDIR, from names of one length, for the loader's
# work grows with the path, and in one environment, ENVIRONMENT
# (command_lines.cmake), for it grows with the environment's size; a library
# that the environment preloads (LD_PRELOAD, as faketime sets it) costs
# what the time makes it cost. ctest -V shows the counts. No gdbserver: its
# FIFOs would go to the system's /tmp where the environment names no TMPDIR.
#
#   cmake -DVALGRIND=... -DANNOTATE=... -DPROGRAM=... -DBASELINE=... -DENVIRONMENT=...
#         -DWORKDIR=... -P check_cost.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/command_lines.cmake")
environment("${ENVIRONMENT}" started)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

function(count_instructions program out)
  get_filename_component(name "${program}" NAME)
  execute_process(
    COMMAND ${started} "${VALGRIND}" --tool=callgrind --vgdb=no
            "--callgrind-out-file=${WORKDIR}/callgrind.${name}" "${program}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE log)
  if(NOT status STREQUAL "0" OR NOT log MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "callgrind could not count ${program} (${status}):\n${log}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  # main's own instructions, what it calls aside.
  execute_process(
    COMMAND "${ANNOTATE}" --threshold=100 --inclusive=no "${WORKDIR}/callgrind.${name}"
    RESULT_VARIABLE status OUTPUT_VARIABLE annotated ERROR_VARIABLE log)
  if(NOT status STREQUAL "0" OR NOT annotated MATCHES "\n *([0-9,]+) [^\n]*:main \\[")
    message(FATAL_ERROR "${ANNOTATE} gives no count for main in ${program} (${status}):\n${log}")
  endif()
  string(REPLACE "," "" main "${CMAKE_MATCH_1}")
  set(${out}_main "${main}" PARENT_SCOPE)
endfunction()

# The loader's work grows with the length of the program's path: run both
# from names of one length, so the difference is the programs' own.
file(COPY_FILE "${PROGRAM}" "${WORKDIR}/marks")
file(COPY_FILE "${BASELINE}" "${WORKDIR}/empty")
count_instructions("${WORKDIR}/empty" baseline_cost)
count_instructions("${WORKDIR}/marks" program_cost)
math(EXPR extra "${program_cost} - ${baseline_cost}")
math(EXPR limit "${program_cost_main} - ${baseline_cost_main}")
message(STATUS "in the environment ${ENVIRONMENT}, a run of ${WORKDIR}/marks, a copy of ${PROGRAM}: ${program_cost} "
               "instructions, ${program_cost_main} of them in main; of "
               "${WORKDIR}/empty, a copy of ${BASELINE}: ${baseline_cost}, "
               "${baseline_cost_main} in main; difference: ${extra}")

if(extra GREATER limit)
  message(FATAL_ERROR "a run costs ${extra} instructions more than an empty "
                      "program, more than the ${limit} that its main costs more")
endif()
