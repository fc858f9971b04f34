# SPDX-License-Identifier: MIT
# What the MSVC-style start-up layer does for the buffer security check, seen
# in PROGRAM (startup_check), run behind LAUNCHER (Wine) in WORKDIR. Fails
# unless each of RUNS runs draws a cookie of its own, none the platform's
# value before the draw and each with its top 16 bits clear; and unless a
# stack overrun ends the process at once, before the overrun function
# returns, with STATUS_STACK_BUFFER_OVERRUN (0xC0000409), which Wine passes
# on to Linux as its low byte, 9, having said so on its seh channel.
#
#   cmake -DLAUNCHER=... -DPROGRAM=... -DRUNS=... -DWORKDIR=... -DTIMEOUT=...
#         -P check_startup.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

set(words ${LAUNCHER} "${PROGRAM}" cookie)
set(cookies "")
foreach(run RANGE 1 ${RUNS})
  run_program(run words "${WORKDIR}")
  string(STRIP "${run_output}" cookie)
  if(NOT run_status STREQUAL "0" OR NOT cookie MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "${PROGRAM} cookie: status ${run_status}, "
                        "output '${run_output}' ${run_errors}${run_wine}")
  endif()
  if(cookie STREQUAL "00002b992ddfa232")
    fault("run ${run}: the cookie was never drawn (${cookie})")
  elseif(NOT cookie MATCHES "^0000")
    fault("run ${run}: the cookie's top 16 bits are set (${cookie})")
  elseif(cookie IN_LIST cookies)
    fault("run ${run}: the cookie of an earlier run (${cookie})")
  endif()
  list(APPEND cookies "${cookie}")
endforeach()

set(ENV{WINEDEBUG} "err+seh")
execute_process(COMMAND ${LAUNCHER} "${PROGRAM}" overrun
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT ${TIMEOUT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
string(TOLOWER "${errors}" said)
if(NOT output STREQUAL "")
  fault("the overrun was not stopped at once; it wrote: ${output}")
endif()
if(NOT (status STREQUAL "9" AND said MATCHES "exception code c0000409")
   AND NOT status STREQUAL "3221226505")
  fault("the overrun ended with status ${status}, not "
    "STATUS_STACK_BUFFER_OVERRUN; Wine said:\n${errors}")
endif()

report_faults("${PROGRAM}")
