# SPDX-License-Identifier: MIT
# Signs PROGRAM, a Windows image, in place with an Authenticode signature
# over its SHA-256, as osslsigncode makes it, with the certificate and key
# that OPTIONS names: a list of osslsigncode's own options, -pkcs12 <file>
# with -pass or -readpass, or -pkcs11module, -certs and -key for a token.
# Then writes the signature alone to SIGNATURE, which
# `osslsigncode attach-signature` puts back onto an unsigned rebuild to give
# the signed bytes. Where PUBLISHED names such a signature instead, as a
# rebuild of a signed release does, attaches that one and copies it to
# SIGNATURE. The signature carries no time stamp, which needs a time
# stamping server. archive.cmake runs it for a signed release.
#
#   cmake -DOSSLSIGNCODE=... -DPROGRAM=... -DSIGNATURE=... -DOPTIONS=...|-DPUBLISHED=...
#         -P cmake/authenticode.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT OSSLSIGNCODE)
  message(FATAL_ERROR "signing marks.exe needs osslsigncode (Debian's package osslsigncode)")
endif()
function(run what)
  execute_process(COMMAND "${OSSLSIGNCODE}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "osslsigncode could not ${what} (${status}):\n${said}")
  endif()
endfunction()

set(signed "${PROGRAM}.signed")
file(REMOVE "${signed}" "${SIGNATURE}")
if(PUBLISHED)
  # attach-signature also checks the certificate's chain, against the
  # system's authorities, and fails where it does not trust the one that
  # issued it, having written the file all the same: what it attached is
  # held to the published signature instead. Whom to trust is Windows' to
  # say, and the rebuild is held to the published SHA256SUMS.
  execute_process(COMMAND "${OSSLSIGNCODE}" attach-signature -sigin "${PUBLISHED}"
    -in "${PROGRAM}" -out "${signed}" RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(EXISTS "${signed}")
    run("take the signature from ${signed}" extract-signature -in "${signed}" -out "${SIGNATURE}")
  endif()
  if(NOT EXISTS "${SIGNATURE}")
    message(FATAL_ERROR "osslsigncode could not attach ${PUBLISHED} to ${PROGRAM} (${status}):\n${said}")
  endif()
  file(SHA256 "${PUBLISHED}" published_hash)
  file(SHA256 "${SIGNATURE}" attached_hash)
  if(NOT attached_hash STREQUAL published_hash)
    message(FATAL_ERROR "${PROGRAM} does not carry ${PUBLISHED} once it is attached")
  endif()
else()
  run("sign ${PROGRAM}" sign -h sha256 ${OPTIONS} -in "${PROGRAM}" -out "${signed}")
  run("take the signature from ${signed}" extract-signature -in "${signed}" -out "${SIGNATURE}")
endif()
# A program as the install gave it: osslsigncode writes a new file.
file(RENAME "${signed}" "${PROGRAM}")
file(CHMOD "${PROGRAM}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
message(STATUS "Signed ${PROGRAM} (Authenticode, SHA-256); its signature: ${SIGNATURE}")
