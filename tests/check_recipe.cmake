# SPDX-License-Identifier: MIT
# Runs the debugger recipes of the documents as a reader would, word for
# word, and fails unless each prints, as its last three lines, the three
# lines that the document says it prints. The documents check holds those
# lines to the results.
#
# With PACKAGE, a release's archive, and RELEASE, the release's name:
# DOWNLOADS.md's block that unpacks a download, in WORKDIR, which holds a
# copy of PACKAGE; a Linux one runs gdb on it, and prints what README.md's
# gdb command does, and a Windows one goes into its folder, where
# README.md's printf and winedbg lines follow.
# With DEBUGGER gdb (its path): README.md's gdb command, in WORKDIR, where
# build/marks is a copy of PROGRAM; or with MAN ON, the man page's, as
# MANDOC renders MAN_PAGE, with a copy of PROGRAM as the marks on the path.
# gdb runs with a HOME and XDG_CONFIG_HOME whose init files would change
# what it prints, as a user's may: the recipes must not read them.
# With DEBUGGER winedbg: README.md's two commands, in WORKDIR, which holds
# copies of PROGRAM and PDB, under the Wine prefix that the environment
# names. A tool that cannot be run stops the check, named.
#
#   cmake -DDEBUGGER=gdb|winedbg -DREADME=... -DDOWNLOADS=... [-DMAN=ON -DMANDOC=... -DMAN_PAGE=...]
#         -DPROGRAM=... [-DPDB=...] [-DPACKAGE=... -DRELEASE=... -DUNPACKER=...]
#         -DWORKDIR=... -DTIMEOUT=... -P check_recipe.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/build" "${WORKDIR}/bin")

# Runs the shell text commands in WORKDIR and checks its last three lines of
# output against said, the document's.
function(try document commands said)
  # Into files, not pipes: the console host that Wine starts for the
  # debugged program outlives it, and would hold a pipe open for seconds.
  # A word of a command is a list's element, which cannot hold a semicolon:
  # the commands go a line each, and the first that fails ends them, as a
  # reader would stop.
  if(commands MATCHES ";")
    message(FATAL_ERROR "${document}'s recipe holds a semicolon, which this check cannot pass on:\n"
                        "${commands}")
  endif()
  set(words sh -e -c "${commands}")
  run_program(run words "${WORKDIR}" "${WORKDIR}/said")
  set(status "${run_status}")
  string(REGEX REPLACE "\n$" "" output "${run_output}")
  string(REPLACE "\n" ";" lines "${output}")
  list(LENGTH lines count)
  set(last "")
  if(count GREATER_EQUAL 3)
    math(EXPR from "${count} - 3")
    list(SUBLIST lines ${from} 3 last)
  endif()
  if(NOT status STREQUAL "0" OR NOT last STREQUAL said)
    string(REPLACE ";" "\n  " said "${said}")
    string(REPLACE ";" "\n  " last "${last}")
    fault("${document}'s recipe (status ${status}):\n  ${commands}\n"
      "ends with:\n  ${last}\nwhere ${document} says:\n  ${said}\n${run_errors}${run_wine}")
    set(faults "${faults}" PARENT_SCOPE)
  endif()
endfunction()

file(READ "${README}" readme)
string(REGEX MATCHALL "[Tt]he last three lines it prints are[ \n]+`[^`]+`,[ \n]+`[^`]+`[ \n]+and[ \n]+`[^`]+`"
  statements "${readme}")
