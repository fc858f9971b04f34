# Runs PROGRAM, behind LAUNCHER if one is given, under the command line CASE
# in a new empty WORKDIR. Fails unless it exits with status 0, writes nothing
# to stderr, leaves WORKDIR empty, and writes nothing to stdout or, where
# OUTPUT is given, exactly that one line.
#
#   cmake -DPROGRAM=... [-DLAUNCHER=...] -DCASE=... -DWORKDIR=... [-DOUTPUT=...]
#         -P check_run.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/command_lines.cmake")

command_line("${CASE}" arguments)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# Bracket arguments pass empty strings and arbitrary bytes through as they
# are; a plain list expansion would drop the empty ones.
set(command "")
foreach(word IN LISTS LAUNCHER ITEMS "${PROGRAM}")
  string(APPEND command " [==[${word}]==]")
endforeach()
foreach(word IN LISTS arguments)
  string(APPEND command " [==[${word}]==]")
endforeach()
cmake_language(EVAL CODE "
  execute_process(COMMAND ${command}
    WORKING_DIRECTORY [==[${WORKDIR}]==]
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)")

set(faults "")
if(NOT status STREQUAL "0")
  string(APPEND faults "\nexit status: ${status}, expected 0")
endif()
set(expected_output "")
if(DEFINED OUTPUT)
  set(expected_output "${OUTPUT}\n")
endif()
# A Windows console stream in text mode ends its lines with CR LF.
string(REPLACE "\r\n" "\n" output "${output}")
if(output STREQUAL "" AND NOT expected_output STREQUAL "")
  string(APPEND faults "\nwrote nothing to stdout; expected: ${OUTPUT}")
elseif(NOT output STREQUAL expected_output)
  string(APPEND faults "\nwrote to stdout:\n${output}")
  if(DEFINED OUTPUT)
    string(APPEND faults "\nexpected only: ${OUTPUT}")
  endif()
endif()
if(NOT errors STREQUAL "")
  string(APPEND faults "\nwrote to stderr:\n${errors}")
endif()
file(GLOB left LIST_DIRECTORIES true "${WORKDIR}/*")
if(left)
  list(JOIN left "\n  " left)
  string(APPEND faults "\nleft in its working directory:\n  ${left}")
endif()

if(faults)
  message(FATAL_ERROR "${PROGRAM} under the command line '${CASE}':${faults}")
endif()
