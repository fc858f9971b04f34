# SPDX-License-Identifier: MIT
# Checks PACKAGE as a user gets it: its SHA-256 beside it, in PACKAGE.sha256,
# as sha256sum -c reads it; then, as TAR (tar -tvzf, tar -xzf) or UNZIP
# (unzip -Z, unzip) lists and unpacks it, into a new empty folder UNPACKED.
# Fails unless it holds, under one top folder named as PACKAGE is, exactly
# the files CONTENTS (comma-separated paths below it) and no other entry;
# the PROGRAMS (a list of those paths) with mode 0755 and the rest with 0644;
# each of the BUILT files (comma-separated) with the same bytes as the file
# of its name in it; and a README.md that names the release's package and
# top folder, RELEASE (marks-<version>-<system>), as this one is named.
#
#   cmake -DPACKAGE=... -DTAR=...|-DUNZIP=... -DUNPACKED=... -DCONTENTS=...
#         -DPROGRAMS=... -DBUILT=... -DRELEASE=... -P check_package.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package ${PACKAGE}: make it first (cpack)")
endif()
set(faults "")
get_filename_component(package_name "${PACKAGE}" NAME)
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${package_name}")
file(SHA256 "${PACKAGE}" package_hash)
if(NOT EXISTS "${PACKAGE}.sha256")
  string(APPEND faults "\nno checksum beside it: ${PACKAGE}.sha256")
else()
  file(READ "${PACKAGE}.sha256" checksum)
  if(NOT checksum STREQUAL "${package_hash}  ${package_name}\n")
    string(APPEND faults "\n${package_name}.sha256 holds '${checksum}', "
                         "not its SHA-256 ${package_hash}")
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

file(GLOB_RECURSE readme "${root}/*README.md")
if(readme)
  file(READ "${readme}" text)
  string(REPLACE "${top}" "${RELEASE}" release_name "${package_name}")
  foreach(name IN ITEMS "${release_name}" "${RELEASE}/")
    string(FIND "${text}" "${name}" at)
    if(at LESS 0)
      string(APPEND faults "\nits README.md does not name ${name}")
    endif()
  endforeach()
endif()

if(faults)
  message(FATAL_ERROR "${PACKAGE}:${faults}\nAs listed:\n${listing}")
endif()
message(STATUS "${PACKAGE}: as listed:\n${listing}")