function(said_by statement out)
  string(REGEX MATCH "`([^`]+)`,[ \n]+`([^`]+)`[ \n]+and[ \n]+`([^`]+)`" matched "${statement}")
  set(${out} "${CMAKE_MATCH_1};${CMAKE_MATCH_2};${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()
if(NOT statements)
  message(FATAL_ERROR "${README} does not say what its debugger commands print")
endif()

get_filename_component(kind "${DEBUGGER}" NAME)
get_filename_component(gdb_folder "${DEBUGGER}" DIRECTORY)
if(kind STREQUAL "gdb")
  require_tool(DEBUGGER gdb)
  # A user's init file, where each gdb looks first for it (which it reads
  # alone), as it would change what the recipes print.
  set(init "set print elements 2\nset output-radix 16\nset print pretty on\n")
  file(WRITE "${WORKDIR}/home/.gdbinit" "${init}")
  file(WRITE "${WORKDIR}/config/gdb/gdbinit" "${init}")
  set(ENV{HOME} "${WORKDIR}/home")
  set(ENV{XDG_CONFIG_HOME} "${WORKDIR}/config")
  set(path "PATH='${gdb_folder}':\"$PATH\"\n")
elseif(kind STREQUAL "winedbg")
  if(NOT readme MATCHES "\n(printf [^\n]* > commands\nWINEDEBUG=[^\n]* winedbg [^\n]*marks\\.exe)\n")
    message(FATAL_ERROR "${README} has no winedbg commands and what they print")
  endif()
  set(winedbg "${CMAKE_MATCH_1}")
  list(GET statements -1 statement)
  said_by("${statement}" said)
else()
  message(FATAL_ERROR "no debugger recipe for '${DEBUGGER}'")
endif()
if(PACKAGE)
  # DOWNLOADS.md's block for a download, in a folder that holds a copy of
  # it, as it stands but for the release's name, which becomes this
  # build's (a snapshot's, say).
  file(READ "${DOWNLOADS}" downloads)
  get_filename_component(unpacker "${UNPACKER}" NAME)
  get_filename_component(unpacker_folder "${UNPACKER}" DIRECTORY)
  if(NOT RELEASE OR NOT downloads MATCHES "\n```sh\n(${unpacker} [^`]*)\n```\n")
    message(FATAL_ERROR "${DOWNLOADS} has no sh block that unpacks a download with ${unpacker}")
  endif()
  set(block "${CMAKE_MATCH_1}")
  get_filename_component(package_name "${PACKAGE}" NAME)
  string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" top "${package_name}")
  string(REPLACE "${RELEASE}" "${top}" commands "${block}")
  file(COPY_FILE "${PACKAGE}" "${WORKDIR}/${package_name}")
  if(kind STREQUAL "gdb")
    list(GET statements 0 statement)
    said_by("${statement}" said)
  else()
    string(APPEND commands "\n${winedbg}")
  endif()
  try(DOWNLOADS.md "PATH='${unpacker_folder}':\"$PATH\"\n${path}${commands}" "${said}")
elseif(kind STREQUAL "gdb" AND NOT MAN)
  file(COPY_FILE "${PROGRAM}" "${WORKDIR}/build/marks")
  if(NOT readme MATCHES "\n(gdb [^\n]* build/marks)\n")
    message(FATAL_ERROR "${README} has no gdb command on build/marks and what it prints")
  endif()
  list(GET statements 0 statement)
  said_by("${statement}" said)
  try(README.md "${path}${CMAKE_MATCH_1}" "${said}")
elseif(kind STREQUAL "gdb")
  file(COPY_FILE "${PROGRAM}" "${WORKDIR}/bin/marks")
  rendered_man_page(man)
  string(REGEX REPLACE "\\\\\n *" "" man "${man}")
  if(NOT man MATCHES
     "\n[ \t]+(gdb [^\n]* marks)\n[^\n]*\n[ \t]+Its last three lines are\n[ \t]+([^\n]+)\n[ \t]+([^\n]+)\n[ \t]+([^\n]+)\n")
    message(FATAL_ERROR "the man page has no gdb command and what it prints")
  endif()
  set(command "PATH='${WORKDIR}/bin:${gdb_folder}':\"$PATH\"\n${CMAKE_MATCH_1}")
  try(marks.1 "${command}" "${CMAKE_MATCH_2};${CMAKE_MATCH_3};${CMAKE_MATCH_4}")
else()
  file(COPY_FILE "${PROGRAM}" "${WORKDIR}/marks.exe")
  file(COPY_FILE "${PDB}" "${WORKDIR}/marks.pdb")
  try(README.md "${winedbg}" "${said}")
endif()

report_faults("the documents' debugger recipes")
