# SPDX-License-Identifier: MIT
# Builds each of TARGETS (a list) in BUILD_DIR, for CONFIG, and fails unless
# each fails to link with the message in REASONS (a list, in the same
# order) that says what the MSVC-style start-up layer does not support.
#
#   cmake -DBUILD_DIR=... -DCONFIG=... -DTARGETS=... -DREASONS=... -P check_unsupported.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

foreach(target reason IN ZIP_LISTS TARGETS REASONS)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --config "${CONFIG}" --target "${target}"
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(status STREQUAL "0")
    fault("${target}: linked, though the layer does not support it")
  elseif(NOT log MATCHES "undefined symbol: ${reason}")
    fault("${target}: failed without saying '${reason}':\n${log}")
  endif()
endforeach()
report_faults("what the start-up layer does not support")
