# SPDX-License-Identifier: MIT
# Runs COMMAND (a list), a fixture of a preset's promise, in a new empty
# WORKDIR, and fails unless it fails on the known fault it is given: a
# status other than 0, and EXPECT, a regular expression, in what it says.
# An empty COMMAND is a promised tool that the build does not run, and
# fails. With MISFORMAT, a source file, the command's last argument is a
# copy of it indented otherwise. With BUILDS, a target, the build preset
# PRESET of SOURCE_DIR's CMakePresets.json builds it too, as its workflow
# runs it.
#
#   cmake [-DCOMMAND=...] -DEXPECT=... [-DMISFORMAT=...] [-DBUILDS=... -DPRESET=...]
#         -DWORKDIR=... -DTIMEOUT=... -P check_trips.cmake [-- command...]

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

# Or the arguments after --, where the last may hold a bracket that a list
# passed on as one -D value could not.
set(after OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(at RANGE 1 ${last})
  if(after)
    list(APPEND COMMAND "${CMAKE_ARGV${at}}")
  elseif(CMAKE_ARGV${at} STREQUAL "--")
    set(after ON)
  endif()
endforeach()
if(NOT COMMAND)
  fault("promised, and this build runs no tool for it: does its preset still set it?")
  report_faults("a preset's promise")
endif()
if(BUILDS AND PRESET)
  # The targets come as one name or a JSON array of names.
  include("${CMAKE_CURRENT_LIST_DIR}/presets.cmake")
  preset_names(names "${SOURCE_DIR}/CMakePresets.json" build)
  list(FIND names "${PRESET}" at)
  file(READ "${SOURCE_DIR}/CMakePresets.json" presets)
  string(JSON targets ERROR_VARIABLE none GET "${presets}" buildPresets ${at} targets)
  if(none OR NOT targets MATCHES "(^|\")${BUILDS}(\"|$)")
    fault("the build preset ${PRESET} does not build ${BUILDS}, and so its workflow never runs it")
  endif()
endif()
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
