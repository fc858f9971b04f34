# SPDX-License-Identifier: MIT
# Fails unless PROGRAM, as NM lists it, defines marks as a global in
# initialised data and sum and average as globals in zero-initialised data.
#
#   cmake -DNM=... -DPROGRAM=... -P check_symbols.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${NM}" "${PROGRAM}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE symbols
  ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${NM} failed on ${PROGRAM}: ${errors}")
endif()

set(faults "")
# nm's letters: D initialised data, B zero-initialised data; upper case is global.
set(names marks sum average)
set(kinds D B B)
foreach(name kind IN ZIP_LISTS names kinds)
  if(NOT symbols MATCHES "(^|\n)[0-9A-Fa-f]+ ([A-Za-z]) ${name}(\n|$)")
    string(APPEND faults "\n${name}: not defined")
  elseif(NOT CMAKE_MATCH_2 STREQUAL kind)
    string(APPEND faults "\n${name}: kind ${CMAKE_MATCH_2}, expected ${kind}")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "symbols of ${PROGRAM}:${faults}")
endif()
