# SPDX-License-Identifier: MIT
# Opens, or with -DCLOSE=ON closes, the Wine session that the Windows checks
# run in: the private prefix in WINEPREFIX, made on first use, and a server
# kept up between checks so that each run need not start Wine anew. Closing
# fails if Wine left anything in HOME, an empty folder of the build's own,
# or if a file or folder of the prefix was made or changed since it was
# opened. What Wine keeps there for itself it writes when it will: its
# registry files, which the server writes out, count for nothing, and
# whose writers marks.calls sees; its caches of setup files
# (drive_c/windows/inf/*.pnf) count only where one is new. The session's
# own logs aside.
#
#   cmake -DLAUNCHER=wine -DWINESERVER=... [-DCLOSE=ON] -P wine_session.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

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

# What the prefix holds: each folder and link, each cache of Wine's by its
# name, and each other file with its size and time.
set(listing "${prefix}.files")
function(list_prefix out)
  glob_pattern("${prefix}" pattern)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${prefix}" "${pattern}/*")
  set(lines "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([^/]*\\.reg|wineserver\\.log|wineboot\\.(out|err))$")
      continue()
    elseif(entry MATCHES "^drive_c/windows/inf/[^/]*\\.pnf$")
      list(APPEND lines "${entry} (a cache of setup files)")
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
  glob_pattern("${home}" pattern)
  file(GLOB left LIST_DIRECTORIES true "${pattern}/*" "${pattern}/.*")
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
set(boot_log "${prefix}/wineboot")
file(REMOVE "${server_log}" "${boot_log}.out" "${boot_log}.err")
execute_process(COMMAND "${WINESERVER}" --persistent=60
  OUTPUT_FILE "${server_log}" ERROR_FILE "${server_log}" RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  file(READ "${server_log}" said)
  message(FATAL_ERROR "wineserver did not start for ${prefix} (${status}):\n${said}")
endif()
set(words ${LAUNCHER} wineboot --init)
run_program(boot words "${prefix}" "${boot_log}")
if(NOT boot_status STREQUAL "0")
  message(FATAL_ERROR "Wine could not prepare ${prefix} (${boot_status}):\n"
                      "${boot_output}${boot_errors}${boot_wine}")
endif()
# wineboot's services go on writing for a while, longer under load: the
# listing is the one that a second's wait no longer changes.
list_prefix(opened)
foreach(attempt RANGE 30)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
  list_prefix(settled)
  if(settled STREQUAL opened)
    break()
  endif()
  set(opened "${settled}")
endforeach()
list(JOIN opened "\n" opened)
file(WRITE "${listing}" "${opened}\n")
