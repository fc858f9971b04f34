# SPDX-License-Identifier: MIT
# Fails unless RECORD, a release's build record, names the commit that
# SOURCE_DIR is, with -dirty for a change to a tracked file, as git or a
# source archive's cmake/archival.txt says (described_name); gives
# the version and target that its own name gives, the version as git
# describe names the commit and a target for TARGET_SYSTEM; gives the
# commit's time, or SOURCE_DATE_EPOCH's where the environment sets it, and
# names it only then; describes the archive beside it by its SHA-256 and
# size; says it was built on amd64; lists PACKAGES among those it was built
# with; and is found to match this machine by DOWNLOADS.md's command that
# compares one, run as written in SOURCE_DIR but for the record's path,
# which must be a record that DOWNLOADS.md names, in the folder above; and
# unless that command, given a copy in WORKDIR with other versions,
# packages, files and commit, names each difference. Then dpkg's
# own parser (PERL's Dpkg::Control) must read it, and its
# Installed-Build-Depends must be what GENBUILDINFO, Debian's
# dpkg-genbuildinfo, computes for its Build-Depends on this machine, both
# ways, but for the differences that DOWNLOADS.md's two rules explain.
#
#   cmake -DRECORD=... -DSOURCE_DIR=... -DDOWNLOADS=... -DGIT=... -DPACKAGES=...
#         -DPERL=... -DGENBUILDINFO=... -DWORKDIR=... -P check_record.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "no build record ${RECORD}: make the package first (cpack)")
endif()
get_filename_component(name "${RECORD}" NAME)
# The sources' name, commit and time, as git describe gives them
# (described_name, check.cmake).
described_name(described_version)
set(COMMIT "${described_version_commit}")
file(READ "${RECORD}" text)
if(NOT text MATCHES "\nCommit: ${COMMIT}\n")
  message(FATAL_ERROR "${name} does not name the commit ${COMMIT}:\n${text}")
endif()

