# SPDX-License-Identifier: MIT
# Finishes a release: writes SHA256SUMS in FOLDER, the release's folder, over
# every file of it, as sha256sum writes and checks it; and, where KEY names a
# GnuPG key of the maintainer's, signs it with a detached ASCII signature by
# that key, SHA256SUMS.asc. Without a key, no signature stays: one from
# before would sign other sums. The maintainer runs it last, once every
# release workflow has passed (CONTRIBUTING.md); the package step removes
# both, so that a folder whose package or checks failed has neither.
#
#   cmake -DFOLDER=build/release [-DKEY=...] -P cmake/release_sums.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT FOLDER)
  message(FATAL_ERROR "no release's folder given (-DFOLDER=build/release)")
endif()
# A folder given relative to the working folder, where cmake -P runs.
file(REAL_PATH "${FOLDER}" FOLDER)
file(REMOVE "${FOLDER}/SHA256SUMS" "${FOLDER}/SHA256SUMS.asc")
file(GLOB files RELATIVE "${FOLDER}" "${FOLDER}/marks-*")
if(NOT files)
  message(FATAL_ERROR "no release in '${FOLDER}': run the release workflows first")
endif()
list(SORT files)
find_program(SHA256SUM sha256sum REQUIRED)
execute_process(COMMAND "${SHA256SUM}" -- ${files} WORKING_DIRECTORY "${FOLDER}"
  OUTPUT_FILE "${FOLDER}/SHA256SUMS" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  file(REMOVE "${FOLDER}/SHA256SUMS")
  message(FATAL_ERROR "sha256sum failed in ${FOLDER} (${status}):\n${errors}")
endif()

if(KEY)
  find_program(GPG gpg)
  if(NOT GPG)
    message(FATAL_ERROR "signing SHA256SUMS needs gpg (Debian's package gnupg)")
  endif()
  execute_process(
    COMMAND "${GPG}" --batch --yes --local-user "${KEY}" --armor --detach-sign
      --output SHA256SUMS.asc SHA256SUMS
    WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "gpg could not sign ${FOLDER}/SHA256SUMS with ${KEY}:\n${errors}")
  endif()
  message(STATUS "Signed ${FOLDER}/SHA256SUMS with ${KEY}: SHA256SUMS.asc")
endif()
