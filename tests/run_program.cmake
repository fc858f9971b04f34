# SPDX-License-Identifier: MIT
# Starts a program for the checks that run one; included by them.
#
# run_program(out words workdir [logs]) runs the command whose words the
# list variable called words holds, each passed as it stands, empty ones too, in
# workdir, for at most TIMEOUT seconds. It sets out_status, out_output and
# out_errors; with logs, a path and name prefix, the output goes through the
# files logs.out and logs.err rather than pipes, which a process it leaves
# behind could hold open. When a command run under Wine fails, it runs once
# more with Wine's error and warning channels on, and out_wine tells what
# Wine said then; the first run's result stands.
#
# Where UNPACKED is set, as a package or install check sets it, the program
# must be a file under that folder, as the package or install gave it; the
# check says so.

cmake_minimum_required(VERSION 3.25)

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

function(run_program out words_variable workdir)
  # A copy first: the caller's list may have the name of a variable here.
  set(words "${${words_variable}}")
  set(logs "${ARGV3}")
  # Bracket arguments pass empty strings and arbitrary bytes through as they
  # are; a plain list expansion would drop the empty ones.
  set(command "")
  foreach(word IN LISTS words)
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
  if(status MATCHES "timeout")
    set(status "none: it did not end within ${TIMEOUT} s and was killed")
  endif()
  # A Windows console stream in text mode ends its lines with CR LF.
  string(REPLACE "\r\n" "\n" output "${output}")
  string(REPLACE "\r\n" "\n" errors "${errors}")
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_output "${output}" PARENT_SCOPE)
  set(${out}_errors "${errors}" PARENT_SCOPE)
  set(${out}_wine "" PARENT_SCOPE)

  list(GET words 0 first)
  get_filename_component(first "${first}" NAME)
  if(status STREQUAL "0" OR NOT first MATCHES "^wine")
    return()
  endif()
  set(first_status "${status}")
  set(ENV{WINEDEBUG} "err+all,warn+all")
  # A program that hung would hang again: enough time to hear Wine start it.
  if(first_status MATCHES "did not end")
    set(timeout 10)
  endif()
  cmake_language(EVAL CODE "${run}")
  if(logs)
    file(READ "${logs}.err" errors)
  endif()
  if(status MATCHES "timeout")
    set(status "none: it was killed after ${timeout} s")
  endif()
  # The end tells why; a spinning program can fill pages before it.
  string(LENGTH "${errors}" length)
  if(length GREATER 8000)
    math(EXPR from "${length} - 8000")
    string(SUBSTRING "${errors}" ${from} -1 errors)
    set(errors "[...]${errors}")
  endif()
  set(${out}_wine "\nRun once more with WINEDEBUG=$ENV{WINEDEBUG}, it ended \
with status ${status}, and Wine said on stderr:\n${errors}" PARENT_SCOPE)
endfunction()
