# SPDX-License-Identifier: MIT
# Opens, or with -DCLOSE=ON closes, the Wine session that the Windows checks
# run in: the private prefix in WINEPREFIX, made on first use, and a server
# kept up between checks so that each run need not start Wine anew. Closing
# fails if Wine left anything in HOME, an empty folder of the build's own,
# or if a file or folder of the prefix was made or changed since it was
# opened; the registry files aside, which the server rewrites, and whose
# writers marks.calls sees, and the session's own logs.
#
#   cmake -DLAUNCHER=wine -DWINESERVER=... [-DCLOSE=ON] -P wine_session.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

foreach(variable IN ITEMS WINEPREFIX HOME)
  if(NOT DEFINED ENV{${variable}})
    message(FATAL_ERROR "${variable} is not set: Wine would use the user's own")
  endif()
endforeach()
set(prefix "$ENV{WINEPREFIX}")
set(home "$ENV{HOME}")

# Both opening and closing stop the server: one still up for this prefix,
# after an interrupted run say, would keep a new one from starting.
if(EXISTS "${prefix}")
  execute_process(COMMAND "${WINESERVER}" --kill OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND "${WINESERVER}" --wait OUTPUT_QUIET ERROR_QUIET)
endif()

# What the prefix holds: each folder and link, and each file with its size
# and time.
set(listing "${prefix}.files")
function(list_prefix out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${prefix}" "${prefix}/*")
  set(lines "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([^/]*\\.reg|wineserver\\.log|wineboot\\.log)$")
      continue()
    elseif(IS_SYMLINK "${prefix}/${entry}")
      file(READ_SYMLINK "${prefix}/${entry}" target)
      list(APPEND lines "${entry} -> ${target}")
    elseif(IS_DIRECTORY "${prefix}/${entry}")
      list(APPEND lines "${entry}/")
    else()
      file(TIMESTAMP "${prefix}/${entry}" time "%s" UTC)
      file(SIZE "${prefix}/${entry}" size)
      list(APPEND lines "${entry} ${size} bytes, ${time}")
    endif()
  endforeach()
  list(SORT lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

if(CLOSE)
  set(faults "")
  file(GLOB left LIST_DIRECTORIES true "${home}/*" "${home}/.*")
  if(left)
    list(JOIN left "\n  " left)
    fault("Wine wrote into the home folder:\n  ${left}")
  endif()
  file(STRINGS "${listing}" opened ENCODING UTF-8)
  list_prefix(closed)
  list(REMOVE_ITEM closed ${opened})
  if(closed)
    list(JOIN closed "\n  " closed)
    fault("made or changed in ${prefix} since it was opened:\n  ${closed}")
  endif()
  report_faults("the Wine session")
  return()
endif()

# The server and the services that wineboot starts outlive this script. With
# their output in files rather than pipes, nothing waits for them to end; the
# server ends a minute after its last client should the closing step never
# run.
file(MAKE_DIRECTORY "${prefix}" "${home}")
set(server_log "${prefix}/wineserver.log")
set(boot_log "${prefix}/wineboot.log")
file(REMOVE "${server_log}" "${boot_log}")
execute_process(COMMAND "${WINESERVER}" --persistent=60
  OUTPUT_FILE "${server_log}" ERROR_FILE "${server_log}" RESULT_VARIABLE status)
if(status STREQUAL "0")
  execute_process(COMMAND ${LAUNCHER} wineboot --init
    OUTPUT_FILE "${boot_log}" ERROR_FILE "${boot_log}" RESULT_VARIABLE status)
endif()
if(NOT status STREQUAL "0")
  set(said "")
  foreach(log IN ITEMS "${server_log}" "${boot_log}")
    if(EXISTS "${log}")
      file(READ "${log}" text)
      string(APPEND said "\n${log}:\n${text}")
    endif()
  endforeach()
  message(FATAL_ERROR "Wine could not prepare ${prefix} (${status}):${said}")
endif()
list_prefix(opened)
list(JOIN opened "\n" opened)
file(WRITE "${listing}" "${opened}\n")
