# SPDX-License-Identifier: MIT
# Fails unless the test presets of the configure preset CONFIGURE, together,
# run every test that its build, in build/CONFIGURE, registers: a filter
# that leaves a check out loses it unseen. Names the tests left out. A
# configure preset without test presets is an analyser's, built alone; one
# whose suite another build's workflow runs is held to that build's bytes.
#
#   cmake -DCONFIGURE=... -P .ci/tests_run.cmake

cmake_minimum_required(VERSION 3.25)

set(source "${CMAKE_CURRENT_LIST_DIR}/..")
file(READ "${source}/CMakePresets.json" presets)

# Sets out to the names of the tests that ctest lists with arguments.
function(tests_listed out)
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" ${ARGN} -N
    WORKING_DIRECTORY "${source}"
    RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "ctest ${ARGN} -N failed (${status}): ${errors}")
  endif()
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
  list(TRANSFORM tests REPLACE "^Test +#[0-9]+: " "")
  set(${out} "${tests}" PARENT_SCOPE)
endfunction()

string(JSON count LENGTH "${presets}" testPresets)
math(EXPR last "${count} - 1")
set(names "")
foreach(index RANGE ${last})
  string(JSON of ERROR_VARIABLE none GET "${presets}" testPresets ${index} configurePreset)
  if(of STREQUAL CONFIGURE)
    string(JSON name GET "${presets}" testPresets ${index} name)
    list(APPEND names "${name}")
  endif()
endforeach()
# The analysers' build (analyse) is built, not tested.
if(NOT names)
  return()
endif()
tests_listed(registered --test-dir "${source}/build/${CONFIGURE}")
foreach(name IN LISTS names)
  tests_listed(run --preset "${name}")
  list(REMOVE_ITEM registered ${run})
endforeach()

# A build whose suite another workflow runs, on the same bytes, names that
# workflow's build ("vendor": {"marks": {"suite": ...}}): its own test
# presets need run only the tests that the other build lacks, and its
# program and debug information must be the other build's, byte for byte.
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(suite "")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  if(name STREQUAL CONFIGURE)
    string(JSON suite ERROR_VARIABLE none GET "${presets}" configurePresets ${index}
      vendor marks suite)
  endif()
endforeach()
if(suite AND NOT suite MATCHES "NOTFOUND$")
  tests_listed(elsewhere --test-dir "${source}/build/${suite}")
  if(NOT elsewhere)
    message(FATAL_ERROR "${CONFIGURE}'s suite is ${suite}'s, and build/${suite} has none: "
                        "run the ${suite} workflow first")
  endif()
  list(REMOVE_ITEM registered ${elsewhere})
  set(compared "")
  foreach(file IN ITEMS marks marks.exe marks.pdb marks.debug)
    set(built "${source}/build/${CONFIGURE}/${file}")
    set(tested "${source}/build/${suite}/${file}")
    if(EXISTS "${built}" OR EXISTS "${tested}")
      list(APPEND compared "${file}")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${built}" "${tested}"
        RESULT_VARIABLE differ)
      if(NOT differ STREQUAL "0")
        message(FATAL_ERROR "build/${CONFIGURE}/${file} is not build/${suite}/${file}, "
                            "which the ${suite} workflow tested")
      endif()
    endif()
  endforeach()
  if(NOT compared)
    message(FATAL_ERROR "neither build/${CONFIGURE} nor build/${suite} holds the program")
  endif()
endif()

if(registered)
  list(JOIN registered "\n  " registered)
  message(FATAL_ERROR "no test preset of ${CONFIGURE} runs:\n  ${registered}")
endif()
