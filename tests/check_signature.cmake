# SPDX-License-Identifier: MIT
# Signs a copy of the release in RELEASE_DIR as its maintainer would, with
# CONTRIBUTING.md's line that writes and signs the sums and a GnuPG key made
# here for the purpose, named in a keyring whose default key is another, and
# checks it with DOWNLOADS.md's commands as they stand, with GPG first on
# the path: fails unless the sums name every file of the release, the
# commands pass on the whole release and on a downloader's folder that holds
# one archive, its sums and their signature alone, a byte more in an
# archive, a changed SHA256SUMS and a signature by another key each fail,
# DOWNLOADS.md's line that checks a rebuild passes a copy of the release and
# fails a changed one, and the line run again with a key that cannot sign leaves no signature of
# other sums.
# The keys live in short-lived folders under /tmp, for gpg's sockets need a
# short path.
#
#   cmake -DRELEASE_DIR=... -DSOURCE_DIR=... -DDOWNLOADS=... -DGPG=... -DWORKDIR=... -P check_signature.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/build/release")
glob_pattern("${RELEASE_DIR}" pattern)
file(GLOB files "${pattern}/marks-*")
if(NOT files)
  message(FATAL_ERROR "no release in ${RELEASE_DIR}: make the package first (cpack)")
endif()
file(COPY ${files} DESTINATION "${WORKDIR}/build/release")
# CONTRIBUTING.md's last release line, which the maintainer runs in the
# source folder: here WORKDIR, whose build/release holds the copy.
release_sums_line(sums_line)
string(RANDOM LENGTH 8 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 id)
set(keys "/tmp/marks-gpg-${id}")

function(run)
  cmake_parse_arguments(PARSE_ARGV 0 run "" "HOME;IN;OUT" "COMMAND")
  set(environment "")
  if(run_HOME)
    set(environment "GNUPGHOME=${keys}/${run_HOME}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} ${run_COMMAND}
    WORKING_DIRECTORY "${run_IN}" RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${run_OUT}_status "${status}" PARENT_SCOPE)
  set(${run_OUT}_said "${said}" PARENT_SCOPE)
endfunction()
macro(must name)
  if(NOT ${name}_status STREQUAL "0")
    file(REMOVE_RECURSE "${keys}")
    message(FATAL_ERROR "${name} failed (${${name}_status}):\n${${name}_said}")
  endif()
endmacro()

