# SPDX-License-Identifier: MIT
# Prints the name of each workflow preset that CMakePresets.json defines, a
# line each, in the order of the file: what .ci/run checks CMake's own list
# against.
#
#   cmake -P .ci/workflows.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}")
endforeach()
