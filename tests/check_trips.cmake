# SPDX-License-Identifier: MIT
# Runs COMMAND (a list), a fixture of a preset's promise, in a new empty
# WORKDIR, and fails unless it fails on the known fault it is given: a
# status other than 0, and EXPECT, a regular expression, in what it says.
# With MISFORMAT, a source file, the command's last argument is a copy of it
# indented otherwise.
#
#   cmake -DCOMMAND=... -DEXPECT=... [-DMISFORMAT=...] -DWORKDIR=... -DTIMEOUT=...
#         -P check_trips.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
if(MISFORMAT)
  get_filename_component(name "${MISFORMAT}" NAME)
  file(READ "${MISFORMAT}" text)
  string(REPLACE "\n    " "\n  " text "${text}")
  file(WRITE "${WORKDIR}/${name}" "${text}")
  list(APPEND COMMAND "${WORKDIR}/${name}")
endif()
execute_process(COMMAND ${COMMAND} WORKING_DIRECTORY "${WORKDIR}" TIMEOUT ${TIMEOUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(status STREQUAL "0" OR NOT said MATCHES "${EXPECT}")
  fault("ended with status ${status}, not failing with '${EXPECT}':\n${said}")
endif()
list(JOIN COMMAND " " command)
report_faults("${command}, on its known fault")
