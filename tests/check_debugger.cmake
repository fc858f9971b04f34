# SPDX-License-Identifier: MIT
# Runs PROGRAM under the platform's debugger, stops it as the process ends
# and prints the results by name, as a person would. Fails unless the
# debugger shows SUM, AVERAGE and MARKS ("12, 32, 45, 13, 19", say).
#
# DEBUGGER is gdb (or its path), which reads the names from the program and
# their types from its debug information; or winedbg, run behind LAUNCHER
# (Wine), which reads both from the PDB beside the program and without it
# knows none of the names, and stops in EXIT_FUNCTION, where the process
# ends (set with the debugger in tests/CMakeLists.txt).
#
#   cmake -DDEBUGGER=gdb|winedbg [-DLAUNCHER=... -DEXIT_FUNCTION=...] -DPROGRAM=... [-DUNPACKED=...]
#         -DSUM=... -DAVERAGE=... -DMARKS=... -DWORKDIR=... -DTIMEOUT=...
#         -P check_debugger.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# An empty working directory, where gdb must find what it reads beside the
# program, not here.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

get_filename_component(kind "${DEBUGGER}" NAME)
if(kind STREQUAL "winedbg")
  file(WRITE "${WORKDIR}/commands" "break ${EXIT_FUNCTION}
cont
print /d sum
print average
print /d marks
kill
quit
")
  # From the program's folder, as README.md runs it, and by relative names:
  # Wine's narrow command line cannot carry every letter of a folder's.
  get_filename_component(folder "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  file(RELATIVE_PATH commands "${folder}" "${WORKDIR}/commands")
  set(command ${LAUNCHER} winedbg --file "${commands}" "${name}")
  set(run_folder "${folder}")
  string(REGEX REPLACE "^.*!" "" function "${EXIT_FUNCTION}")
  set(stop "Stopped on breakpoint 1 at [^\n]* ${function}")
  set(shown "\n${SUM}\n${AVERAGE}\\.0+\n{${MARKS}}\n")
elseif(kind STREQUAL "gdb")
  set(prints "print sum" "print average" "print marks")
  set(command "${DEBUGGER}" -q -batch -nx -ex "catch syscall exit_group" -ex run)
  foreach(print IN LISTS prints)
    list(APPEND command -ex "${print}")
  endforeach()
  list(APPEND command "${PROGRAM}")
  set(stop "Catchpoint 1 \\(call to syscall exit_group\\)")
  set(shown "\n\\$1 = ${SUM}\n\\$2 = ${AVERAGE}\n\\$3 = {${MARKS}}\n")
else()
  message(FATAL_ERROR "no debugger called '${DEBUGGER}'")
endif()

# Into files, not pipes: the console host that Wine starts for the
# debugged program outlives it, and would hold a pipe open for seconds.
if(NOT run_folder)
  set(run_folder "${WORKDIR}")
endif()
run_program(run command "${run_folder}" "${WORKDIR}/said")
set(said "${run_output}")

if(NOT run_status STREQUAL "0")
  fault("${DEBUGGER} exited with ${run_status}")
endif()
if(NOT said MATCHES "${stop}")
  fault("did not stop as the process ended")
endif()
# What the three print commands show, in order, each on a line of its own.
if(NOT said MATCHES "${shown}")
  fault("did not show sum ${SUM}, average ${AVERAGE} and marks ${MARKS}, "
    "as tests/results.cmake states them")
endif()

report_faults("${DEBUGGER} on ${PROGRAM}"
  "\nIt said:\n${said}\nOn stderr:\n${run_errors}${run_wine}")
