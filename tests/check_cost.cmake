# SPDX-License-Identifier: MIT
# Fails unless a whole run of PROGRAM, counted in instructions by callgrind,
# costs at most LIMIT instructions more than a run of BASELINE. Both run as
# copies in WORKDIR, from names of one length, for the loader's work grows
# with the path; ctest -V shows both counts.
#
#   cmake -DVALGRIND=... -DPROGRAM=... -DBASELINE=... -DLIMIT=... -DWORKDIR=...
#         -P check_cost.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

function(count_instructions program out)
  get_filename_component(name "${program}" NAME)
  execute_process(
    COMMAND "${VALGRIND}" --tool=callgrind
            "--callgrind-out-file=${WORKDIR}/callgrind.${name}" "${program}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE log)
  if(NOT status STREQUAL "0" OR NOT log MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "callgrind could not count ${program} (${status}):\n${log}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The loader's work grows with the length of the program's path: run both
# from names of one length, so the difference is the programs' own.
file(COPY_FILE "${PROGRAM}" "${WORKDIR}/marks")
file(COPY_FILE "${BASELINE}" "${WORKDIR}/empty")
count_instructions("${WORKDIR}/empty" baseline_cost)
count_instructions("${WORKDIR}/marks" program_cost)
math(EXPR extra "${program_cost} - ${baseline_cost}")
message(STATUS "a run of ${WORKDIR}/marks, a copy of ${PROGRAM}: ${program_cost} "
               "instructions; of ${WORKDIR}/empty, a copy of ${BASELINE}: "
               "${baseline_cost}; difference: ${extra}")

if(extra GREATER LIMIT)
  message(FATAL_ERROR "a run costs ${extra} instructions more than an empty "
                      "program, more than the ${LIMIT} allowed")
endif()
