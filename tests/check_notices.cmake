# SPDX-License-Identifier: MIT
# Fails unless NOTICES, the notices in the unpacked package, names exactly
# the Debian packages whose files the link put into the program, as the
# link itself recorded its inputs (the PDB's module list as PDBUTIL reads
# it, or the GNU linker's MAP): every input belongs to a component named
# "(Debian's package <name>)", and every component named owns an input. Each
# component's copyright line, its first and last years and its holder, and
# its SPDX identifier must be ones that its package's copyright file states,
# the licence in Debian's words for it (the table below), and each licence
# it names must follow in full; no file of this machine's may be named.
#
#   cmake -DNOTICES=... -DPDB=... -DPDBUTIL=...|-DMAP=... -P check_notices.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${NOTICES}")
  message(FATAL_ERROR "no notices at ${NOTICES}")
endif()
file(READ "${NOTICES}" text)

# The toolchain's files that the link read; the build's own objects have
# no absolute path there.
set(inputs "")
if(PDB)
  execute_process(COMMAND "${PDBUTIL}" dump -modules "${PDB}"
    RESULT_VARIABLE status OUTPUT_VARIABLE modules ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${PDBUTIL} cannot read ${PDB} (${status}):\n${errors}")
  endif()
  string(REGEX MATCHALL "\n *Obj: `/[^`]*`" inputs "${modules}")
  list(TRANSFORM inputs REPLACE "^\n *Obj: `(.*)`$" "\\1")
else()
  file(STRINGS "${MAP}" lines REGEX "^(LOAD )?/[^ ]+\\.(a\\([^) ]+\\)|o)$")
  list(TRANSFORM lines REPLACE "^(LOAD )?(/[^ (]+).*$" "\\2" OUTPUT_VARIABLE inputs)
endif()
list(REMOVE_DUPLICATES inputs)
if(NOT inputs)
  message(FATAL_ERROR "the link's record names no input of the toolchain's: ${PDB}${MAP}")
endif()
set(used "")
foreach(input IN LISTS inputs)
  file(REAL_PATH "${input}" real)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C dpkg-query --search "${real}"
    RESULT_VARIABLE status OUTPUT_VARIABLE owner ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0" OR NOT owner MATCHES "^([^:, ]+)[^ ]*: ")
    fault("no Debian package holds ${real}, which the link put in: ${errors}")
    continue()
  endif()
  list(APPEND used "${CMAKE_MATCH_1}")
endforeach()
list(REMOVE_DUPLICATES used)
list(SORT used)

# Debian's words in a copyright file for each identifier that a notice may
# give, spaces as one.
set(said_GPL-3.0-or-later_WITH_GCC-exception-3.1 "GNU General Public License (v3 or later) \
with version 3.1 of the GCC Runtime Library Exception")
set(said_LGPL-2.1-or-later "either version 2.1 of the License, or (at your option) any later version")
set(said_ZPL-2.1 "License: ZPL-2.1")
set(said_LicenseRef-public-domain "License: public-domain")

string(REGEX MATCHALL "\n[^\n]+ \\(Debian's package [^)\n]+\\)\n[^\n]+\nSPDX-License-Identifier: [^\n]+"
  components "${text}")
set(named "")
foreach(component IN LISTS components)
  string(REGEX MATCH "package ([^)]+)\\)\n([^\n]+)\nSPDX-License-Identifier: (.+)$" component "${component}")
  set(package "${CMAKE_MATCH_1}")
  set(stated "${CMAKE_MATCH_2}")
  set(identifier "${CMAKE_MATCH_3}")
  list(APPEND named "${package}")
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    fault("${package}: no copyright file ${copyright}")
    continue()
  endif()
  file(READ "${copyright}" terms)
  string(REGEX REPLACE "[ \n]+" " " terms "${terms}")
  # Its copyright line: the first and last years and the holder, as the
  # copyright file states them, its list of years or a range between.
  # A part under other terms follows ", but".
  string(REGEX REPLACE ", but .*$" "" main "${stated}")
  if(NOT main MATCHES "^Copyright \\([Cc]\\) ([0-9]+)-([0-9]+) (.+)$")
    fault("${package}: the notice's line '${stated}' is not 'Copyright (C) <first>-<last> <holder>'")
  else()
    set(years "${CMAKE_MATCH_1}[-0-9, ]*${CMAKE_MATCH_2}")
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" holder "${CMAKE_MATCH_3}")
    if(NOT terms MATCHES "Copyright:? (\\([Cc]\\) )?${years},? ${holder}")
      fault("${package}: the notice says '${stated}', which ${copyright} does not state")
    endif()
  endif()
  string(REPLACE " AND " ";" licences "${identifier}")
  foreach(licence IN LISTS licences)
    string(REPLACE " " "_" key "${licence}")
    if(NOT DEFINED said_${key})
      fault("${package}: ${licence}, for which no words of Debian's are known here")
      continue()
    endif()
    string(FIND "${terms}" "${said_${key}}" at)
    if(at LESS 0)
      fault("${package}: ${licence}, which ${copyright} does not state ('${said_${key}}')")
    endif()
    # Its text, and its exception's, follow.
    string(REGEX REPLACE "-or-later| WITH " ";" texts "${licence}")
    list(FILTER texts EXCLUDE REGEX "^(LicenseRef-.*)?$")
    foreach(name IN LISTS texts)
      string(FIND "${text}" "\n======== ${name}\n" at)
      if(at LESS 0)
        fault("it names ${name} (${identifier}) and does not give its text")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(package IN LISTS used)
  if(NOT package IN_LIST named)
    fault("it does not name ${package}, whose files the link put in")
  endif()
endforeach()
foreach(package IN LISTS named)
  if(NOT package IN_LIST used)
    fault("it names ${package}, of which the link put in no file")
  endif()
endforeach()
if(text MATCHES "(/usr/|/share/|common-licenses)[^\n]*")
  fault("it refers to a file of the machine that built it: ${CMAKE_MATCH_0}")
endif()
report_faults("${NOTICES}")
