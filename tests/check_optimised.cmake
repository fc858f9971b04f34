# SPDX-License-Identifier: MIT
# Fails unless the shipped program's own code was compiled with optimisation:
# with LEVEL ON, a last -O option other than -O0 and -Og; else the last of
# them is LEVEL (-O2, say). Where a Linux release's debug file
# records the compiler's options (DWARF's DW_AT_producer), they are read from
# DEBUG_FILE, the file that ships; elsewhere, from the build's own record of
# the command that compiled SOURCE in configuration CONFIG, COMMANDS
# (compile_commands.json).
#
# Where OBJDUMP is given, the code that ships is judged too, whatever the
# options or the source asked for: PROGRAM's main (tests/disassembly.cmake
# says how it is found) must hold no division, for an optimiser turns the
# division by five into a multiplication, and must keep nothing in its
# stack frame, where unoptimised code keeps its variables.
#
#   cmake -DREADELF=... -DDEBUG_FILE=... -DLEVEL=... -P check_optimised.cmake
#   cmake -DCOMMANDS=... -DSOURCE=... -DCONFIG=... -DLEVEL=... -P check_optimised.cmake
#   ... [-DOBJDUMP=... -DPROGRAM=... [-DPDBUTIL=... -DPDB=...]]

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/disassembly.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/compile_commands.cmake")

if(OBJDUMP)
  disassemble_main(code)
  set(unoptimised "")
  foreach(line IN LISTS code)
    if(line MATCHES "\t(i?div[a-z]*)[\t ]" OR (line MATCHES "\\((%rsp|%rbp)[,)]"
       AND NOT line MATCHES "\tlea[a-z]*[\t ]"))
      list(APPEND unoptimised "${line}")
    endif()
  endforeach()
  if(unoptimised)
    list(JOIN unoptimised "\n  " unoptimised)
    list(JOIN code "\n  " code)
    message(FATAL_ERROR "main in ${PROGRAM} is not optimised code:\n  "
                        "${unoptimised}\nof all of main:\n  ${code}")
  endif()
endif()

set(records "")
if(DEBUG_FILE)
  set(from "${DEBUG_FILE}")
  execute_process(COMMAND "${READELF}" --debug-dump=info "${DEBUG_FILE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE dump ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${READELF} failed on ${DEBUG_FILE}: ${errors}")
  endif()
  # The assembler's own units record no options: only the compiler's count.
  string(REGEX MATCHALL "DW_AT_producer[^\n]*: (GNU C\\+\\+|clang)[^\n]*" records "${dump}")
else()
  set(from "${COMMANDS}")
  compile_commands(records "${COMMANDS}" "${SOURCE}" "${CONFIG}")
endif()

if(NOT records)
  message(FATAL_ERROR "${from} records no compilation of the program's code")
endif()
foreach(record IN LISTS records)
  optimisation_of(level "${record}")
  if(level MATCHES "^(|-O0|-Og)$")
    if(level STREQUAL "")
      set(level "no -O option")
    endif()
    message(FATAL_ERROR "compiled without optimisation (${level}): "
                        "${from} records:\n${record}")
  endif()
  if(NOT LEVEL STREQUAL "ON" AND NOT level STREQUAL LEVEL)
    message(FATAL_ERROR "compiled with ${level}, not ${LEVEL}: "
                        "${from} records:\n${record}")
  endif()
  message(STATUS "${level}: ${record}")
endforeach()
