# SPDX-License-Identifier: MIT
# Checks PACKAGE as a user gets it, from the release's folder that holds it:
# which must hold nothing but the packages and records of VERSION_NAME
# (marks-<version>), and no SHA256SUMS yet, which CONTRIBUTING.md's last
# release line writes once the checks pass. Then, as UNPACKER, tar (tar -tvzf, tar -xzf) or unzip (unzip -Z, unzip), lists and
# unpacks it, into a new empty folder UNPACKED. Fails unless it holds one
# top folder named as PACKAGE is, and files alone; the PROGRAMS (a list of
# paths below it) with mode 0755 and the rest with 0644; each of the BUILT files (a list)
# with the same bytes as the file
# of its name in it; and a DOWNLOADS.md that names the release's package
# and top folder, RELEASE (marks-<version>-<system>), as this one is named,
# and no archive of another version, and whose item for it names in its first
# sentence every file it holds and no other; and the same of DOWNLOADS, the
# sources' DOWNLOADS.md.
#
#   cmake -DPACKAGE=... -DVERSION_NAME=... -DUNPACKER=... -DUNPACKED=...
#         -DPROGRAMS=... -DBUILT=... -DRELEASE=... -DDOWNLOADS=...
#         [-DOPTIMISED=...] [-DOBJDUMP=...]
#         -P check_package.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package ${PACKAGE}: make it first (cpack)")
endif()
get_filename_component(package_name "${PACKAGE}" NAME)
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${package_name}")
get_filename_component(release "${PACKAGE}" DIRECTORY)
glob_pattern("${release}" pattern)
file(GLOB held RELATIVE "${release}" "${pattern}/*")
foreach(file IN LISTS held)
  if(file MATCHES "^${VERSION_NAME}-[A-Za-z0-9]+(-x86_64)?\\.(tar\\.gz|zip|buildinfo)$")
    continue()
  elseif(file MATCHES "^SHA256SUMS(\\.asc)?$")
    fault("the release's folder ${release} holds ${file} before its checks have passed")
  else()
    fault("the release's folder ${release} holds ${file}, not a file of ${VERSION_NAME}")
  endif()
endforeach()

