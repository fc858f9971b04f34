# SPDX-License-Identifier: MIT
# What a preset promises of its build, so that a workflow tests what its
# name says; a plain build promises nothing.

set(MARKS_EXPECT_SYSTEM "" CACHE STRING
  "Fail to configure unless the build targets this system (Linux, Windows) on x86-64")
set(MARKS_EXPECT_COMPILER "" CACHE STRING
  "Fail to configure unless the compiler is this one (GNU, Clang)")
set(MARKS_EXPECT_OPTIMISED "" CACHE STRING
  "Check that the shipped program was compiled with optimisation (test marks.optimised): ON for any level, or the one level, -O2 say")
option(MARKS_EXPECT_PDB "Fail to configure unless the linker writes marks.pdb" OFF)
option(MARKS_EXPECT_CET_COMPAT
  "Fail to configure unless the linker marks Windows images compatible with CET shadow stacks" OFF)
set(MARKS_EXPECT_INSTRUMENTED "" CACHE STRING
  "Fail to configure unless a sanitizer or coverage runtime is built in; its skips are then declared, and each sanitizer named (address, undefined) must stop a known fault")
option(MARKS_EXPECT_WARNINGS_AS_ERRORS
  "Check that a known warning fails the build (test warnings.error)" OFF)

set(built_for "${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}, ${CMAKE_SIZEOF_VOID_P}-byte pointers")
if(MARKS_EXPECT_SYSTEM AND NOT (CMAKE_SYSTEM_NAME STREQUAL MARKS_EXPECT_SYSTEM
    AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(AMD64|x86_64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8))
  message(FATAL_ERROR "this build promises 64-bit ${MARKS_EXPECT_SYSTEM} on "
                      "x86-64 (MARKS_EXPECT_SYSTEM) but targets ${built_for}: "
                      "is its toolchain file missing?")
endif()
if(MARKS_EXPECT_COMPILER AND NOT CMAKE_CXX_COMPILER_ID STREQUAL MARKS_EXPECT_COMPILER)
  message(FATAL_ERROR "this build promises the ${MARKS_EXPECT_COMPILER} compiler "
                      "(MARKS_EXPECT_COMPILER) but compiles with "
                      "${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER})")
endif()

# What the linker's probes found (CMakeLists.txt, cmake/debug_info.cmake).
foreach(promise IN ITEMS "CET_COMPAT|CET_COMPAT|its images are marked compatible with CET shadow stacks"
    "PDB|WRITES_PDB|the linker writes marks.pdb")
  string(REPLACE "|" ";" promise "${promise}")
  list(POP_FRONT promise name found what)
  if(MARKS_EXPECT_${name} AND NOT MARKS_LINKER_${found})
    message(FATAL_ERROR "this build promises that ${what} (MARKS_EXPECT_${name}), "
                        "but the probe MARKS_LINKER_${found} failed: is the linker lld?")
  endif()
endforeach()

# What each preset promises of its build, as CONTRIBUTING says, stated here
# apart from its flags and its MARKS_EXPECT_* settings: a trip each
# (tests/CMakeLists.txt), which fails where the preset's flags stop keeping
# it. MARKS_PRESET, which the base preset sets, names the preset.
set(promised_sanitize sanitizer.address sanitizer.undefined)
set(promised_lto optimised.link_time)
set(promised_analyse analysers.clang-tidy analysers.cppcheck analysers.format)
foreach(preset IN ITEMS dev-gcc dev-clang windows release-windows)
  set(promised_${preset} warnings.error)
endforeach()
set(promised "${promised_${MARKS_PRESET}}")
