# SPDX-License-Identifier: MIT
# Fails unless both releases rebuild bit for bit: REPROTEST builds a copy of
# the sources in SOURCE_DIR twice, the second time in another folder, at
# another time, under another umask, time zone, locale, home folder, PATH and
# environment (LIBRARY_PATH among it), with another number of CPUs, with the
# file system listing every folder in a shuffled order (disorderfs), with
# address-space randomisation changed, and compares the two packages of each
# release and their checksums. Where they differ, diffoscope says how. A
# variation this machine cannot make (no faketime; no disorderfs or
# /dev/fuse) is left out, with a message; the builder's user, the host name
# and the kernel are never varied.
#
#   cmake -DREPROTEST=... -DSOURCE_DIR=... -DWORKDIR=... -P check_reproducible.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# The sources as they stand, without the builds in them, and with the git
# folder, from which the package step takes the archives' time.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORKDIR}/source"
  REGEX "^${source_pattern}/(build|out|\\.cache)$" EXCLUDE)

set(variations "+all,-user_group,-domain_host,-kernel")
find_program(FAKETIME faketime)
if(NOT FAKETIME)
  message(STATUS "not varied: the time (faketime was not found)")
  string(APPEND variations ",-time")
endif()
find_program(DISORDERFS disorderfs)
if(NOT DISORDERFS)
  message(STATUS "not varied: the order of folder entries (disorderfs was not found)")
  string(APPEND variations ",-fileordering")
elseif(NOT EXISTS /dev/fuse)
  message(STATUS "not varied: the order of folder entries (no /dev/fuse for disorderfs)")
  string(APPEND variations ",-fileordering")
endif()

set(build "for release in release-linux release-windows; do \
cmake --preset $release -DBUILD_TESTING=OFF && \
cmake --build --preset $release && \
cpack --preset $release || exit 1; done")
set(artifacts "build/release-linux/marks-*.tar.gz build/release-linux/marks-*.tar.gz.sha256 \
build/release-windows/marks-*.zip build/release-windows/marks-*.zip.sha256")

execute_process(
  COMMAND "${REPROTEST}" --verbosity 1 "--store-dir=${WORKDIR}/store"
    "--variations=${variations}"
    "--vary=environment.variables+=LIBRARY_PATH=/lib\\w{8}"
    -c "${build}" "${WORKDIR}/source" "${artifacts}" -- null
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE said
  ERROR_VARIABLE said)
message(STATUS "reprotest varied: ${variations}, LIBRARY_PATH")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the releases do not rebuild bit for bit (reprotest: ${status}):\n${said}")
endif()
message(STATUS "${said}")
