# SPDX-License-Identifier: MIT
# Configures a parent project that takes marks in as a subdirectory and leaves
# its build type empty on purpose, for the target of TOOLCHAIN if one is
# given, with no flags from the environment. Fails unless the build type
# stays empty, in the cache and in what marks compiles with: no optimisation
# option and no NDEBUG, which every build type but Debug adds, in GCC's
# style (tests/compile_commands.cmake reads them).
#
#   cmake -DGENERATOR=... -DCXX=... [-DTOOLCHAIN=...] -DSOURCE_DIR=...
#         -DWORKDIR=... -P check_subproject.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/compile_commands.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain "--toolchain=${TOOLCHAIN}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
    "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/subproject"
    -B "${WORKDIR}" -G "${GENERATOR}" ${toolchain} "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DMARKS_SOURCE_DIR=${SOURCE_DIR}" -DCMAKE_BUILD_TYPE=
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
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

# A multi-configuration generator compiles each configuration its own way.
file(STRINGS "${WORKDIR}/CMakeCache.txt" multi_config REGEX "^CMAKE_CONFIGURATION_TYPES:")
if(multi_config)
  return()
endif()
compile_commands(commands "${WORKDIR}/compile_commands.json" "${SOURCE_DIR}/src/marks.cpp")
if(NOT commands)
  message(FATAL_ERROR "${WORKDIR}/compile_commands.json has no command for src/marks.cpp")
endif()
foreach(command IN LISTS commands)
  optimisation_of(level "${command}")
  if(level OR level_ndebug)
    message(FATAL_ERROR "marks compiles with ${level} ${level_ndebug} under the parent's "
                        "empty build type:\n${command}")
  endif()
endforeach()
