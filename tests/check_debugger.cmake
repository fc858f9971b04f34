# Runs PROGRAM under Wine's debugger, stops it as the process ends (at
# kernel32!ExitProcess) and prints the results by name, as a person would.
# Fails unless the debugger shows sum 121, average 24 and marks 12, 32, 45,
# 13, 19; without the PDB beside PROGRAM it knows none of the names.
#
#   cmake -DWINE=... -DPROGRAM=... -DWORKDIR=... -P check_debugger.cmake

cmake_minimum_required(VERSION 3.25)

# An empty working directory: the debugger must find the PDB beside the
# program, not here.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(WRITE "${WORKDIR}/commands" [[
break kernel32!ExitProcess
cont
print /d sum
print average
print /d marks
kill
quit
]])
# Into a file, not a pipe: the console host that Wine starts for the
# debugged program outlives it, and would hold a pipe open for seconds.
execute_process(COMMAND ${WINE} winedbg --file commands "${PROGRAM}"
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE status
  OUTPUT_FILE "${WORKDIR}/said"
  ERROR_FILE "${WORKDIR}/said")
file(READ "${WORKDIR}/said" said)
string(REPLACE "\r\n" "\n" said "${said}")

set(faults "")
if(NOT status STREQUAL "0")
  string(APPEND faults "\nwinedbg exited with ${status}")
endif()
if(NOT said MATCHES "Stopped on breakpoint 1 at [^\n]* ExitProcess")
  string(APPEND faults "\ndid not stop at ExitProcess")
endif()
# What the three print commands show, in order, each on a line of its own.
if(NOT said MATCHES "\n121\n24\\.0+\n{12, 32, 45, 13, 19}\n")
  string(APPEND faults "\ndid not show sum 121, average 24 and marks 12, 32, 45, 13, 19")
endif()

if(faults)
  message(FATAL_ERROR "winedbg on ${PROGRAM}:${faults}\nIt said:\n${said}")
endif()
