# SPDX-License-Identifier: MIT
# What every check script starts with. First the build's facts, which
# add_check (tests/CMakeLists.txt) names in FACTS: the source and build
# folders, the generator, toolchain and configuration, the launcher, the
# tools found and the results. A -D definition of the same name, a test's
# own, stands.
#
# Then how a check collects and reports what it finds: fault() notes one
# fault and goes on, so that a run names them all, and report_faults()
# fails under a heading with every fault noted, or does nothing where there
# is none. A function that notes faults hands them back with
# set(faults "${faults}" PARENT_SCOPE), as same_files() does, which the
# install and package checks share.

if(FACTS)
  include("${FACTS}")
endif()

set(faults "")

# A function, not a macro: a macro's arguments are parsed again, and a
# fault's text may hold anything (a backslash of a Windows path, say). A
# function that calls it hands faults on with PARENT_SCOPE.
function(fault)
  set(text "\n")
  math(EXPR last "${ARGC} - 1")
  foreach(index RANGE ${last})
    string(APPEND text "${ARGV${index}}")
  endforeach()
  set(faults "${faults}${text}" PARENT_SCOPE)
endfunction()

# Any further arguments follow the faults in the message.
function(report_faults heading)
  if(faults)
    message(FATAL_ERROR "${heading}:${faults}" ${ARGN})
  endif()
endfunction()

# Sets out to the name that git describe gives the sources in SOURCE_DIR,
# as the packages and a snapshot's marks.exe are to be named: VERSION alone
# for the commit tagged v<VERSION> with no tracked file changed; else
# VERSION, g and the commit's first 12 digits, and -dirty. Sets
# out_commit and out_time to the commit, with -dirty where the name has it,
# and its time. A source archive holds what git said (cmake/archival.txt),
# and this is the checks' one reading of git. Fails
# where neither says, or git cannot: no check passes on an empty name.
function(described_name out)
  if(NOT EXISTS "${SOURCE_DIR}/.git")
    file(STRINGS "${SOURCE_DIR}/cmake/archival.txt" archival)
    if(NOT archival MATCHES "commit=([0-9a-f]+);time=([0-9]+);describe=([^;]*)")
      message(FATAL_ERROR "${SOURCE_DIR} is neither a checkout nor an archive that git archive wrote")
    endif()
    set(full "${CMAKE_MATCH_1}")
    set(time "${CMAKE_MATCH_2}")
    set(nearest "${CMAKE_MATCH_3}")
    string(SUBSTRING "${full}" 0 12 commit)
    set(name "${VERSION}-g${commit}")
    if(nearest STREQUAL "v${VERSION}")
      set(name "${VERSION}")
    endif()
  else()
    if(NOT GIT)
      message(FATAL_ERROR "${SOURCE_DIR} is a checkout, and git was not found (Debian's package git)")
    endif()
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" log -1 --format=%H,%ct
      OUTPUT_VARIABLE full OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "," ";" full "${full}")
    list(POP_BACK full time)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --tags --exact-match
        "--match=v${VERSION}" --dirty
      OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(name "${VERSION}")
    if(NOT described STREQUAL "v${VERSION}")
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --abbrev=12
          "--exclude=*" --dirty
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
      if(NOT status STREQUAL "0" OR NOT commit MATCHES "^[0-9a-f]+(-dirty)?$")
        message(FATAL_ERROR "git describe cannot name the commit of ${SOURCE_DIR}: '${commit}'")
      endif()
      set(name "${VERSION}-g${commit}")
    endif()
  endif()
  string(REGEX MATCH "-dirty$" dirty "${name}")
  set(${out} "${name}" PARENT_SCOPE)
  set(${out}_commit "${full}${dirty}" PARENT_SCOPE)
  set(${out}_time "${time}" PARENT_SCOPE)
endfunction()

# Sets out to CONTRIBUTING.md's last release line, which writes SHA256SUMS
# in build/release and signs it with gpg as <key>.
function(release_sums_line out)
  file(READ "${SOURCE_DIR}/CONTRIBUTING.md" contributing)
  if(NOT contributing MATCHES "\n(\\(cd build/release && [^\n]*<key>[^\n]*)\n```")
    message(FATAL_ERROR "CONTRIBUTING.md has no release line (cd build/release && ...) naming <key>")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Sets out to folder as a glob's pattern that matches that folder alone:
# the brackets, stars and question marks of its path are a glob's own, so
# each goes in a class of itself. Every glob under a folder takes it.
function(glob_pattern folder out)
  string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${folder}")
  set(${out} "${pattern}" PARENT_SCOPE)
endfunction()

# For the checks of what an install or a package holds: notes a fault for
# each file of built (a list) that folder lacks, or holds with other bytes,
# under the same name at any of the paths held (a list, below folder).
# where says how it is held: "installed", "in the package".
function(same_files built folder held where)
  foreach(file IN LISTS built)
    get_filename_component(name "${file}" NAME)
    set(found "")
    foreach(path IN LISTS held)
      get_filename_component(held_name "${path}" NAME)
      if(held_name STREQUAL name)
        set(found "${folder}/${path}")
      endif()
    endforeach()
    if(NOT found OR NOT EXISTS "${found}")
      fault("${name} is not ${where}")
      continue()
    endif()
    file(SHA256 "${file}" built_hash)
    file(SHA256 "${found}" held_hash)
    if(NOT built_hash STREQUAL held_hash)
      fault("${name} ${where} is not the file the suite tested")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Stops the check where the tool in var, which the configure step found, can
# no longer be started (removed since, say), naming it and Debian's package:
# the document or the build that the check reads is not at fault. What it
# says of --version is not read, only whether it ran.
function(require_tool var package)
  execute_process(COMMAND "${${var}}" --version INPUT_FILE /dev/null TIMEOUT 60
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${${var}}, which the build found as ${var} when it was configured, "
      "cannot be run (${status}): install Debian's package ${package}, or configure the build "
      "again with -U${var} to look for it anew")
  endif()
endfunction()

# Sets out to MAN_PAGE as MANDOC renders it for a terminal, without the
# overstrikes that make bold and underline.
function(rendered_man_page out)
  require_tool(MANDOC mandoc)
  execute_process(COMMAND "${MANDOC}" -Tascii "${MAN_PAGE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE man ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${MANDOC} failed on ${MAN_PAGE} (status ${status}): ${errors}")
  endif()
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" man "${man}")
  set(${out} "${man}" PARENT_SCOPE)
endfunction()
