# SPDX-License-Identifier: MIT
# Runs VERSION_INFO, behind LAUNCHER, on FILE, and fails unless what Windows
# reports of FILE's version resource is the project's: VERSION and
# DESCRIPTION, the product name marks and FILE's own name.
#
#   cmake -DLAUNCHER=... -DVERSION_INFO=... -DFILE=... -DVERSION=...
#         -DDESCRIPTION=... -DTIMEOUT=... -P check_version.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# Windows numbers a version in four parts; the project gives three.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "not a version of three numbers: ${VERSION}")
endif()
set(numbers "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")
get_filename_component(name "${FILE}" NAME)
get_filename_component(folder "${FILE}" DIRECTORY)
set(expected "\
file version: ${numbers}
product version: ${numbers}
FileDescription: ${DESCRIPTION}
FileVersion: ${VERSION}
OriginalFilename: ${name}
ProductName: marks
ProductVersion: ${VERSION}
")

# By a name relative to its folder: Windows has no use for a Unix path.
set(words ${LAUNCHER} "${VERSION_INFO}" "${name}")
run_program(run words "${folder}")
if(NOT run_status STREQUAL "0" OR NOT run_output STREQUAL expected)
  message(FATAL_ERROR "the version resource of ${FILE} (status ${run_status}):\n"
                      "${run_output}${run_errors}\nexpected:\n${expected}${run_wine}")
endif()
