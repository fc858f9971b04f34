# SPDX-License-Identifier: MIT
# Fails unless NOTICES, the notices in the unpacked package, names exactly
# the toolchain's inputs that the link put into the program, as its own
# record gives them (PDB's module list as PDBUTIL reads it, or the GNU
# linker's MAP; cmake/linked_inputs.cmake): each file, and each archive
# member under its file, and no other; gives an SPDX identifier for each
# component, and the full text of each licence that the identifiers name;
# and names no file of this machine's, which a user of the package does not
# have.
#
#   cmake -DNOTICES=... -DPDB=... -DPDBUTIL=...|-DMAP=... -P check_notices.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${NOTICES}")
  message(FATAL_ERROR "no notices at ${NOTICES}")
endif()
file(READ "${NOTICES}" text)

# The link's inputs of the toolchain's, as the link recorded them
# (cmake/linked_inputs.cmake): "name" or "name: member".
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/linked_inputs.cmake")
marks_linked_inputs(inputs)
set(linked "")
foreach(input IN LISTS inputs)
  get_filename_component(name "${input}" NAME)
  string(REGEX REPLACE "^(.+)\\((.+)\\)$" "\\1: \\2" name "${name}")
  list(APPEND linked "${name}")
endforeach()
list(SORT linked)

# What the notices name, read the same way: each file's line, indented two
# spaces, and its members after the colon and on the lines that go on.
set(named "")
string(FIND "${text}" "\n======== " at)
string(SUBSTRING "${text}" 0 ${at} heading)
string(REGEX MATCHALL "\n  [^ \n][^\n]*(\n    [^\n]+)*" items "${heading}")
foreach(item IN LISTS items)
  string(REGEX REPLACE "[ \n]+" " " item "${item}")
  string(STRIP "${item}" item)
  if(item MATCHES "^([^: ]+): (.+)$")
    set(file "${CMAKE_MATCH_1}")
    string(REPLACE " " ";" members "${CMAKE_MATCH_2}")
    foreach(member IN LISTS members)
      list(APPEND named "${file}: ${member}")
    endforeach()
  else()
    list(APPEND named "${item}")
  endif()
endforeach()
list(SORT named)
if(NOT named STREQUAL linked)
  set(missing ${linked})
  list(REMOVE_ITEM missing ${named})
  set(more ${named})
  list(REMOVE_ITEM more ${linked})
  fault("it does not name what the link put in: missing ${missing}; named besides: ${more}")
endif()

string(REGEX MATCHALL "\nSPDX-License-Identifier: [^\n]+" identifiers "${text}")
if(NOT identifiers)
  fault("it gives no SPDX identifier")
endif()
foreach(identifier IN LISTS identifiers)
  string(REGEX REPLACE "^\nSPDX-License-Identifier: " "" identifier "${identifier}")
  string(REGEX REPLACE "-or-later| WITH | AND | OR " ";" licences "${identifier}")
  list(REMOVE_ITEM licences "")
  foreach(licence IN LISTS licences)
    string(FIND "${text}" "\n======== ${licence}\n" at)
    if(at LESS 0)
      fault("it names ${licence} (${identifier}) and does not give its text")
    endif()
  endforeach()
endforeach()
if(text MATCHES "(/usr/|/share/|common-licenses)[^\n]*")
  fault("it refers to a file of the machine that built it: ${CMAKE_MATCH_0}")
endif()
report_faults("${NOTICES}")
