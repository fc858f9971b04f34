# SPDX-License-Identifier: MIT
# Fails unless RECORD, a release's build record, names the commit that
# SOURCE_DIR is, with -dirty for a change to a tracked file, as git or a
# source archive's cmake/archival.txt says (described_name); gives
# the version and target that its own name gives, the version as git
# describe names the commit and a target for TARGET_SYSTEM; gives the
# commit's time, or SOURCE_DATE_EPOCH's where the environment sets it, and
# names it only then; describes the archive beside it by its SHA-256 and
# size; says it was built on amd64; lists PACKAGES among those it was built
# with; and is found to match this machine by COMPARE (the README's
# command); and unless COMPARE, given a copy in WORKDIR with other
# versions, packages, files and commit, names each difference.
#
#   cmake -DRECORD=... -DSOURCE_DIR=... -DGIT=... -DCOMPARE=... -DPACKAGES=...
#         -DWORKDIR=... -P check_record.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "no build record ${RECORD}: make the package first (cpack)")
endif()
get_filename_component(name "${RECORD}" NAME)
# The sources' name, commit and time, as git describe gives them
# (described_name, check.cmake).
described_name(described_version)
set(COMMIT "${described_version_commit}")
file(READ "${RECORD}" text)
if(NOT text MATCHES "\nCommit: ${COMMIT}\n")
  message(FATAL_ERROR "${name} does not name the commit ${COMMIT}:\n${text}")
endif()

# Its name and target, as the record's own name gives them, and the name as
# git describe gives it. A target for the system the build is for.
string(REGEX MATCH "\nVersion: ([^\n]+)\n" version_line "${text}")
set(recorded_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nTarget: ([^\n]+)\n" target_line "${text}")
set(recorded_target "${CMAKE_MATCH_1}")
if(NOT name STREQUAL "marks-${recorded_version}-${recorded_target}.buildinfo")
  fault("records the version '${recorded_version}' and the target '${recorded_target}', "
    "which do not name it")
endif()
if(NOT (TARGET_SYSTEM STREQUAL "Windows" AND recorded_target MATCHES "^win64$")
   AND NOT (TARGET_SYSTEM STREQUAL "Linux" AND recorded_target MATCHES "^Linux-x86_64$"))
  fault("records the target '${recorded_target}', not one for ${TARGET_SYSTEM} on x86-64")
endif()
if(NOT recorded_version STREQUAL described_version)
  fault("records the version '${recorded_version}', where git describe gives '${described_version}'")
endif()

# The files' time, and whence: SOURCE_DATE_EPOCH where the environment sets
# it, and then named in the record; else the commit's.
string(REGEX MATCH "\nTime: ([0-9]+)\n" time_line "${text}")
set(recorded_time "${CMAKE_MATCH_1}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(expected_time "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT text MATCHES "\nEnvironment:\n SOURCE_DATE_EPOCH=\"$ENV{SOURCE_DATE_EPOCH}\"\n")
    fault("does not name SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}, which the environment sets")
  endif()
else()
  if(text MATCHES "SOURCE_DATE_EPOCH")
    fault("names SOURCE_DATE_EPOCH, which the environment does not set")
  endif()
  set(expected_time "${described_version_time}")
endif()
if(NOT recorded_time STREQUAL expected_time)
  fault("records the time '${recorded_time}', not '${expected_time}'")
endif()

# What it describes: the archive beside it, by SHA-256 and size; and what it
# was built on.
if(NOT text MATCHES "\nChecksums-Sha256:\n ([0-9a-f]+) ([0-9]+) ([^\n]+)\n")
  fault("no Checksums-Sha256 of the archive")
else()
  set(recorded "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  get_filename_component(folder "${RECORD}" DIRECTORY)
  set(archive "${folder}/${CMAKE_MATCH_3}")
  set(actual "(none)")
  if(EXISTS "${archive}")
    file(SHA256 "${archive}" actual)
    file(SIZE "${archive}" size)
    string(APPEND actual " ${size}")
  endif()
  if(NOT actual STREQUAL recorded)
    fault("records ${recorded} for ${archive}, which is ${actual}")
  endif()
endif()
if(NOT text MATCHES "\nBuild-Architecture: amd64\n")
  fault("does not say it was built on amd64")
endif()
# Packages it must list, whatever it finds: those the compiler runs on.
foreach(package IN LISTS PACKAGES)
  string(REGEX REPLACE "([+.])" "\\\\\\1" pattern "${package}")
  if(NOT text MATCHES "\n ${pattern} \\(= [^)]+\\),?\n")
    fault("does not list ${package}")
  endif()
endforeach()

function(compare record out)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DRECORD=${record}" -P "${COMPARE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_said "${said}" PARENT_SCOPE)
endfunction()
compare("${RECORD}" same)
if(NOT same_status STREQUAL "0")
  fault("this machine, which built it, differs from it:\n${same_said}")
endif()

# A copy with its last package at another version, a package that is not
# installed, and another commit: the command must name each.
string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)]+\\)" listed "${text}")
list(GET listed -1 last)
string(REGEX MATCH "\n ([^ ]+) \\(= ([^)]+)\\)" last "${last}")
set(package "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
string(REPLACE "\n ${package} (= ${version})" "\n ${package} (= ${version}.0),
 marks-not-a-package (= 1.0)" changed "${text}")
string(REGEX REPLACE "\nCommit: [^\n]+" "\nCommit: 0123456789abcdef0123456789abcdef01234567" changed "${changed}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(WRITE "${WORKDIR}/${name}" "${changed}")
compare("${WORKDIR}/${name}" other)
# CMake folds the lines of its error messages.
string(REGEX REPLACE "[ \t\r\n]+" " " other_said "${other_said}")
string(REGEX REPLACE "([+.])" "\\\\\\1" package "${package}")
string(REGEX REPLACE "([+.])" "\\\\\\1" version "${version}")
foreach(named IN ITEMS "${package}: ${version}\\.0 in the record" "marks-not-a-package: 1\\.0 in the record, not installed"
    "0123456789abcdef0123456789abcdef01234567")
  if(other_status STREQUAL "0" OR NOT other_said MATCHES "${named}")
    fault("for a changed record, ${COMPARE} does not say '${named}':\n${other_said}")
  endif()
endforeach()

report_faults("${name}")
