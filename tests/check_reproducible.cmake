# SPDX-License-Identifier: MIT
# Fails unless both releases rebuild bit for bit, built and packaged as
# DOWNLOADS.md rebuilds them (their tests run in their own workflows).
# REPROTEST builds a copy of the sources in SOURCE_DIR twice: a control,
# and an experiment in another folder, at another time, under another
# umask, time zone, locale, home folder, host and domain name, PATH and
# environment (the variables below, which the release presets set or which
# change nothing), with another number of CPUs, with the file system listing
# every folder in a shuffled order (disorderfs), with address-space
# randomisation changed, under another kernel's name and personality
# (setarch), as another user (nobody, in a user namespace of its own), and,
# where the checkout holds no change, from a source archive that
# git archive makes of the commit, unpacked in a git work tree of another
# commit, whose time must not leak in. It compares the archives of each
# release, their build records and their checksums, and diffoscope says how
# they differ; and DOWNLOADS.md's command that checks a rebuild must find
# the experiment's archives those of the control's SHA256SUMS. A variation
# this machine cannot make, in NOT_VARIED (time, fileordering, user), is
# left out; tests/CMakeLists.txt makes each a skip of its own.
#
#   cmake -DREPROTEST=... -DSOURCE_DIR=... -DDOWNLOADS=... -DWORKDIR=... [-DNOT_VARIED=...]
#         -P check_reproducible.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# The sources as they stand, without the builds in them, and with the git
# folder, from which the package step takes the commit and its time.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORKDIR}/source"
  REGEX "^${source_pattern}/(build|out|\\.cache)$" EXCLUDE)

# reprotest's own user variation needs sudo: a user namespace stands for it.
# What this machine cannot vary, NOT_VARIED, stands as a skip of its own.
set(variations "+all,-user_group")
set(as_other "unshare --user --map-user=65534 --map-group=65534")
foreach(variation IN LISTS NOT_VARIED)
  if(variation STREQUAL "user")
    set(as_other "")
  else()
    string(APPEND variations ",-${variation}")
  endif()
endforeach()
find_program(GIT git REQUIRED)
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changed RESULT_VARIABLE status)
set(from_archive "")
if(status STREQUAL "0" AND changed STREQUAL "")
  set(from_archive "git archive HEAD | tar -x && rm -rf .git && git init -q .. \
&& GIT_COMMITTER_DATE='@1000000000 +0000' GIT_AUTHOR_DATE='@1000000000 +0000' git -C .. \
-c user.name=enclosing -c user.email=enclosing@example.invalid commit -q --allow-empty -m enclosing && ")
else()
  message(STATUS "not varied: the form of the sources (the checkout has changes that no archive holds)")
endif()

# CONTRIBUTING.md's sums line, without its signature: no key signs here.
release_sums_line(sums)
string(REGEX REPLACE " && gpg [^)]*\\)$" ")" sums "${sums}")
if(sums MATCHES "<key>|gpg")
  message(FATAL_ERROR "cannot take the signing out of CONTRIBUTING.md's sums line: ${sums}")
endif()
set(build "")
foreach(preset IN ITEMS release-linux release-windows)
  string(APPEND build "cmake --preset ${preset} -DBUILD_TESTING=OFF && cmake --build --preset ${preset} \
&& cpack --preset ${preset} && ")
endforeach()
string(APPEND build "${sums}")
# The experiment's, which its environment tells apart.
set(build "if [ -n \"$MARKS_EXPERIMENT\" ]; then ${from_archive}exec ${as_other} sh -c '${build}'; \
else ${build}; fi")
# The release's folder, which both workflows fill.
set(files "build/release/marks-*.tar.gz build/release/marks-*.zip \
build/release/marks-*.buildinfo build/release/SHA256SUMS")
# What a stranger's environment may hold. reprotest reads each value as a
# pattern: \x2c is a comma.
set(environment
  "MARKS_EXPERIMENT=1"
  "LIBRARY_PATH=/lib\\w{8}"
  "CPATH=/usr/include/marks-varied"
  "COMPILER_PATH=/usr/lib/marks-varied"
  "DESTDIR=/opt/marks-varied"
  "CMAKE_GENERATOR=Ninja"
  "CMAKE_BUILD_TYPE=Debug"
  "CC=clang"
  "CXX=clang\\+\\+"
  "CMAKE_EXPORT_COMPILE_COMMANDS=ON"
  "CMAKE_COLOR_DIAGNOSTICS=ON"
  "CMAKE_BUILD_PARALLEL_LEVEL=1"
  "VERBOSE=1"
  "CFLAGS=-O1 -mavx2"
  "CXXFLAGS=-g -O1 -mavx2 -fstack-protector-strong"
  "CPPFLAGS=-DMARKS_VARIED -D_FORTIFY_SOURCE=2"
  "LDFLAGS=-Wl\\x2c-z\\x2crelro"
  "RCFLAGS=-DMARKS_VARIED"
  "GZIP=--rsyncable"
  "TAR_OPTIONS=--mode=a\\x2bw"
  "ZIPOPT=-0")

# The control on half the machine's CPUs, the experiment on another number.
cmake_host_system_information(RESULT cpus QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR cpus "(${cpus} + 1) / 2")
execute_process(
  COMMAND "${REPROTEST}" --verbosity 1 "--store-dir=${WORKDIR}/store" "--min-cpus=${cpus}"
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

# DOWNLOADS.md's command that checks a rebuild against the SHA256SUMS that
# was downloaded into the folder above the sources, word for word: the
# experiment's archives against the control's sums.
set(control "${WORKDIR}/store/control/source-root/build/release/SHA256SUMS")
set(other "${WORKDIR}/store/experiment-1")
file(READ "${DOWNLOADS}" text)
if(NOT EXISTS "${control}" OR NOT text MATCHES "\n(\\(cd build/release && sha256sum -c [^\n]*\\))\n")
  message(FATAL_ERROR "no SHA256SUMS in ${control}, or ${DOWNLOADS} has no command that checks a rebuild")
endif()
set(command "${CMAKE_MATCH_1}")
file(COPY_FILE "${control}" "${other}/SHA256SUMS")
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY "${other}/source-root"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX MATCHALL "[^\n]*: OK\n" passed "${said}")
list(LENGTH passed passed)
file(STRINGS "${control}" summed)
list(LENGTH summed summed)
if(NOT status STREQUAL "0" OR NOT passed EQUAL summed)
  fault("DOWNLOADS.md's ${command} (${status}) does not pass all ${summed} files:\n${said}")
endif()
report_faults("the rebuilt releases")
