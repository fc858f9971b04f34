# Opens, or with -DCLOSE=ON closes, the Wine session that the Windows checks
# run in: the private prefix in WINEPREFIX, made on first use, and a server
# kept up between checks so that each run need not start Wine anew.
#
#   cmake -DWINE=... -DWINESERVER=... [-DCLOSE=ON] -P wine_session.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ENV{WINEPREFIX})
  message(FATAL_ERROR "WINEPREFIX is not set: Wine would use the home folder")
endif()

if(CLOSE)
  execute_process(COMMAND "${WINESERVER}" --kill)
  return()
endif()

# The server and the services that wineboot starts outlive this script. With
# their output in a file rather than a pipe, nothing waits for them to end;
# the server ends a minute after its last client should the closing step
# never run.
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
set(log "$ENV{WINEPREFIX}/session.log")
execute_process(COMMAND "${WINESERVER}" --persistent=60
  OUTPUT_FILE "${log}" ERROR_FILE "${log}" RESULT_VARIABLE status)
if(status STREQUAL "0")
  execute_process(COMMAND ${WINE} wineboot --init
    OUTPUT_FILE "${log}" ERROR_FILE "${log}" RESULT_VARIABLE status)
endif()
if(NOT status STREQUAL "0")
  file(READ "${log}" said)
  message(FATAL_ERROR "Wine could not prepare $ENV{WINEPREFIX} (${status}):\n${said}")
endif()
