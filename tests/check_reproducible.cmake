# SPDX-License-Identifier: MIT
# Fails unless both releases rebuild bit for bit, as DOWNLOADS.md rebuilds them:
# their workflows, tests and all. REPROTEST builds a copy of the sources in
# SOURCE_DIR twice, the second time in another folder, at another time,
# under another umask, time zone, locale, home folder, host and domain name,
# PATH and environment (LIBRARY_PATH, CMAKE_GENERATOR=Ninja, a packager's
# CFLAGS, CXXFLAGS, CPPFLAGS and LDFLAGS, and the archivers' GZIP,
# TAR_OPTIONS and ZIPOPT among it), with another number of
# CPUs, with the file system listing every folder in a shuffled order
# (disorderfs), with address-space randomisation changed, and compares the
# archives of each release, their build records and their checksums. Where
# they differ, diffoscope says how. Then another user builds them once more,
# from a copy of their own, and the archives must match again, as DOWNLOADS.md's
# command that checks a rebuild finds them too. A variation
# this machine cannot make (no faketime; no disorderfs or /dev/fuse; no
# other user, where the check runs neither as root nor where it may map
# itself to root) is left out, with a message; the kernel is never varied.
#
#   cmake -DREPROTEST=... -DSOURCE_DIR=... -DWORKDIR=... -P check_reproducible.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# The sources as they stand, without the builds in them, and with the git
# folder, from which the package step takes the commit and its time.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORKDIR}/source"
  REGEX "^${source_pattern}/(build|out|\\.cache)$" EXCLUDE)

# reprotest's own user variation needs sudo; the other user's build below
# stands for it.
set(variations "+all,-user_group,-kernel")
find_program(FAKETIME faketime)
if(NOT FAKETIME)
  message(STATUS "not varied: the time (faketime was not found)")
  string(APPEND variations ",-time")
endif()
find_program(DISORDERFS disorderfs)
if(NOT DISORDERFS)
  message(STATUS "not varied: the order of folder entries (disorderfs was not found)")
  string(APPEND variations ",-fileordering")
elseif(NOT EXISTS /dev/fuse)
  message(STATUS "not varied: the order of folder entries (no /dev/fuse for disorderfs)")
  string(APPEND variations ",-fileordering")
endif()

# CONTRIBUTING.md's sums line, without its signature: no key signs here.
release_sums_line(sums)
string(REGEX REPLACE " && gpg [^)]*\\)$" ")" sums "${sums}")
if(sums MATCHES "<key>|gpg")
  message(FATAL_ERROR "cannot take the signing out of CONTRIBUTING.md's sums line: ${sums}")
endif()
set(build "cmake --workflow --preset release-linux && cmake --workflow --preset release-windows \
&& ${sums}")
# The release's folder, which both workflows fill.
set(files "build/release/marks-*.tar.gz build/release/marks-*.zip \
build/release/marks-*.buildinfo build/release/SHA256SUMS")
# What a stranger's environment may hold. reprotest reads each value as a
# pattern: \x2c is a comma.
set(environment
  "LIBRARY_PATH=/lib\\w{8}"
  "CMAKE_GENERATOR=Ninja"
  "CFLAGS=-O1 -mavx2"
  "CXXFLAGS=-g -O1 -mavx2 -fstack-protector-strong"
  "CPPFLAGS=-DMARKS_VARIED -D_FORTIFY_SOURCE=2"
  "LDFLAGS=-Wl\\x2c-z\\x2crelro"
  "GZIP=--rsyncable"
  "TAR_OPTIONS=--mode=a\\x2bw"
  "ZIPOPT=-0")

execute_process(
  COMMAND "${REPROTEST}" --verbosity 1 "--store-dir=${WORKDIR}/store"
    "--variations=${variations}"
    "--vary=environment.variables+=${environment}"
    -c "${build}" "${WORKDIR}/source" "${files}" -- null
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE said
  ERROR_VARIABLE said)
list(JOIN environment ", " shown)
message(STATUS "reprotest varied: ${variations}, and set ${shown}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the releases do not rebuild bit for bit (reprotest: ${status}):\n${said}")
endif()
message(STATUS "${said}")

# Another user builds them once more: root builds as nobody, and anyone
# else as root in a user namespace of their own. They build from a source
# archive that git archive makes of the commit, unpacked inside a git work
# tree of another commit, whose time must not leak in; where tracked files
# have changes not committed, which no archive of the commit holds, from a
# copy of the checkout.
set(control "${WORKDIR}/store/control/source-root/build/release/SHA256SUMS")
if(NOT EXISTS "${control}")
  message(FATAL_ERROR "reprotest kept no SHA256SUMS in ${WORKDIR}/store/control")
