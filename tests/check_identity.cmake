# SPDX-License-Identifier: MIT
# Packages a scratch clone of SOURCE_DIR's commit in WORKDIR, with the
# changes to its tracked files that are not yet committed as a commit of
# the clone's own, so that the code tested is the code here, a Linux build
# by GENERATOR, under each state of its tags and files that the table below
# gives, and fails unless each package is named as the state says, or the
# package step fails saying why: a release is the commit that carries the
# tag vVERSION among all its tags, and only a clean one, whatever files git
# does not track; a v tag of another version, a release candidate's too,
# stops the package step; a checkout without tags says so; the
# package step reads the sources as they are then, and fails on a change
# since the build was configured, whether or not it changes the name. Then the same from a source archive that
# git archive makes of the tagged commit, of one untagged, and of one tagged
# as another version. Every case packages into one release folder, which
# must then hold that package and its record alone, whose Commit names the
# commit with -dirty where the package's name has it, and whose Time is the
# commit's, or SOURCE_DATE_EPOCH's where it is set; and the record's
# comparison (cmake/build_record.cmake) tells a changed checkout from the
# commit without its change. GIT runs git; the packages end -PACKAGE
# (Linux-x86_64.tar.gz).
#
#   cmake -DGIT=... -DSOURCE_DIR=... -DGENERATOR=... -DVERSION=... -DPACKAGE=... -DWORKDIR=...
#         -DTIMEOUT=... -P check_identity.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
# All of it in a folder whose name holds brackets, which a glob of a path
# below it would take as its own.
set(WORKDIR "${WORKDIR}/in [x]")
file(MAKE_DIRECTORY "${WORKDIR}")
set(clone "${WORKDIR}/clone")
set(ENV{GIT_AUTHOR_NAME} marks)
set(ENV{GIT_AUTHOR_EMAIL} marks@invalid)
set(ENV{GIT_COMMITTER_NAME} marks)
set(ENV{GIT_COMMITTER_EMAIL} marks@invalid)
unset(ENV{SOURCE_DATE_EPOCH})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${said}")
  endif()
endfunction()
function(git)
  run("${GIT}" -C "${clone}" ${ARGN})
endfunction()

# A clone of the commit alone, with no tags, as `git clone --no-tags` gives.
run("${GIT}" clone --quiet --no-tags --no-hardlinks "${SOURCE_DIR}" "${clone}")
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" diff HEAD --binary
  OUTPUT_VARIABLE changes RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "git diff HEAD failed in ${SOURCE_DIR} (${status})")
elseif(changes)
  file(WRITE "${WORKDIR}/changes.diff" "${changes}")
  git(apply --index "${WORKDIR}/changes.diff")
  git(commit --quiet --no-verify -m "The changes not yet committed")
endif()
execute_process(COMMAND "${GIT}" -C "${clone}" rev-parse HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE)
string(SUBSTRING "${commit}" 0 12 short)
set(released "marks-${VERSION}-${PACKAGE}")
set(release "${WORKDIR}/release")
set(unreleased "marks-${VERSION}-g${short}-${PACKAGE}")

# Configures the sources in folder, packages them, and checks the outcome:
# the archive's name, or a failure whose output says expected_failure; the
# output must also say note, where one is given.
function(package case folder expected_name expected_failure note edit)
  set(build "${WORKDIR}/build-${case}")
  file(REMOVE_RECURSE "${build}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${folder}" -B "${build}" -G "${GENERATOR}"
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMARKS_RELEASE=ON
      "-DMARKS_RELEASE_DIR=${release}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(status STREQUAL "0" AND edit)
    file(APPEND "${folder}/${edit}" "// edited after configure\n")
  endif()
  if(status STREQUAL "0")
    execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" WORKING_DIRECTORY "${build}"
      RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  endif()
  glob_pattern("${release}" pattern)
  file(GLOB made RELATIVE "${release}" "${pattern}/marks-*-${PACKAGE}")
  # CMake folds the lines of its error messages.
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${said}")
  set(problem "")
  if(expected_failure)
    if(status STREQUAL "0" OR NOT said MATCHES "${expected_failure}")
      set(problem "packaged ${made} (${status}); expected a failure saying '${expected_failure}'")
    endif()
  elseif(NOT status STREQUAL "0")
    set(problem "the package step failed (${status})")
  elseif(NOT made STREQUAL expected_name)
    set(problem "packaged ${made}, not ${expected_name}")
  else()
    string(REGEX REPLACE "\\.tar\\.gz$" ".buildinfo" record "${expected_name}")
    glob_pattern("${release}" pattern)
    file(GLOB held RELATIVE "${release}" "${pattern}/*")
    set(expected "${expected_name};${record}")
    list(SORT held)
    list(SORT expected)
    if(NOT held STREQUAL expected)
      set(problem "the release folder holds ${held}, not ${expected_name} and ${record} alone")
    else()
      file(READ "${release}/${record}" text)
      string(REGEX MATCH "\nCommit: [0-9a-f]+(-dirty)?\n" commit_line "${text}")
      string(REGEX MATCH "-dirty-" dirty "${expected_name}")
      if(NOT commit_line OR (dirty AND NOT commit_line MATCHES "-dirty")
         OR (NOT dirty AND commit_line MATCHES "-dirty"))
        set(problem "the record's commit is '${commit_line}' for ${expected_name}")
      endif()
      # The commit's time, as git or the archive's cmake/archival.txt says.
      if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(time "$ENV{SOURCE_DATE_EPOCH}")
      elseif(EXISTS "${folder}/.git")
        execute_process(COMMAND "${GIT}" -C "${folder}" log -1 --format=%ct
          OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE)
      else()
        file(STRINGS "${folder}/cmake/archival.txt" time REGEX "^time=")
        string(REGEX REPLACE "^time=" "" time "${time}")
      endif()
      if(NOT text MATCHES "\nTime: ${time}\n")
        string(APPEND problem "the record's Time is not ${time}:\n${text}")
      endif()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 tar --full-time -tvzf
          "${release}/${expected_name}" OUTPUT_VARIABLE listing)
      execute_process(COMMAND date -u -d "@${time}" "+%Y-%m-%d %H:%M:%S"
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REGEX MATCHALL "\n[^\n]+" entries "\n${listing}")
      list(FILTER entries EXCLUDE REGEX " ${stamp} ")
      if(NOT listing OR entries)
        string(APPEND problem "entries of another time than ${stamp}:${entries}")
      endif()
    endif()
  endif()
  if(note AND NOT said MATCHES "${note}")
    string(APPEND problem "; the package step does not say '${note}'")
  endif()
  if(problem)
    fault("${case}: ${problem}\n${said}")
    set(faults "${faults}" PARENT_SCOPE)
  endif()
