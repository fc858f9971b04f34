# SPDX-License-Identifier: MIT
# Installs the build in BUILD_DIR, configuration CONFIG, into a new empty
# PREFIX, and fails unless PREFIX then holds exactly the files CONTENTS (a
# list of paths below it), and each of BUILT has the bytes of the file of its
# name there, in whichever folder.
#
#   cmake -DBUILD_DIR=... -DCONFIG=... -DPREFIX=... -DCONTENTS=... -DBUILT=...
#         -P check_install.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed (${status}):\n${said}")
endif()

glob_pattern("${PREFIX}" pattern)
file(GLOB_RECURSE held RELATIVE "${PREFIX}" "${pattern}/*")
list(SORT held)
list(SORT CONTENTS)
if(NOT held STREQUAL CONTENTS)
  fault("installed: ${held}\nexpected: ${CONTENTS}")
endif()
same_files("${BUILT}" "${PREFIX}" "${held}" installed)
report_faults("the install in ${PREFIX}")
