# SPDX-License-Identifier: MIT
# Unpacks PACKAGE into a new empty folder UNPACKED. Fails unless the package
# holds one top folder with exactly the files CONTENTS (comma-separated paths
# below it), and each of the BUILT files (comma-separated) has the same bytes
# as the file of its name in the package. The package's SHA-256 must stand
# beside it, in PACKAGE.sha256, as sha256sum -c reads it.
#
#   cmake -DPACKAGE=... -DUNPACKED=... -DCONTENTS=... -DBUILT=... -P check_package.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package ${PACKAGE}: make it first (cpack)")
endif()
set(faults "")
get_filename_component(package_name "${PACKAGE}" NAME)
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

file(REMOVE_RECURSE "${UNPACKED}")
file(MAKE_DIRECTORY "${UNPACKED}")
file(ARCHIVE_EXTRACT INPUT "${PACKAGE}" DESTINATION "${UNPACKED}")

file(GLOB top LIST_DIRECTORIES true RELATIVE "${UNPACKED}" "${UNPACKED}/*")
list(LENGTH top tops)
if(NOT tops EQUAL 1)
  message(FATAL_ERROR "${PACKAGE} holds not one top folder but: ${top}")
endif()
set(root "${UNPACKED}/${top}")

string(REPLACE "," ";" CONTENTS "${CONTENTS}")
string(REPLACE "," ";" BUILT "${BUILT}")
file(GLOB_RECURSE held RELATIVE "${root}" "${root}/*")
list(SORT held)
list(SORT CONTENTS)
if(NOT held STREQUAL CONTENTS)
  string(APPEND faults "\nholds: ${held}\nexpected: ${CONTENTS}")
endif()

foreach(built IN LISTS BUILT)
  get_filename_component(name "${built}" NAME)
  set(packed "")
  foreach(path IN LISTS held)
    get_filename_component(held_name "${path}" NAME)
    if(held_name STREQUAL name)
      set(packed "${root}/${path}")
    endif()
  endforeach()
  if(NOT packed)
    string(APPEND faults "\n${name} is not in the package")
    continue()
  endif()
  file(SHA256 "${built}" built_hash)
  file(SHA256 "${packed}" packed_hash)
  if(NOT built_hash STREQUAL packed_hash)
    string(APPEND faults "\n${name} in the package is not the file the suite tested")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "${PACKAGE}:${faults}")
endif()
