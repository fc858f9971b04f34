# SPDX-License-Identifier: MIT
# Writes SHA256SUMS in FOLDER, a release's folder, over every other file in
# it, as sha256sum writes and checks it; and, where KEY names a GnuPG key of
# the maintainer's, signs it with a detached ASCII signature,
# SHA256SUMS.asc. Without a key, no signature stays: one from before would
# sign other sums. archive.cmake runs it for each package it makes.
#
#   cmake -DFOLDER=... [-DKEY=...] -P cmake/release_sums.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE "${FOLDER}/SHA256SUMS" "${FOLDER}/SHA256SUMS.asc")
file(GLOB files RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 "${FOLDER}/${file}" hash)
  string(APPEND sums "${hash}  ${file}\n")
endforeach()
file(WRITE "${FOLDER}/SHA256SUMS" "${sums}")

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
