# SPDX-License-Identifier: MIT
# Fails unless a release of SOURCE_DIR refuses, naming it, each variable of
# the environment below that CMake (cmake-env-variables(7)) or the install
# would read, and that no release preset sets, exported in turn: configured
# in WORKDIR, and, for the install's, packaged there. Those that the
# presets set, and the compilers' own, which a release clears, change
# nothing: the reproducible check varies them. A g++ first in PATH that no Debian package owns, a wrapper
# that adds its own options, stops the release too.
#
#   cmake -DSOURCE_DIR=... -DGENERATOR=... -DCXX=... -DWORKDIR=... -P check_environment.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/wrapper")
set(refused CMAKE_TOOLCHAIN_FILE=/dev/null CMAKE_CXX_COMPILER_LAUNCHER=env
  CMAKE_CXX_LINKER_LAUNCHER=env CMAKE_PREFIX_PATH=/opt CMAKE_PROGRAM_PATH=/opt
  CMAKE_INCLUDE_PATH=/opt CMAKE_LIBRARY_PATH=/opt CMAKE_FRAMEWORK_PATH=/opt
  CMAKE_APPBUNDLE_PATH=/opt Git_ROOT=/opt GIT_ROOT=/opt CMAKE_INSTALL_MODE=ABS_SYMLINK)

# Runs command in WORKDIR with the environment's setting, and notes a fault
# unless it fails saying said.
function(refused setting said)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "${setting}" ${ARGN}
    WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(status STREQUAL "0" OR NOT out MATCHES "${said}")
    fault("${setting}: ${ARGN} ended ${status}, not refusing with '${said}':\n${out}")
    set(faults "${faults}" PARENT_SCOPE)
  endif()
endfunction()

set(release -G "${GENERATOR}" -DMARKS_RELEASE=ON -DBUILD_TESTING=OFF
  "-DMARKS_RELEASE_DIR=${WORKDIR}/release")
foreach(setting IN LISTS refused)
  string(REGEX REPLACE "=.*" "" variable "${setting}")
  refused("${setting}" "cannot build a release: the environment sets ${variable}"
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORKDIR}/${variable}" ${release})
endforeach()

# The install's, set only when packing, stop the package step.
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORKDIR}/packed" ${release}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "a release did not configure (${status}):\n${out}")
endif()
refused(CMAKE_INSTALL_MODE=ABS_SYMLINK "cannot package: the environment sets CMAKE_INSTALL_MODE"
  "${CMAKE_CPACK_COMMAND}" --config "${WORKDIR}/packed/CPackConfig.cmake" -B "${WORKDIR}/packed/packages")

# A wrapper g++ first in PATH.
file(WRITE "${WORKDIR}/wrapper/g++" "#!/bin/sh\nexec '${CXX}' -fno-inline \"$@\"\n")
file(CHMOD "${WORKDIR}/wrapper/g++" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
refused("PATH=${WORKDIR}/wrapper:$ENV{PATH}" "wrapper/g\\+\\+ \\(CMAKE_CXX_COMPILER\\), which no Debian package owns"
  "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORKDIR}/wrapped" ${release} -DCMAKE_CXX_COMPILER=g++)

report_faults("a release in an environment of its own")
