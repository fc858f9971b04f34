# SPDX-License-Identifier: MIT
# Starts a program for the checks that run one; included by them.
#
# run_program(out words workdir [logs]) runs the command whose words the
# list variable called words holds, each passed as it stands, empty ones too, in
# workdir, for at most TIMEOUT seconds. It sets out_status, out_output and
# out_errors; with logs, a path and name prefix, the output goes through the
# files logs.out and logs.err rather than pipes, which a process it leaves
# behind could hold open.
#
# Under Wine (WINEPREFIX is set, as for every test of a Windows build),
# Wine's own lines are taken out of out_errors, and where the command
# fails, out_wine tells what Wine said in that run. Where Wine reports the
# program's own fault (an unhandled exception, the debugger it starts for
# one), the program crashed: out_wine says so in Wine's words, and nothing
# runs again. Where Wine itself failed, by a line of its own that says so
# (before the program runs, or as Wine's process ends) or by its Linux
# process being killed, the command runs once more: the check's output says
# so, the second run's result stands, and out_wine tells both runs.
#
# Where ENVIRONMENT is set, the command runs in the environment of that name
# (command_lines.cmake), its first word found through the path first.
#
# Where UNPACKED is set, as a package or install check sets it, the program
# must be a file under that folder, as the package or install gave it; the
# check says so.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/command_lines.cmake")

if(NOT TIMEOUT)
  message(FATAL_ERROR "run_program.cmake: TIMEOUT is not set")
endif()
if(DEFINED UNPACKED)
  string(FIND "${PROGRAM}" "${UNPACKED}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} is not a file of ${UNPACKED}, where the package or install is")
  endif()
  message(STATUS "runs ${PROGRAM}, from ${UNPACKED} alone")
endif()

# Wine's own lines, in each form it prints them: its debug channels', after
# a thread's prefix, a process's and a thread's (+pid), or none before the
# first thread exists; its loader's and preloader's; its server
# connection's; and the Linux dynamic loader's, which can fail as Wine
# exits. Of them, the exception handler's, the unhandled exception's (which
# starts the debugger) and a call to a function that Wine lacks report the
# program's own failure; all others but the warnings and traces say that
# Wine failed.
set(wine_crash "([0-9a-f]+:)*err:seh:|wine: Unhandled |wine: Call from ")
set(wine_failure "([0-9a-f]+:)*err:|wine: |wine client error|preloader: |Inconsistency detected by ld\\.so|ERROR: ld\\.so")
set(wine_line "${wine_failure}|([0-9a-f]+:)*(warn|fixme|trace):")

function(run_program out words_variable workdir)
  # A copy first: the caller's list may have the name of a variable here.
  set(words "${${words_variable}}")
  set(logs "${ARGV3}")
  # Bracket arguments pass empty strings and arbitrary bytes through as they
  # are; a plain list expansion would drop the empty ones.
  set(command "")
  set(started "${words}")
  set(prefix "")
  if(ENVIRONMENT)
    environment("${ENVIRONMENT}" prefix)
  endif()
  if(prefix)
    list(POP_FRONT started first)
    unset(first_path)
    find_program(first_path "${first}" NO_CACHE REQUIRED)
    list(PREPEND started ${prefix} "${first_path}")
  endif()
  foreach(word IN LISTS started)
    string(APPEND command " [==[${word}]==]")
  endforeach()
  set(streams "OUTPUT_VARIABLE output ERROR_VARIABLE errors")
  if(logs)
    set(streams "OUTPUT_FILE [==[${logs}.out]==] ERROR_FILE [==[${logs}.err]==]")
  endif()
  set(run "
    execute_process(COMMAND ${command}
      WORKING_DIRECTORY [==[${workdir}]==]
      TIMEOUT \${timeout}
      RESULT_VARIABLE status
      ${streams})")
  set(timeout ${TIMEOUT})
  cmake_language(EVAL CODE "${run}")
  if(logs)
    file(READ "${logs}.out" output)
    file(READ "${logs}.err" errors)
  endif()
  set(killed FALSE)
  if(status MATCHES "timeout")
    set(status "none: it did not end within ${TIMEOUT} s and was killed")
  elseif(NOT status MATCHES "^[0-9]+$")
    set(killed TRUE)
  endif()
  # A Windows console stream in text mode ends its lines with CR LF.
  string(REPLACE "\r\n" "\n" output "${output}")
  string(REPLACE "\r\n" "\n" errors "${errors}")
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_output "${output}" PARENT_SCOPE)
  set(${out}_wine "" PARENT_SCOPE)
  if(NOT DEFINED ENV{WINEPREFIX})
    set(${out}_errors "${errors}" PARENT_SCOPE)
    return()
  endif()

  # Each line of Wine's own out of the program's, a leading line break
  # making the first line one like the rest.
  set(errors "\n${errors}")
  string(REGEX MATCHALL "\n(${wine_crash})[^\n]*" crashed "${errors}")
  string(REGEX MATCHALL "\n(${wine_failure})[^\n]*" failed "${errors}")
  string(REGEX MATCHALL "\n(${wine_line})[^\n]*" said "${errors}")
  string(REGEX REPLACE "\n(${wine_line})[^\n]*" "" errors "${errors}")
  string(REGEX REPLACE "^\n" "" errors "${errors}")
  list(JOIN crashed "" crashed)
  list(JOIN failed "" failed)
  list(JOIN said "" said)
  set(${out}_errors "${errors}" PARENT_SCOPE)
  if(status STREQUAL "0")
    return()
  endif()
  # What it said, or its end: a spinning program can fill pages before it.
  string(LENGTH "${said}" length)
  if(length GREATER 4000)
    math(EXPR from "${length} - 4000")
    string(SUBSTRING "${said}" ${from} -1 said)
    set(said "\n[...]${said}")
  endif()
  if(said STREQUAL "")
    set(wine "\nUnder WINEDEBUG=$ENV{WINEDEBUG}, Wine said nothing of its own.")
  else()
    set(wine "\nUnder WINEDEBUG=$ENV{WINEDEBUG}, Wine said:${said}")
  endif()
  if(killed)
    string(APPEND wine "\nWine's own process ended by a signal: ${status}.")
  endif()
  if(crashed)
    set(${out}_wine "\nThe program crashed (status ${status}), as Wine says:${crashed}${wine}"
      PARENT_SCOPE)
    return()
  endif()
  if(NOT (failed OR killed) OR ARGV4 STREQUAL "again")
    set(${out}_wine "${wine}" PARENT_SCOPE)
    return()
  endif()
  # Wine itself failed: once more, and the first run told.
  set(first "Wine said:${failed}")
  if(killed)
    set(first "Wine's own process ended by a signal.")
  endif()
  message(STATUS "Wine failed on its own (status ${status}), so the program runs once more. "
                 "${first}")
  run_program(again words "${workdir}" "${logs}" again)
  set(${out}_status "${again_status}" PARENT_SCOPE)
  set(${out}_output "${again_output}" PARENT_SCOPE)
  set(${out}_errors "${again_errors}" PARENT_SCOPE)
  set(${out}_wine "\nThe first run ended with status ${status}, and Wine failed on its own, \
so the program ran once more.${wine}\nThe second run ended with status \
${again_status}.${again_wine}" PARENT_SCOPE)
endfunction()
