# SPDX-License-Identifier: MIT
# Fails unless RECORD, a release's build record, stands with its SHA-256
# beside it, names the commit that SOURCE_DIR is, as GIT reads its HEAD
# there (with -dirty for a change to a tracked file), or as a source
# archive's cmake/archival.txt says; and lists packages whose versions
# COMPARE (the README's command) finds installed here; and unless COMPARE,
# given a copy in WORKDIR with one version changed, names that package.
#
#   cmake -DRECORD=... -DSOURCE_DIR=... -DGIT=... -DCOMPARE=... -DWORKDIR=...
#         -P check_record.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "no build record ${RECORD}: make the package first (cpack)")
endif()
get_filename_component(name "${RECORD}" NAME)
file(SHA256 "${RECORD}" hash)
set(checksum "")
if(EXISTS "${RECORD}.sha256")
  file(READ "${RECORD}.sha256" checksum)
endif()
if(NOT checksum STREQUAL "${hash}  ${name}\n")
  message(FATAL_ERROR "${name}.sha256 holds '${checksum}', not its SHA-256 ${hash}")
endif()
if(EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
    RESULT_VARIABLE status OUTPUT_VARIABLE COMMIT ERROR_VARIABLE errors
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" diff --quiet HEAD --
    RESULT_VARIABLE changed)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "git cannot read ${SOURCE_DIR}: ${errors}")
  endif()
  if(NOT changed STREQUAL "0")
    string(APPEND COMMIT "-dirty")
  endif()
else()
  file(READ "${SOURCE_DIR}/cmake/archival.txt" archival)
  string(REGEX MATCH "commit=([0-9a-f]+)" COMMIT "${archival}")
  set(COMMIT "${CMAKE_MATCH_1}")
endif()
file(READ "${RECORD}" text)
if(NOT text MATCHES "\nCommit: ${COMMIT}\n")
  message(FATAL_ERROR "${name} does not name the commit ${COMMIT}:\n${text}")
endif()

function(compare record out)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DRECORD=${record}" -P "${COMPARE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_said "${said}" PARENT_SCOPE)
endfunction()
compare("${RECORD}" same)
if(NOT same_status STREQUAL "0")
  message(FATAL_ERROR "this machine, which built it, differs from ${name}:\n${same_said}")
endif()

if(NOT text MATCHES "\nBuilt-Using:\n ([^ ]+) ([^\n]+)\n")
  message(FATAL_ERROR "${name} lists no packages:\n${text}")
endif()
set(package "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
string(REPLACE "\n ${package} ${version}\n" "\n ${package} ${version}.0\n" changed "${text}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(WRITE "${WORKDIR}/${name}" "${changed}")
compare("${WORKDIR}/${name}" other)
if(other_status STREQUAL "0" OR NOT other_said MATCHES "${package}: ")
  message(FATAL_ERROR "with ${package} at ${version}.0 in the record, ${COMPARE} said:\n${other_said}")
endif()
