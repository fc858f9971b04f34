# SPDX-License-Identifier: MIT
# Checks PACKAGE as a user gets it, from the release's folder that holds it:
# which must hold nothing but the packages and records of VERSION_NAME
# (marks-<version>), SHA256SUMS over all of them, which sha256sum -c passes
# there, and its signature, SHA256SUMS.asc, where there is one; then, as TAR
# (tar -tvzf, tar -xzf) or UNZIP
# (unzip -Z, unzip) lists and unpacks it, into a new empty folder UNPACKED.
# Fails unless it holds, under one top folder named as PACKAGE is, exactly
# the files CONTENTS (comma-separated paths below it) and no other entry;
# the PROGRAMS (a list of those paths) with mode 0755 and the rest with 0644;
# each of the BUILT files (comma-separated) with the same bytes as the file
# of its name in it; and a README.md that names the release's package and
# top folder, RELEASE (marks-<version>-<system>), as this one is named, and
# no archive of another version; and the same of README (README.md).
#
#   cmake -DPACKAGE=... -DVERSION_NAME=... -DTAR=...|-DUNZIP=... -DUNPACKED=...
#         -DCONTENTS=... -DPROGRAMS=... -DBUILT=... -DRELEASE=... -DREADME=...
#         -P check_package.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package ${PACKAGE}: make it first (cpack)")
endif()
set(faults "")
get_filename_component(package_name "${PACKAGE}" NAME)
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${package_name}")
get_filename_component(release "${PACKAGE}" DIRECTORY)
file(GLOB held RELATIVE "${release}" "${release}/*")
set(summed "")
foreach(file IN LISTS held)
  if(file MATCHES "^${VERSION_NAME}-[A-Za-z0-9]+(-x86_64)?\\.(tar\\.gz|zip|buildinfo)$")
    list(APPEND summed "${file}")
  elseif(NOT file MATCHES "^SHA256SUMS(\\.asc)?$")
    string(APPEND faults "\nthe release's folder ${release} holds ${file}, not a file of ${VERSION_NAME}")
  endif()
endforeach()
if(NOT EXISTS "${release}/SHA256SUMS")
  string(APPEND faults "\nno SHA256SUMS in ${release}")
else()
  file(STRINGS "${release}/SHA256SUMS" sums)
  list(TRANSFORM sums REPLACE "^[0-9a-f]+  " "")
  if(NOT sums STREQUAL summed)
    string(APPEND faults "\nSHA256SUMS lists ${sums}, not the release's files ${summed}")
  endif()
  execute_process(COMMAND sha256sum --strict -c SHA256SUMS WORKING_DIRECTORY "${release}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status STREQUAL "0")
    string(APPEND faults "\nsha256sum -c SHA256SUMS fails in ${release}:\n${said}")
  endif()
endif()

# Each entry as the tool lists it: its mode, and its path.
if(TAR)
  set(list_command "${TAR}" -tvzf "${PACKAGE}")
  set(unpack_command "${TAR}" -xzf "${PACKAGE}" -C "${UNPACKED}")
  set(entry "^([-a-z]+) +[^ ]+ +[0-9]+ +[-0-9]+ +[:0-9]+ +(.+)$")
else()
  set(list_command "${UNZIP}" -Z "${PACKAGE}")
  set(unpack_command "${UNZIP}" -q "${PACKAGE}" -d "${UNPACKED}")
  set(entry "^([-a-z]+) +[.0-9]+ +[a-z]+ +[0-9]+ +[-a-zA-Z]+ +[a-zA-Z]+ +[-0-9a-zA-Z]+ +[:0-9]+ +(.+)$")
endif()
execute_process(COMMAND ${list_command}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${list_command} failed (${status}): ${errors}")
endif()
string(REPLACE "," ";" CONTENTS "${CONTENTS}")
set(held "")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
foreach(line IN LISTS lines)
  if(UNZIP AND NOT line MATCHES "^[-a-z]+ ")
    continue() # unzip's heading and summary
  endif()
  if(NOT line MATCHES "${entry}")
    string(APPEND faults "\nan entry not understood: ${line}")
    continue()
  endif()
  set(mode "${CMAKE_MATCH_1}")
  set(path "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "^${top}/" "" relative "${path}")
  if(relative STREQUAL path OR NOT mode MATCHES "^-")
    string(APPEND faults "\nan entry that is not a file under ${top}/: ${mode} ${path}")
    continue()
  endif()
  list(APPEND held "${relative}")
  set(expected_mode "-rw-r--r--")
  if(relative IN_LIST PROGRAMS)
    set(expected_mode "-rwxr-xr-x")
  endif()
  if(NOT mode STREQUAL expected_mode)
    string(APPEND faults "\n${path}: mode ${mode}, expected ${expected_mode}")
  endif()
endforeach()
list(SORT held)
list(SORT CONTENTS)
if(NOT held STREQUAL CONTENTS)
  string(APPEND faults "\nholds: ${held}\nexpected: ${CONTENTS}")
endif()

file(REMOVE_RECURSE "${UNPACKED}")
file(MAKE_DIRECTORY "${UNPACKED}")
execute_process(COMMAND ${unpack_command}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${unpack_command} failed (${status}):\n${said}${faults}")
endif()
set(root "${UNPACKED}/${top}")

string(REPLACE "," ";" BUILT "${BUILT}")
foreach(built IN LISTS BUILT)
  get_filename_component(name "${built}" NAME)
  set(packed "")
  foreach(path IN LISTS held)
    get_filename_component(held_name "${path}" NAME)
    if(held_name STREQUAL name)
      set(packed "${root}/${path}")
    endif()
  endforeach()
  if(NOT packed OR NOT EXISTS "${packed}")
    string(APPEND faults "\n${name} is not in the package")
    continue()
  endif()
  file(SHA256 "${built}" built_hash)
  file(SHA256 "${packed}" packed_hash)
  if(NOT built_hash STREQUAL packed_hash)
    string(APPEND faults "\n${name} in the package is not the file the suite tested")
  endif()
endforeach()

# The README in the package, and the one of the sources: each names this
# release's archive and folder, and an archive of no other version.
string(REGEX MATCH "^marks-([0-9.]+)-" version "${RELEASE}")
set(version "${CMAKE_MATCH_1}")
file(GLOB_RECURSE readme "${root}/*README.md")
foreach(document IN LISTS readme README)
  file(READ "${document}" text)
  string(REPLACE "${top}" "${RELEASE}" release_name "${package_name}")
  foreach(name IN ITEMS "${release_name}" "${RELEASE}/")
    string(FIND "${text}" "${name}" at)
    if(at LESS 0)
      string(APPEND faults "\n${document} does not name ${name}")
    endif()
  endforeach()
  string(REGEX MATCHALL "marks-[0-9]+\\.[0-9]+\\.[0-9]+-[-0-9A-Za-z_]*(win64|x86_64)" archives "${text}")
  foreach(archive IN LISTS archives)
    if(NOT archive MATCHES "^marks-${version}-")
      string(APPEND faults "\n${document} names ${archive}, not an archive of ${version}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${PACKAGE}:${faults}\nAs listed:\n${listing}")
endif()
message(STATUS "${PACKAGE}: as listed:\n${listing}")