# Each entry as the tool lists it: its mode, and its path.
get_filename_component(unpacker "${UNPACKER}" NAME)
# Its time too, in UTC, which must be the record's Time where a record lies
# beside it; a zip keeps even seconds, an odd one rounded up.
set(record "${release}/${top}.buildinfo")
set(expected_time "")
if(EXISTS "${record}")
  file(STRINGS "${record}" recorded_time REGEX "^Time: [0-9]+$")
  string(REGEX REPLACE "^Time: " "" recorded_time "${recorded_time}")
  if(unpacker STREQUAL "unzip")
    math(EXPR recorded_time "(${recorded_time} + 1) / 2 * 2")
  endif()
  execute_process(COMMAND date -u -d "@${recorded_time}" "+%Y-%m-%d %H:%M:%S"
    OUTPUT_VARIABLE expected_time OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(unpacker STREQUAL "tar")
  set(list_command "${UNPACKER}" --full-time -tvzf "${PACKAGE}")
  set(unpack_command "${UNPACKER}" -xzf "${PACKAGE}" -C "${UNPACKED}")
  set(entry "^([-a-z]+) +[^ ]+ +[0-9]+ +([-0-9]+ [:0-9]+) +(.+)$")
elseif(unpacker STREQUAL "unzip")
  set(list_command "${UNPACKER}" -Z -T "${PACKAGE}")
  set(unpack_command "${UNPACKER}" -q "${PACKAGE}" -d "${UNPACKED}")
  set(entry "^([-a-z]+) +[.0-9]+ +[a-z]+ +[0-9]+ +[-a-zA-Z]+ +[a-zA-Z]+ +([0-9]+\\.[0-9]+) +(.+)$")
  string(REGEX REPLACE "^(....)-(..)-(..) (..):(..):(..)$" "\\1\\2\\3.\\4\\5\\6"
    expected_time "${expected_time}")
else()
  message(FATAL_ERROR "no unpacker called '${UNPACKER}'")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 ${list_command}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${list_command} failed (${status}): ${errors}")
endif()
set(held "")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
foreach(line IN LISTS lines)
  if(unpacker STREQUAL "unzip" AND NOT line MATCHES "^[-a-z]+ ")
    continue() # unzip's heading and summary
  endif()
  if(NOT line MATCHES "${entry}")
    fault("an entry not understood: ${line}")
    continue()
  endif()
  set(mode "${CMAKE_MATCH_1}")
  set(time "${CMAKE_MATCH_2}")
  set(path "${CMAKE_MATCH_3}")
  if(expected_time AND NOT time STREQUAL expected_time)
    fault("${path}: time ${time} UTC, where ${record} says ${expected_time}")
  endif()
  string(REGEX REPLACE "^${top}/" "" relative "${path}")
  if(relative STREQUAL path OR NOT mode MATCHES "^-")
    fault("an entry that is not a file under ${top}/: ${mode} ${path}")
    continue()
  endif()
  list(APPEND held "${relative}")
  set(expected_mode "-rw-r--r--")
  if(relative IN_LIST PROGRAMS)
    set(expected_mode "-rwxr-xr-x")
  endif()
  if(NOT mode STREQUAL expected_mode)
    fault("${path}: mode ${mode}, expected ${expected_mode}")
  endif()
endforeach()
list(SORT held)

file(REMOVE_RECURSE "${UNPACKED}")
file(MAKE_DIRECTORY "${UNPACKED}")
execute_process(COMMAND ${unpack_command}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${unpack_command} failed (${status}):\n${said}${faults}")
endif()
set(root "${UNPACKED}/${top}")

same_files("${BUILT}" "${root}" "${held}" "in the package")

# The DOWNLOADS.md in the package, and the one of the sources: each names this
# release's archive and folder, and an archive of no other version; and its
# item for the archive says what ships: the optimisation level that the
# build promises (OPTIMISED), and for Windows the oldest version that
# marks.exe's header allows, as OBJDUMP reads it.
set(figures "")
if(OPTIMISED)
  list(APPEND figures "`${OPTIMISED}`")
endif()
if(TARGET_SYSTEM STREQUAL "Windows")
  execute_process(COMMAND "${OBJDUMP}" -p "${root}/marks.exe"
    RESULT_VARIABLE status OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT headers MATCHES
     "\nMajorSubsystemVersion[\t ]+([0-9]+)\nMinorSubsystemVersion[\t ]+([0-9]+)\n")
    message(FATAL_ERROR "'${OBJDUMP}' gives no subsystem version of ${root}/marks.exe (${status}):\n${errors}")
  endif()
  list(APPEND figures "Windows ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
endif()
string(REGEX MATCH "^marks-([0-9.]+)-(.+)$" version "${RELEASE}")
set(version "${CMAKE_MATCH_1}")
set(system "${CMAKE_MATCH_2}")
glob_pattern("${root}" pattern)
file(GLOB_RECURSE downloads "${pattern}/*DOWNLOADS.md")
foreach(document IN LISTS downloads DOWNLOADS)
  file(READ "${document}" text)
  string(REPLACE "${top}" "${RELEASE}" release_name "${package_name}")
  foreach(name IN ITEMS "${release_name}" "${RELEASE}/")
    string(FIND "${text}" "${name}" at)
    if(at LESS 0)
      fault("${document} does not name ${name}")
    endif()
  endforeach()
  string(REGEX MATCHALL "marks-[0-9]+\\.[0-9]+\\.[0-9]+-[-0-9A-Za-z_]*${system}" archives "${text}")
  foreach(archive IN LISTS archives)
    if(NOT archive MATCHES "^marks-${version}-")
      fault("${document} names ${archive}, not an archive of ${version}")
    endif()
  endforeach()
  # Its item for this archive: the first sentence names, besides the archive
  # and its folder, the files the archive holds, each of them and no other.
  string(REGEX MATCH "\n- `${release_name}`[^\n]*(\n  [^\n]*)*" item "${text}")
  string(REGEX REPLACE "[ \n]+" " " flat_item "${item}")
  string(REGEX MATCH "^([^.]|\\.[^ ])*" sentence "${flat_item}")
  string(REGEX MATCHALL "`[^`]+`" named "${sentence}")
  list(TRANSFORM named STRIP)
  list(TRANSFORM named REPLACE "^`(.*)`$" "\\1")
  list(FILTER named EXCLUDE REGEX "/$")
  list(REMOVE_ITEM named "${release_name}")
  foreach(path IN LISTS held)
    if(NOT path IN_LIST named)
      fault("${document}: its item for ${release_name} does not name `${path}`, which the archive holds")
    endif()
  endforeach()
  foreach(path IN LISTS named)
    if(NOT path IN_LIST held)
      fault("${document}: its item for ${release_name} names `${path}`, which the archive does not hold")
    endif()
  endforeach()
  foreach(figure IN LISTS figures)
    string(FIND "${flat_item}" "${figure}" at)
    if(at LESS 0)
      fault("${document}'s item for ${release_name} does not say ${figure}, as it ships")
    endif()
  endforeach()
endforeach()

report_faults("${PACKAGE}" "\nAs listed:\n${listing}")
message(STATUS "${PACKAGE}: as listed:\n${listing}")
