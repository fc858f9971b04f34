# Runs PROGRAM, behind LAUNCHER if one is given, under the command line CASE
# in a new empty WORKDIR. Fails unless it exits with status 0, writes nothing
# to stdout or stderr, and leaves WORKDIR empty.
#
#   cmake -DPROGRAM=... [-DLAUNCHER=...] -DCASE=... -DWORKDIR=... -P check_run.cmake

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
if(NOT output STREQUAL "")
  string(APPEND faults "\nwrote to stdout:\n${output}")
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