endif()
# The archives' lines of a SHA256SUMS.
function(archive_sums file out)
  set(lines "(none)")
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines REGEX "\\.(tar\\.gz|zip)$")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
# Who the other user is. nobody cannot reach into WORKDIR where a folder
# above it is private, as mktemp makes them: nobody builds in a folder of its
# own in /tmp instead, removed when done.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_other "")
set(other "${WORKDIR}/other-user")
if(uid STREQUAL "0")
  execute_process(COMMAND mktemp -d /tmp/marks-other-user.XXXXXX
    OUTPUT_VARIABLE other RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "could not make a folder for nobody in /tmp")
  endif()
  set(as_other setpriv --reuid=nobody --regid=nogroup --clear-groups)
  set(who "nobody")
else()
  execute_process(COMMAND unshare --map-root-user true RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_QUIET)
  if(status STREQUAL "0")
    set(as_other unshare --map-root-user)
    set(who "root in a user namespace")
  endif()
endif()
if(NOT as_other)
  message(STATUS "not varied: the builder's user (neither root nor a user namespace here)")
  return()
endif()
function(fail)
  if(uid STREQUAL "0")
    file(REMOVE_RECURSE "${other}")
  endif()
  message(FATAL_ERROR ${ARGN})
endfunction()

# The other user's own home and temporary folder: this build's TMPDIR is
# not theirs to write.
file(MAKE_DIRECTORY "${other}/home" "${other}/tmp")
find_program(GIT git REQUIRED)
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changed RESULT_VARIABLE status)
if(status STREQUAL "0" AND changed STREQUAL "")
  set(from "a source archive of the commit")
  set(enclosing -c user.name=enclosing -c user.email=enclosing@example.invalid)
  file(MAKE_DIRECTORY "${other}/source")
  execute_process(COMMAND "${GIT}" init -q "${other}" RESULT_VARIABLE init)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "GIT_COMMITTER_DATE=@1000000000 +0000"
      "GIT_AUTHOR_DATE=@1000000000 +0000" "${GIT}" -C "${other}" ${enclosing}
      commit -q --allow-empty -m enclosing
    RESULT_VARIABLE commit)
  execute_process(
    COMMAND "${GIT}" -C "${SOURCE_DIR}" archive HEAD
    COMMAND tar -x -C "${other}/source"
    RESULTS_VARIABLE archive)
  if(NOT "${init};${commit};${archive}" STREQUAL "0;0;0;0")
    fail("could not make ${from} in ${other} "
         "(git init, git commit, git archive, tar: ${init};${commit};${archive})")
  endif()
else()
  set(from "a copy of the checkout, whose changes are not committed")
  file(COPY "${WORKDIR}/source/" DESTINATION "${other}/source")
endif()
message(STATUS "the other user builds from ${from}")
if(uid STREQUAL "0")
  execute_process(COMMAND chown -R nobody: "${other}" RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    fail("could not give ${other} to nobody")
  endif()
endif()
execute_process(
  COMMAND ${as_other} "${CMAKE_COMMAND}" -E env "HOME=${other}/home" "TMPDIR=${other}/tmp"
    sh -c "${build}"
  WORKING_DIRECTORY "${other}/source"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE said
  ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  fail("the releases did not build as ${who} (${status}):\n${said}")
endif()
archive_sums("${control}" expected)
archive_sums("${other}/source/build/release/SHA256SUMS" got)
if(NOT got STREQUAL expected)
  string(REPLACE ";" "\n" expected "${expected}")
  string(REPLACE ";" "\n" got "${got}")
  fault("${expected}\nfirst, and as ${who}:\n${got}")
endif()
# DOWNLOADS.md's command that checks a rebuild against the SHA256SUMS that
# was downloaded into the folder above the sources, word for word: the first
# build's here.
file(READ "${DOWNLOADS}" readme)
if(NOT readme MATCHES "\n(\\(cd build/release && sha256sum -c [^\n]*\\))\n")
  fail("${DOWNLOADS} has no command that checks a rebuild against SHA256SUMS")
endif()
set(command "${CMAKE_MATCH_1}")
file(COPY_FILE "${control}" "${other}/SHA256SUMS")
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY "${other}/source"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX MATCHALL "[^\n]*: OK\n" passed "${said}")
list(LENGTH passed passed)
file(STRINGS "${control}" summed)
list(LENGTH summed summed)
if(NOT status STREQUAL "0" OR NOT passed EQUAL summed)
  fault("DOWNLOADS.md's ${command} (${status}) does not pass all ${summed} files:\n${said}")
endif()
if(faults)
  fail("the releases differ when ${who} builds them:${faults}")
endif()
if(uid STREQUAL "0")
  file(REMOVE_RECURSE "${other}")
endif()
message(STATUS "as ${who}, the archives were the same")
