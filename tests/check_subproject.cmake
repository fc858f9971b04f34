# SPDX-License-Identifier: MIT
# Configures a parent project that takes marks in as a subdirectory and leaves
# its build type empty on purpose, for the target of TOOLCHAIN if one is
# given. Fails unless the build type stays empty.
#
#   cmake -DGENERATOR=... -DCXX=... [-DTOOLCHAIN=...] -DMARKS_SOURCE_DIR=...
#         -DWORKDIR=... -P check_subproject.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORKDIR}")
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain "--toolchain=${TOOLCHAIN}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/subproject"
    -B "${WORKDIR}" -G "${GENERATOR}" ${toolchain} "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DMARKS_SOURCE_DIR=${MARKS_SOURCE_DIR}" -DCMAKE_BUILD_TYPE=
  RESULT_VARIABLE status
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the parent project did not configure (${status}):\n${log}")
endif()

file(STRINGS "${WORKDIR}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
  message(FATAL_ERROR "the parent's empty build type became: ${build_type}")
endif()
