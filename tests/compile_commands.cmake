# SPDX-License-Identifier: MIT
# Reads a build's compile_commands.json, for the checks that judge how a
# source was compiled; included by them. It knows the GCC-style options that
# g++ and clang take.
#
# compile_commands(out json source [config]) sets out to the commands that
# json (a compile_commands.json) holds for source, a list; with config, only
# those of that configuration, where a multi-configuration build lists one
# for each.
#
# optimisation_of(out command) sets out to the last optimisation option of
# command (-O2, -O0...), or "" for none, and out_ndebug to -DNDEBUG where
# command defines NDEBUG.

function(compile_commands out json source)
  set(config "${ARGV3}")
  if(NOT EXISTS "${json}")
    message(FATAL_ERROR "${json} is missing: configure with "
                        "CMAKE_EXPORT_COMPILE_COMMANDS=ON, by a Makefile or Ninja generator")
  endif()
  file(READ "${json}" text)
  string(JSON count LENGTH "${text}")
  math(EXPR last "${count} - 1")
  set(commands "")
  foreach(index RANGE ${last})
    string(JSON file GET "${text}" ${index} file)
    string(JSON command GET "${text}" ${index} command)
    if(file STREQUAL source AND (NOT config OR NOT command MATCHES "CMAKE_INTDIR="
        OR command MATCHES "CMAKE_INTDIR=\\\\\"${config}\\\\\""))
      list(APPEND commands "${command}")
    endif()
  endforeach()
  set(${out} "${commands}" PARENT_SCOPE)
endfunction()

function(optimisation_of out command)
  string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${command}")
  set(level "")
  if(levels)
    list(POP_BACK levels level)
    string(STRIP "${level}" level)
  endif()
  set(ndebug "")
  if(command MATCHES "(^| )(-DNDEBUG)( |$)")
    set(ndebug "${CMAKE_MATCH_2}")
  endif()
  set(${out} "${level}" PARENT_SCOPE)
  set(${out}_ndebug "${ndebug}" PARENT_SCOPE)
endfunction()
