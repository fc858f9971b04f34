# SPDX-License-Identifier: MIT
# A release's NOTICES.txt: the notices of the code that the link put into
# marks besides its own, from the link's record of its inputs (the PDB's
# module list, or GNU ld's map; linked_inputs.cmake): each component below
# with its copyright, SPDX identifier and the files and archive members
# linked in, then each licence's text from cmake/notices/. An input of any
# other package fails: its licence is not known here. Included, this makes
# the build write it; run as a script, it writes it.
#
#   cmake -DPDB=... -DPDBUTIL=...|-DMAP=... -DNOTICES=... -P cmake/notices.cmake

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(marks_notices "${PROJECT_BINARY_DIR}/NOTICES.txt")
  if(marks_pdb)
    marks_find_llvm_tool(LLVM_PDBUTIL llvm-pdbutil)
    if(NOT LLVM_PDBUTIL)
      message(FATAL_ERROR "the notices read marks.pdb with llvm-pdbutil of LLVM \
${MARKS_LLVM_RELEASE} (Debian's package llvm-${MARKS_LLVM_RELEASE})")
    endif()
    set(linked "-DPDB=${marks_pdb}" "-DPDBUTIL=${LLVM_PDBUTIL}")
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(map "${PROJECT_BINARY_DIR}/marks.map")
    target_link_options(marks PRIVATE "LINKER:-Map=${map}")
    set(linked "-DMAP=${map}")
  else()
    message(FATAL_ERROR "a release's notices read the PDB or GNU ld's map: this toolchain gives neither")
  endif()
  add_custom_command(OUTPUT "${marks_notices}"
    COMMAND "${CMAKE_COMMAND}" ${linked} "-DNOTICES=${marks_notices}"
      -P "${CMAKE_CURRENT_LIST_FILE}"
    DEPENDS marks "${CMAKE_CURRENT_LIST_FILE}" "${CMAKE_CURRENT_LIST_DIR}/linked_inputs.cmake"
    VERBATIM)
  add_custom_target(notices ALL DEPENDS "${marks_notices}")
  return()
endif()

cmake_minimum_required(VERSION 3.25)
# Debian package | component | copyright | SPDX identifier | licence texts
set(components
  "libc6-dev|the GNU C Library's start-up files|Copyright (C) Free Software Foundation, Inc.|LGPL-2.1-or-later|LGPL-2.1"
  "libgcc-12-dev|GCC's runtime library, libgcc|Copyright (C) Free Software Foundation, Inc.|GPL-3.0-or-later WITH GCC-exception-3.1|GPL-3.0,GCC-exception-3.1"
  "gcc-mingw-w64-x86-64-win32|GCC's runtime library, libgcc|Copyright (C) Free Software Foundation, Inc.|GPL-3.0-or-later WITH GCC-exception-3.1|GPL-3.0,GCC-exception-3.1"
  "mingw-w64-x86-64-dev|mingw-w64's C runtime and import libraries|Copyright (c) 2009-2016 the mingw-w64 project|ZPL-2.1|ZPL-2.1")

# What the link read: "file" for an object, "file(member)" for an archive's.
include("${CMAKE_CURRENT_LIST_DIR}/linked_inputs.cmake")
marks_linked_inputs(inputs)

# Each input's package, and each package's inputs, as "file: members".
set(linked_packages "")
foreach(input IN LISTS inputs)
  string(REGEX REPLACE "\\(.*\\)$" "" file "${input}")
  file(REAL_PATH "${file}" real)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-query --search "${real}"
    RESULT_VARIABLE status OUTPUT_VARIABLE owner ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT owner MATCHES "^([^:, ]+)[^ ]*: ")
    message(FATAL_ERROR "no Debian package holds ${real}, which the link put into marks: ${errors}")
  endif()
  set(package "${CMAKE_MATCH_1}")
  list(APPEND linked_packages "${package}")
  get_filename_component(name "${file}" NAME)
  set(member "")
  if(input MATCHES "\\(([^)]+)\\)$")
    set(member "${CMAKE_MATCH_1}")
  endif()
  string(MAKE_C_IDENTIFIER "${package}_${name}" key)
  if(NOT DEFINED members_${key})
    set(members_${key} "")
    list(APPEND files_of_${package} "${name}")
  endif()
  if(member)
    list(APPEND members_${key} "${member}")
  endif()
endforeach()
list(REMOVE_DUPLICATES linked_packages)
list(SORT linked_packages)

set(text "marks links in, besides its own code, these parts of the components\n\
below, each under the licence that its SPDX identifier names; the licences'\n\
full texts follow.\n")
set(licences "")
foreach(package IN LISTS linked_packages)
  set(found "")
  foreach(component IN LISTS components)
    string(REPLACE "|" ";" fields "${component}")
    list(GET fields 0 name)
    if(name STREQUAL package)
      set(found "${fields}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "the link put files of ${package} into marks, whose licence "
      "cmake/notices.cmake does not know: ${files_of_${package}}")
  endif()
  list(GET found 1 what)
  list(GET found 2 copyright)
  list(GET found 3 spdx)
  list(GET found 4 texts)
  string(REPLACE "," ";" texts "${texts}")
  list(APPEND licences ${texts})
  execute_process(COMMAND dpkg-query -W "-f=\${Version}" "${package}"
    OUTPUT_VARIABLE version)
  string(APPEND text "\n${what} (Debian's ${package} ${version})\n${copyright}\n"
    "SPDX-License-Identifier: ${spdx}\n")
  list(SORT files_of_${package})
  foreach(name IN LISTS files_of_${package})
    string(MAKE_C_IDENTIFIER "${package}_${name}" key)
    # The members, a few a line.
    set(line "  ${name}")
    if(members_${key})
      string(APPEND line ":")
    endif()
    list(SORT members_${key})
    foreach(member IN LISTS members_${key})
      string(LENGTH "${line} ${member}" length)
      if(length GREATER 76)
        string(APPEND text "${line}\n")
        set(line "   ")
      endif()
      string(APPEND line " ${member}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES licences)
foreach(licence IN LISTS licences)
  file(READ "${CMAKE_CURRENT_LIST_DIR}/notices/${licence}.txt" licence_text)
  string(APPEND text "\n\n======== ${licence}\n\n${licence_text}")
endforeach()
# Written only where it changed, so that nothing after it is rebuilt.
file(WRITE "${NOTICES}.new" "${text}")
file(COPY_FILE "${NOTICES}.new" "${NOTICES}" ONLY_IF_DIFFERENT)
file(REMOVE "${NOTICES}.new")
