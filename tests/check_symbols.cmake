# SPDX-License-Identifier: MIT
# Fails unless PROGRAM, as NM lists it, defines marks as a global in
# initialised data and sum and average as globals in zero-initialised data:
# on Linux in .bss; for Windows (SYSTEM) in .bss or in .data, into which the
# platform's linkers and lld merge it. That they start at zero is
# results_check's to check.
#
# In the MSVC ABI (MANGLING msvc) a variable's name is mangled with its type:
# the names sought are ?marks@@3PAHA, ?sum@@3HA and ?average@@3MA (int[5],
# int, float).
#
#   cmake -DNM=... -DPROGRAM=... -DSYSTEM=Linux|Windows [-DMANGLING=msvc]
#         -P check_symbols.cmake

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
if(MANGLING STREQUAL "msvc")
  set(names "\\?marks@@3PAHA" "\\?sum@@3HA" "\\?average@@3MA")
endif()
set(zero B)
if(SYSTEM STREQUAL "Windows")
  set(zero "B|D")
endif()
set(kinds D "${zero}" "${zero}")
foreach(name kind IN ZIP_LISTS names kinds)
  if(NOT symbols MATCHES "(^|\n)[0-9A-Fa-f]+ ([A-Za-z]) ${name}(\n|$)")
    string(APPEND faults "\n${name}: not defined")
  elseif(NOT CMAKE_MATCH_2 MATCHES "^(${kind})$")
    string(APPEND faults "\n${name}: kind ${CMAKE_MATCH_2}, expected ${kind}")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "symbols of ${PROGRAM}:${faults}")
endif()