set(gpg "${GPG}" --batch --pinentry-mode loopback --passphrase "")
foreach(who IN ITEMS maintainer stranger user)
  file(MAKE_DIRECTORY "${keys}/${who}")
  file(CHMOD "${keys}/${who}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
# The maintainer's keyring's first key, its default, is not the one named.
foreach(who IN ITEMS maintainer stranger)
  set(names "marks ${who} <${who}@marks.invalid>")
  if(who STREQUAL "maintainer")
    list(PREPEND names "marks maintainer's other key <other@marks.invalid>")
  endif()
  foreach(name IN LISTS names)
    run(HOME ${who} IN "${WORKDIR}" OUT made COMMAND ${gpg} --quick-gen-key
      "${name}" ed25519 sign never)
    must(made)
  endforeach()
endforeach()
run(HOME maintainer IN "${WORKDIR}" OUT exported
  COMMAND ${gpg} --output "${WORKDIR}/maintainer.asc" --armor --export maintainer@marks.invalid)
must(exported)
run(HOME user IN "${WORKDIR}" OUT imported COMMAND ${gpg} --import "${WORKDIR}/maintainer.asc")
must(imported)

# The maintainer signs, as CONTRIBUTING.md's last release line does.
string(REPLACE "<key>" maintainer@marks.invalid line "${sums_line}")
run(HOME maintainer IN "${WORKDIR}" OUT signed COMMAND sh -c "${line}")
must(signed)
glob_pattern("${WORKDIR}/build/release" pattern)
file(GLOB released RELATIVE "${WORKDIR}/build/release" "${pattern}/marks-*")
list(SORT released)
file(STRINGS "${WORKDIR}/build/release/SHA256SUMS" summed)
list(TRANSFORM summed REPLACE "^[0-9a-f]+  " "")
if(NOT summed STREQUAL released)
  fault("SHA256SUMS names ${summed}, not the release's files ${released}")
endif()

# DOWNLOADS.md's commands that check a download.
file(READ "${DOWNLOADS}" downloads)
string(FIND "${downloads}" "\n## Checking a download\n" at)
if(at GREATER_EQUAL 0)
  string(SUBSTRING "${downloads}" ${at} -1 downloads)
endif()
if(at LESS 0 OR NOT downloads MATCHES "```sh\n([^`]+)```")
  message(FATAL_ERROR "${DOWNLOADS} has no commands under 'Checking a download'")
endif()
set(block "${CMAKE_MATCH_1}")
# Its Windows commands, which only Windows runs, must give SHA-256, as
# SHA256SUMS does: certutil's default is SHA-1.
foreach(command IN ITEMS "\n```powershell\nGet-FileHash -Algorithm SHA256 marks-[^ \n]+\\.zip\n```"
    "`certutil -hashfile marks-[^ `]+\\.zip SHA256`")
  if(NOT downloads MATCHES "${command}")
    fault("${DOWNLOADS} has no Windows command that gives the SHA-256, as ${command}")
  endif()
endforeach()
get_filename_component(gpg_folder "${GPG}" DIRECTORY)
set(commands "PATH='${gpg_folder}':\"$PATH\"\nset -e\n${block}")

# Sets faults where the user's check of folder, DOWNLOADS.md's commands or
# the ones given, does not end as expected.
function(check case folder expected)
  set(given "${commands}")
  if(ARGV3)
    set(given "${ARGV3}")
  endif()
  run(HOME user IN "${folder}" OUT verified COMMAND sh -c "${given}")
  set(outcome failed)
  if(verified_status STREQUAL "0")
    set(outcome verified)
  endif()
  if(NOT outcome STREQUAL expected)
    fault("${case}: ${outcome}, expected ${expected}:\n${verified_said}")
    set(faults "${faults}" PARENT_SCOPE)
  endif()
endfunction()
check("as signed" "${WORKDIR}/build/release" verified)

# A rebuild's check, DOWNLOADS.md's line as written, in a clone inside the
# folder that holds the downloads: the same files pass, a changed one fails.
if(NOT downloads MATCHES "\n## Rebuilding a release\n.*\n(\\(cd build/release && sha256sum -c[^\n]*)\n")
  message(FATAL_ERROR "${DOWNLOADS} has no line under 'Rebuilding a release' that checks the sums")
endif()
set(rebuild_line "${CMAKE_MATCH_1}")
file(COPY "${WORKDIR}/build/release/SHA256SUMS" DESTINATION "${WORKDIR}/downloads")
file(COPY ${files} DESTINATION "${WORKDIR}/downloads/marks/build/release")
foreach(expected IN ITEMS verified failed)
  check("DOWNLOADS.md's rebuild check, ${rebuild_line}" "${WORKDIR}/downloads/marks" ${expected}
    "${rebuild_line}")
  list(GET files 0 file)
  get_filename_component(file "${file}" NAME)
  file(APPEND "${WORKDIR}/downloads/marks/build/release/${file}" "x")
endforeach()

foreach(case IN ITEMS downloaded archive sums stranger)
  set(folder "${WORKDIR}/${case}")
  glob_pattern("${folder}" pattern)
  file(COPY "${WORKDIR}/build/release/" DESTINATION "${folder}")
  if(case STREQUAL "downloaded")
    file(GLOB others "${pattern}/marks-*")
    set(archives "${others}")
    list(FILTER archives INCLUDE REGEX "\\.(tar\\.gz|zip)$")
    list(POP_FRONT archives kept)
    list(REMOVE_ITEM others "${kept}")
    file(REMOVE ${others} "${folder}/none")
    check("one archive with its sums and their signature" "${folder}" verified)
  elseif(case STREQUAL "archive")
    file(GLOB archive "${pattern}/*.tar.gz" "${pattern}/*.zip")
    list(GET archive 0 archive)
    file(APPEND "${archive}" "x")
    check("a byte more in ${archive}" "${folder}" failed)
  elseif(case STREQUAL "sums")
    file(READ "${folder}/SHA256SUMS" sums)
    string(REGEX REPLACE "^[0-9a-f]" "0" changed "${sums}")
    if(changed STREQUAL sums)
      string(REGEX REPLACE "^[0-9a-f]" "1" changed "${sums}")
    endif()
    file(WRITE "${folder}/SHA256SUMS" "${changed}")
    check("a changed SHA256SUMS" "${folder}" failed)
  else()
    file(REMOVE "${folder}/SHA256SUMS.asc")
    run(HOME stranger IN "${folder}" OUT foreign COMMAND ${gpg} --armor --detach-sign
      --output SHA256SUMS.asc SHA256SUMS)
    must(foreign)
    check("signed by another key" "${folder}" failed)
  endif()
endforeach()

# Run again with a key that cannot sign, the line fails and keeps no
# signature of other sums.
string(REPLACE "<key>" nobody@marks.invalid line "${sums_line}")
run(HOME maintainer IN "${WORKDIR}" OUT unsigned COMMAND sh -c "${line}")
if(unsigned_status STREQUAL "0" OR EXISTS "${WORKDIR}/build/release/SHA256SUMS.asc")
  fault("run with a key that cannot sign, the release line ends ${unsigned_status}, "
    "and SHA256SUMS.asc stays beside sums written again")
endif()

foreach(who IN ITEMS maintainer stranger user)
  run(HOME ${who} IN "${WORKDIR}" OUT stopped COMMAND gpgconf --kill all)
endforeach()
file(REMOVE_RECURSE "${keys}")
report_faults("the release's signature")