endfunction()

package(no_tags "${clone}" "${unreleased}" "" "has no tags" "")
# SOURCE_DATE_EPOCH, where set, is the files' time and the record's.
set(ENV{SOURCE_DATE_EPOCH} 1000000000)
package(source_date_epoch "${clone}" "${unreleased}" "" "" "")
unset(ENV{SOURCE_DATE_EPOCH})
# A file that git does not track changes nothing.
file(WRITE "${clone}/untracked.txt" "not tracked\n")
package(untracked "${clone}" "${unreleased}" "" "" "")
file(REMOVE "${clone}/untracked.txt")
git(tag nightly)
package(other_tag "${clone}" "${unreleased}" "" "" "")
# A release candidate's tag is another version's.
string(REPLACE "." "\\." version_pattern "${VERSION}")
git(tag "v${VERSION}-rc1")
package(release_candidate "${clone}" "" "tagged v${version_pattern}-rc1" "" "")
git(tag -d "v${VERSION}-rc1")
git(tag "v${VERSION}")
package(lightweight "${clone}" "${released}" "" "" "")
git(tag -d "v${VERSION}")
git(tag -a -m "marks ${VERSION}" "v${VERSION}")
package(annotated_and_nightly "${clone}" "${released}" "" "" "")
git(tag v9.9.9)
package(another_version "${clone}" "" "tagged v9\\.9\\.9" "" "")
git(tag -d v9.9.9)
package(edited_after_configure "${clone}" "" "configure again" "" src/marks.cpp)
git(checkout --quiet -- src/marks.cpp)
file(APPEND "${clone}/README.md" "\nStaged.\n")
git(add README.md)
package(staged "${clone}" "marks-${VERSION}-g${short}-dirty-${PACKAGE}" "" "" "")
# A change since configure that leaves the name as it was stops it too.
package(staged_edited_after_configure "${clone}" "" "configure again" "" LICENSE)
git(checkout --quiet -- LICENSE)
# Its record matches these sources, and the record of the commit without
# the change does not.
string(REGEX REPLACE "\\.tar\\.gz$" ".buildinfo" record "${release}/marks-${VERSION}-g${short}-dirty-${PACKAGE}")
file(READ "${record}" text)
string(REPLACE "\nCommit: ${commit}-dirty\n" "\nCommit: ${commit}\n" clean "${text}")
file(WRITE "${WORKDIR}/clean.buildinfo" "${clean}")
foreach(compared IN ITEMS "${record}" "${WORKDIR}/clean.buildinfo")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DRECORD=${compared}" -P cmake/build_record.cmake
    WORKING_DIRECTORY "${clone}" RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${said}")
  if(compared STREQUAL record AND NOT status STREQUAL "0")
    fault("the comparison finds the staged clone unlike its own record (${status}): ${said}")
  elseif(NOT compared STREQUAL record AND (status STREQUAL "0" OR NOT said MATCHES "'${commit}-dirty'"))
    fault("the comparison does not tell the staged clone from its commit ${commit} (${status}): ${said}")
  endif()
endforeach()
git(reset --quiet --hard)

# From source archives: of the tagged commit, of a commit after it, and of
# that commit tagged as another version.
foreach(case IN ITEMS tagged later another_version)
  if(case STREQUAL "later")
    file(APPEND "${clone}/README.md" "\nLater.\n")
    git(commit --quiet -am "A later commit")
    execute_process(COMMAND "${GIT}" -C "${clone}" rev-parse --short=12 HEAD
      OUTPUT_VARIABLE later OUTPUT_STRIP_TRAILING_WHITESPACE)
  elseif(case STREQUAL "another_version")
    git(tag v9.9.9)
  endif()
  file(MAKE_DIRECTORY "${WORKDIR}/archive-${case}")
  git(archive --output "${WORKDIR}/archive-${case}.tar" HEAD)
  run(tar -xf "${WORKDIR}/archive-${case}.tar" -C "${WORKDIR}/archive-${case}")
endforeach()
git(tag -d v9.9.9)
package(archive_tagged "${WORKDIR}/archive-tagged" "${released}" "" "" "")
package(archive_later "${WORKDIR}/archive-later"
  "marks-${VERSION}-g${later}-${PACKAGE}" "" "" "")
package(archive_another_version "${WORKDIR}/archive-another_version" "" "tagged v9\\.9\\.9" "" "")
package(tag_one_commit_back "${clone}" "marks-${VERSION}-g${later}-${PACKAGE}" "" "" "")

report_faults("the packages' names")
