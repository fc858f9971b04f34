# SPDX-License-Identifier: MIT
# Configures and builds the project once more in WORKDIR, a folder of another
# name and depth, with the same GENERATOR, TOOLCHAIN, CONFIG and FLAGS (a
# list of -D cache definitions) and without the tests, and fails unless the
# program and its PDB there, by the names in FILES (a list), have the bytes
# of those the suite built, in BUILT (the same names).
#
#   cmake -DSOURCE_DIR=... -DGENERATOR=... [-DTOOLCHAIN=...] -DCONFIG=...
#         -DFLAGS=... -DBUILT=... -DFILES=... -DWORKDIR=... -P check_rebuild.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
set(folder "${WORKDIR}/another/folder")
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain "--toolchain=${TOOLCHAIN}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${folder}" -G "${GENERATOR}"
    ${toolchain} "-DCMAKE_BUILD_TYPE=${CONFIG}" -DBUILD_TESTING=OFF ${FLAGS}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(status STREQUAL "0")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${folder}" --config "${CONFIG}" --target marks
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the rebuild in ${folder} failed (${status}):\n${log}")
endif()

foreach(built file IN ZIP_LISTS BUILT FILES)
  set(rebuilt "${folder}/${file}")
  file(SHA256 "${built}" first)
  set(second "(none)")
  if(EXISTS "${rebuilt}")
    file(SHA256 "${rebuilt}" second)
  endif()
  if(NOT first STREQUAL second)
    fault("${file}: ${first} in the build, ${second} rebuilt in ${folder}")
  endif()
endforeach()
report_faults("a build in another folder gives other bytes")
