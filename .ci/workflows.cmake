# SPDX-License-Identifier: MIT
# Prints the name of each workflow preset that CMakePresets.json defines, a
# line each, in the order of the file: what .ci/run checks CMake's own list
# against. Fails, naming them, where a workflow leaves out a step of its
# build: a configure and a build step, and a test or package step for each
# test and package preset of its configure preset.
#
#   cmake -P .ci/workflows.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../tests/check.cmake")

file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json" presets)

# Sets out to the names of the presets of kind whose configure preset is
# configure.
function(presets_of kind configure out)
  set(names "")
  string(JSON count LENGTH "${presets}" ${kind}Presets)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON of ERROR_VARIABLE none GET "${presets}" ${kind}Presets ${index} configurePreset)
    if(of STREQUAL configure)
      string(JSON name GET "${presets}" ${kind}Presets ${index} name)
      list(APPEND names "${kind} ${name}")
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  string(JSON steps GET "${presets}" workflowPresets ${index} steps)
  string(JSON count_steps LENGTH "${steps}")
  math(EXPR last_step "${count_steps} - 1")
  set(taken "")
  foreach(step RANGE ${last_step})
    string(JSON type GET "${steps}" ${step} type)
    string(JSON preset GET "${steps}" ${step} name)
    list(APPEND taken "${type} ${preset}")
  endforeach()
  list(GET taken 0 first)
  string(REGEX REPLACE "^configure " "" configure "${first}")
  presets_of(build "${configure}" builds)
  presets_of(test "${configure}" tests)
  presets_of(package "${configure}" packages)
  foreach(step IN LISTS first builds tests packages)
    if(NOT step IN_LIST taken)
      fault("the workflow ${name} has no step '${step}'")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}")
endforeach()
report_faults("CMakePresets.json")
