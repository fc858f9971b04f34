# SPDX-License-Identifier: MIT
# Starts a program for the checks that run one; included by them.
#
# run_program(out words workdir [logs]) runs the command whose words the
# list variable called words holds, each passed as it stands, empty ones too, in
# workdir, for at most TIMEOUT seconds. It sets out_status, out_output and
# out_errors; with logs, a path and name prefix, the output goes through the
# files logs.out and logs.err rather than pipes, which a process it leaves
# behind could hold open. Under Wine, whose error and warning channels the
# suite keeps on (WINEDEBUG), Wine's own lines are taken out of out_errors,
# and where the command fails, out_wine tells what Wine said in that run;
# where Wine reported errors of its own then, the command runs once more,
# and out_wine says so and what the first run gave; the second run's result
# stands.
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

  # Wine's lines are "<thread>:<class>:<channel>:<text>"; the rest is the
  # program's.
  list(GET words 0 first)
  get_filename_component(first "${first}" NAME)
  set(said "")
  set(failed "")
  if(first MATCHES "^wine")
    string(REGEX MATCHALL "(^|\n)[0-9a-f]+:(err|warn|fixme|trace):[^\n]*" said "${errors}")
    string(REGEX REPLACE "(^|\n)[0-9a-f]+:(err|warn|fixme|trace):[^\n]*" "" errors "${errors}")
    string(REGEX REPLACE "^\n" "" errors "${errors}")
    set(failed "${said}")
    list(FILTER failed INCLUDE REGEX ":err:")
    list(FILTER said EXCLUDE REGEX ":err:")
    list(JOIN failed "" failed)
    list(JOIN said "" said)
  endif()
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_output "${output}" PARENT_SCOPE)
  set(${out}_errors "${errors}" PARENT_SCOPE)
  set(${out}_wine "" PARENT_SCOPE)
  if(status STREQUAL "0" OR NOT first MATCHES "^wine")
    return()
  endif()
  # Its errors, then the end of its warnings, which tells why: a spinning
  # program can fill pages before it.
  foreach(part IN ITEMS failed said)
    string(LENGTH "${${part}}" length)
    if(length GREATER 4000)
      math(EXPR from "${length} - 4000")
      string(SUBSTRING "${${part}}" ${from} -1 ${part})
      set(${part} "\n[...]${${part}}")
    endif()
  endforeach()
  if(failed STREQUAL "" AND said STREQUAL "")
    set(${out}_wine "\nUnder WINEDEBUG=$ENV{WINEDEBUG}, Wine said nothing of its own." PARENT_SCOPE)
    return()
  endif()
  set(wine "\nUnder WINEDEBUG=$ENV{WINEDEBUG}, Wine reported these errors:${failed}\nand warned:${said}")
  if(failed STREQUAL "" OR status MATCHES "did not end" OR ARGV4 STREQUAL "again")
    set(${out}_wine "${wine}" PARENT_SCOPE)
    return()
  endif()
  # Wine itself failed: once more, and the first run told.
  run_program(again words "${workdir}" "${logs}" again)
  set(${out}_status "${again_status}" PARENT_SCOPE)
  set(${out}_output "${again_output}" PARENT_SCOPE)
  set(${out}_errors "${again_errors}" PARENT_SCOPE)
  set(${out}_wine "\nThe first run ended with status ${status}, and Wine reported \
errors of its own; this is the second.${wine}${again_wine}" PARENT_SCOPE)
  message(STATUS "run once more, for Wine reported errors of its own:${failed}")
endfunction()