# Its name and target, as the record's own name gives them, and the name as
# git describe gives it. A target for the system the build is for.
string(REGEX MATCH "\nVersion: ([^\n]+)\n" version_line "${text}")
set(recorded_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nTarget: ([^\n]+)\n" target_line "${text}")
set(recorded_target "${CMAKE_MATCH_1}")
if(NOT name STREQUAL "marks-${recorded_version}-${recorded_target}.buildinfo")
  fault("records the version '${recorded_version}' and the target '${recorded_target}', "
    "which do not name it")
endif()
if(NOT (TARGET_SYSTEM STREQUAL "Windows" AND recorded_target MATCHES "^win64$")
   AND NOT (TARGET_SYSTEM STREQUAL "Linux" AND recorded_target MATCHES "^Linux-x86_64$"))
  fault("records the target '${recorded_target}', not one for ${TARGET_SYSTEM} on x86-64")
endif()
if(NOT recorded_version STREQUAL described_version)
  fault("records the version '${recorded_version}', where git describe gives '${described_version}'")
endif()

# The files' time, and whence: SOURCE_DATE_EPOCH where the environment sets
# it, and then named in the record; else the commit's.
string(REGEX MATCH "\nTime: ([0-9]+)\n" time_line "${text}")
set(recorded_time "${CMAKE_MATCH_1}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(expected_time "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT text MATCHES "\nEnvironment:\n SOURCE_DATE_EPOCH=\"$ENV{SOURCE_DATE_EPOCH}\"\n")
    fault("does not name SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}, which the environment sets")
  endif()
else()
  if(text MATCHES "SOURCE_DATE_EPOCH")
    fault("names SOURCE_DATE_EPOCH, which the environment does not set")
  endif()
  set(expected_time "${described_version_time}")
endif()
if(NOT recorded_time STREQUAL expected_time)
  fault("records the time '${recorded_time}', not '${expected_time}'")
endif()

# What it describes: the archive beside it, by SHA-256 and size; and what it
# was built on.
if(NOT text MATCHES "\nChecksums-Sha256:\n ([0-9a-f]+) ([0-9]+) ([^\n]+)\n")
  fault("no Checksums-Sha256 of the archive")
else()
  set(recorded "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  get_filename_component(folder "${RECORD}" DIRECTORY)
  set(archive "${folder}/${CMAKE_MATCH_3}")
  set(actual "(none)")
  if(EXISTS "${archive}")
    file(SHA256 "${archive}" actual)
    file(SIZE "${archive}" size)
    string(APPEND actual " ${size}")
  endif()
  if(NOT actual STREQUAL recorded)
    fault("records ${recorded} for ${archive}, which is ${actual}")
  endif()
endif()
if(NOT text MATCHES "\nBuild-Architecture: amd64\n")
  fault("does not say it was built on amd64")
endif()
# Packages it must list, whatever it finds: those the compiler runs on.
foreach(package IN LISTS PACKAGES)
  string(REGEX REPLACE "([+.])" "\\\\\\1" pattern "${package}")
  if(NOT text MATCHES "\n ${pattern} \\(= [^)]+\\),?\n")
    fault("does not list ${package}")
  endif()
endforeach()

file(READ "${DOWNLOADS}" downloads)
if(NOT downloads MATCHES "\n(cmake -DRECORD=)([^ \n]+)( -P [^\n]+)\n")
  message(FATAL_ERROR "${DOWNLOADS} has no command 'cmake -DRECORD=<record> -P ...'")
endif()
set(COMPARE "${CMAKE_MATCH_0}")
string(STRIP "${COMPARE}" COMPARE)
set(command "${CMAKE_MATCH_1}\"$MARKS_RECORD\"${CMAKE_MATCH_3}")
# The record it names as written: one that DOWNLOADS.md names as a
# download, in the folder above the sources, which holds the downloads.
set(written "${CMAKE_MATCH_2}")
string(REGEX MATCHALL "`marks-[^`]+\\.buildinfo`" named "${downloads}")
list(TRANSFORM named REPLACE "^`(.*)`$" "../\\1")
if(NOT named)
  message(FATAL_ERROR "${DOWNLOADS} names no record (`marks-....buildinfo`)")
elseif(NOT written IN_LIST named)
  list(JOIN named " or " named)
  fault("${COMPARE} names the record ${written}, not the downloads' ${named}")
endif()
function(compare record out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MARKS_RECORD=${record}" sh -c "${command}"
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${out}_status "${status}" PARENT_SCOPE)
  set(${out}_said "${said}" PARENT_SCOPE)
endfunction()
compare("${RECORD}" same)
if(NOT same_status STREQUAL "0")
  fault("this machine, which built it, differs from it:\n${same_said}")
endif()

# A copy with its last package at another version, a package that is not
# installed, and another commit: the command must name each.
string(REGEX MATCHALL "\n [^ \n]+ \\(= [^)]+\\)" listed "${text}")
list(GET listed -1 last)
string(REGEX MATCH "\n ([^ ]+) \\(= ([^)]+)\\)" last "${last}")
set(package "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
string(REPLACE "\n ${package} (= ${version})" "\n ${package} (= ${version}.0),
 marks-not-a-package (= 1.0)" changed "${text}")
string(REGEX REPLACE "\nCommit: [^\n]+" "\nCommit: 0123456789abcdef0123456789abcdef01234567" changed "${changed}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(WRITE "${WORKDIR}/${name}" "${changed}")
compare("${WORKDIR}/${name}" other)
# CMake folds the lines of its error messages.
string(REGEX REPLACE "[ \t\r\n]+" " " other_said "${other_said}")
string(REGEX REPLACE "([+.])" "\\\\\\1" package "${package}")
string(REGEX REPLACE "([+.])" "\\\\\\1" version "${version}")
foreach(named IN ITEMS "${package}: ${version}\\.0 in the record" "marks-not-a-package: 1\\.0 in the record, not installed"
    "0123456789abcdef0123456789abcdef01234567")
  if(other_status STREQUAL "0" OR NOT other_said MATCHES "${named}")
    fault("for a changed record, ${COMPARE} does not say '${named}':\n${other_said}")
  endif()
endforeach()

# Read by dpkg's own parser, as Debian reads a .buildinfo, its relation
# fields as "package (= version)" entries, one a line.
function(debian_read record out)
  execute_process(COMMAND "${PERL}" -MDpkg::Control -MDpkg::Deps -e [=[
    my $c = Dpkg::Control->new(type => CTRL_FILE_BUILDINFO);
    $c->load($ARGV[0]);
    my $d = deps_parse($c->{"Installed-Build-Depends"} // "")
      or die "$ARGV[0]: no Installed-Build-Depends that dpkg reads\n";
    print $_->output(), "\n" for $d->get_deps();]=] "${record}"
    RESULT_VARIABLE status OUTPUT_VARIABLE entries ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "dpkg's parser cannot read ${record} (${status}):\n${errors}${faults}")
  endif()
  string(REGEX MATCHALL "[^\n]+" entries "${entries}")
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()
debian_read("${RECORD}" ours)

# What Debian's dpkg-genbuildinfo computes on this machine for the record's
# Build-Depends, and for none: a control file, a changelog and a files list
# naming the archive, in a scratch folder.
string(REGEX MATCH "\nBuild-Depends: ([^\n]*)\n" declared "${text}")
set(declared "${CMAKE_MATCH_1}")
string(REGEX MATCH " [0-9a-f]+ [0-9]+ ([^\n]+)\n" archive "${text}")
set(archive "${CMAKE_MATCH_1}")
get_filename_component(folder "${RECORD}" DIRECTORY)
foreach(case IN ITEMS computed none)
  set(scratch "${WORKDIR}/debian-${case}")
  set(depends "${declared}")
  if(case STREQUAL "none")
    set(depends "")
  endif()
  file(REMOVE_RECURSE "${scratch}")
  file(WRITE "${scratch}/debian/control"
    "Source: marks\nBuild-Depends: ${depends}\n\nPackage: marks\nArchitecture: any\nDescription: marks\n")
  file(WRITE "${scratch}/debian/changelog" "marks (${VERSION}) unstable; urgency=medium\n\n  * A release.\n\n -- marks <marks@marks.invalid>  Thu, 01 Jan 1970 00:00:00 +0000\n")
  file(WRITE "${scratch}/debian/files" "${archive} misc optional\n")
  execute_process(COMMAND "${GENBUILDINFO}" --build=any "-u${folder}" "-O${scratch}/computed.buildinfo"
    WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "dpkg-genbuildinfo failed in ${scratch} (${status}):\n${said}${faults}")
  endif()
  debian_read("${scratch}/computed.buildinfo" ${case})
endforeach()

# Each difference, both ways, by DOWNLOADS.md's rules: the record adds a
# package that diverts a file of one that Debian's list holds; Debian adds
# to every build build-essential and what it brings, packages that are not
# Essential and that nothing in the record depends on.
execute_process(COMMAND dpkg-query -W "-f=\${Essential} \${Package}\n" OUTPUT_VARIABLE essential)
string(REGEX MATCHALL "yes [^\n]+" essential "${essential}")
list(TRANSFORM essential REPLACE "^yes " "")
set(names "${ours}")
list(TRANSFORM names REPLACE " .*" "")
execute_process(COMMAND dpkg-query -W "-f=\${Depends}, \${Pre-Depends},\n" ${names} OUTPUT_VARIABLE depended)
string(REGEX REPLACE "\\([^)]*\\)|:any" "" depended " ${depended}")
foreach(entry IN LISTS computed)
  if(NOT entry IN_LIST ours)
    string(REGEX REPLACE " .*" "" package "${entry}")
    string(REGEX REPLACE "([+.])" "\\\\\\1" pattern "${package}")
    if(NOT entry IN_LIST none OR package IN_LIST essential OR depended MATCHES "[\n ,|]${pattern}[ ,|]"
       OR declared MATCHES "(^| )${pattern}(,|$)")
      fault("${entry} is in what dpkg-genbuildinfo computes, not in the record, and no rule of DOWNLOADS.md says why")
    endif()
  endif()
endforeach()
execute_process(COMMAND dpkg-divert --list OUTPUT_VARIABLE diversions)
foreach(entry IN LISTS ours)
  if(NOT entry IN_LIST computed)
    string(REGEX REPLACE " .*" "" package "${entry}")
    string(REGEX MATCHALL "diversion of [^ \n]+ to [^ \n]+ by ${package}\n" diverted "${diversions}")
    list(TRANSFORM diverted REPLACE "^diversion of ([^ ]+) .*" "\\1")
    set(owners "")
    if(diverted)
      execute_process(COMMAND dpkg-query --search ${diverted} OUTPUT_VARIABLE owners ERROR_QUIET)
    endif()
    set(explained OFF)
    foreach(other IN LISTS computed)
      string(REGEX REPLACE " .*" "" other "${other}")
      string(REGEX REPLACE "([+.])" "\\\\\\1" pattern "${other}")
      if(NOT other STREQUAL package AND owners MATCHES "(^|\n|, )${pattern}(:[a-z0-9]+)?[,:]")
        set(explained ON)
      endif()
    endforeach()
    if(NOT explained)
      fault("${entry} is in the record, not in what dpkg-genbuildinfo computes, and no rule of DOWNLOADS.md says why")
    endif()
  endif()
endforeach()

report_faults("${name}")
