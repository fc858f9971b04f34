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
# Each Debian package's component, copyright, SPDX identifier and licence texts.
set(notice_libc6-dev "the GNU C Library's start-up files|Copyright (C) Free Software \
Foundation, Inc.|LGPL-2.1-or-later|LGPL-2.1")
set(notice_libgcc-12-dev "GCC's runtime library, libgcc|Copyright (C) Free Software \
Foundation, Inc.|GPL-3.0-or-later WITH GCC-exception-3.1|GPL-3.0;GCC-exception-3.1")
set(notice_gcc-mingw-w64-x86-64-win32 "${notice_libgcc-12-dev}")
set(notice_mingw-w64-x86-64-dev "mingw-w64's C runtime and import libraries|Copyright (c) \
2009-2016 the mingw-w64 project|ZPL-2.1|ZPL-2.1")

# What the link read, as "package|file|member", sorted.
include("${CMAKE_CURRENT_LIST_DIR}/linked_inputs.cmake")
marks_linked_inputs(inputs)
set(entries "")
foreach(input IN LISTS inputs)
  string(REGEX MATCH "^([^(]+)(\\((.+)\\))?$" input "${input}")
  set(member "${CMAKE_MATCH_3}")
  get_filename_component(name "${CMAKE_MATCH_1}" NAME)
  file(REAL_PATH "${CMAKE_MATCH_1}" real)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-query --search "${real}"
    RESULT_VARIABLE status OUTPUT_VARIABLE owner ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT owner MATCHES "^([^:, ]+)[^ ]*: ")
    message(FATAL_ERROR "no Debian package holds ${real}, which the link put into marks: ${errors}")
  endif()
  list(APPEND entries "${CMAKE_MATCH_1}|${name}|${member}")
endforeach()
list(SORT entries)

set(text "marks links in, besides its own code, these parts of the components\n\
below, each under the licence that its SPDX identifier names; the licences'\n\
full texts follow.\n")
set(licences "")
set(package "")
set(file "")
set(line "")
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 this_package)
  list(GET entry 1 this_file)
  list(GET entry 2 member)
  if(NOT this_package STREQUAL package OR NOT this_file STREQUAL file)
    if(line)
      string(APPEND text "${line}\n")
    endif()
    set(line "  ${this_file}")
  endif()
  if(NOT this_package STREQUAL package)
    if(NOT DEFINED notice_${this_package})
      message(FATAL_ERROR "the link put ${this_file} of ${this_package} into marks, whose "
        "licence cmake/notices.cmake does not know")
    endif()
    string(REPLACE "|" ";" notice "${notice_${this_package}}")
    list(POP_FRONT notice what copyright spdx)
    list(APPEND licences ${notice})
    execute_process(COMMAND dpkg-query -W "-f=\${Version}" "${this_package}"
      OUTPUT_VARIABLE version)
    string(APPEND text "\n${what} (Debian's ${this_package} ${version})\n${copyright}\n"
      "SPDX-License-Identifier: ${spdx}\n")
  endif()
  set(package "${this_package}")
  set(file "${this_file}")
  # An archive's members after its name, a few a line.
  if(member)
    if(line STREQUAL "  ${file}")
      string(APPEND line ":")
    endif()
    string(LENGTH "${line} ${member}" length)
    if(length GREATER 76)
      string(APPEND text "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${member}")
  endif()
endforeach()
string(APPEND text "${line}\n")
list(REMOVE_DUPLICATES licences)
foreach(licence IN LISTS licences)
  file(READ "${CMAKE_CURRENT_LIST_DIR}/notices/${licence}.txt" licence_text)
  string(APPEND text "\n\n======== ${licence}\n\n${licence_text}")
endforeach()
# Written only where it changed, so that nothing after it is rebuilt.
file(WRITE "${NOTICES}.new" "${text}")
file(COPY_FILE "${NOTICES}.new" "${NOTICES}" ONLY_IF_DIFFERENT)
file(REMOVE "${NOTICES}.new")
