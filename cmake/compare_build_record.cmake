# SPDX-License-Identifier: MIT
# Compares this machine and these sources with a release's build record,
# before a rebuild, and fails naming every difference: a package that the
# record lists at another version, or that is not installed; and sources
# that are not the record's commit. Where the record's time is not the commit's,
# it says which SOURCE_DATE_EPOCH to export for the rebuild.
#
#   cmake -DRECORD=marks-<version>-<system>.buildinfo -P cmake/compare_build_record.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "no build record ${RECORD}")
endif()
file(STRINGS "${RECORD}" lines ENCODING UTF-8)
set(packages "")
set(field "")
set(commit "")
set(time "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9-]+):(.*)$")
    set(field "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" value)
    if(field STREQUAL "Commit")
      set(commit "${value}")
    elseif(field STREQUAL "Time")
      set(time "${value}")
    endif()
  elseif(field STREQUAL "Installed-Build-Depends" AND line MATCHES "^ ([^ ]+) \\(= ([^)]+)\\),?$")
    list(APPEND packages "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT packages)
  message(FATAL_ERROR "${RECORD} lists no packages")
endif()

set(differ "")
foreach(entry IN LISTS packages)
  string(REGEX MATCH "^([^=]+)=(.*)$" entry "${entry}")
  set(name "${CMAKE_MATCH_1}")
  set(recorded "${CMAKE_MATCH_2}")
  execute_process(COMMAND dpkg-query -W "-f=\${db:Status-Abbrev} \${Version}" "${name}"
    OUTPUT_VARIABLE here RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status STREQUAL "0" OR NOT here MATCHES "^ii +(.+)$")
    set(here "not installed")
  else()
    set(here "${CMAKE_MATCH_1}")
  endif()
  if(NOT here STREQUAL recorded)
    string(APPEND differ "\n  ${name}: ${recorded} in the record, ${here} here")
  endif()
endforeach()

# The sources beside this script: a checkout, or a source archive.
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/source_identity.cmake")
find_program(GIT git)
marks_source_identity("${source}" "${GIT}" "")
set(here_commit "${source_commit}${source_dirty}")
set(commit_time "${source_time}")
if(NOT here_commit STREQUAL commit)
  string(APPEND differ "\n  the sources in ${source} are the commit '${here_commit}', the record's "
    "is ${commit}: check it out (git checkout ${commit})")
endif()

list(LENGTH packages count)
if(differ)
  message(FATAL_ERROR "this machine or these sources differ from the build record ${RECORD}:${differ}")
endif()
message(STATUS "all ${count} packages of ${RECORD} are installed at its versions, "
               "and the sources are its commit")
if(NOT time STREQUAL commit_time)
  message(STATUS "the release's files have the time ${time}, not the commit's: "
                 "export SOURCE_DATE_EPOCH=${time} before rebuilding")
endif()
