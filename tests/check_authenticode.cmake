# SPDX-License-Identifier: MIT
# The Windows release signed as its maintainer signs it, with a throwaway
# certificate made here: a certificate authority of its own and a code
# signing certificate that it issues, in a PKCS#12 file. Packages the build
# again with it (cpack, MARKS_AUTHENTICODE's options) into WORKDIR, and
# fails unless that release passes check_package.cmake, run with the
# definitions that package.unpack gives it, its signature attached to the
# tested marks.exe giving the packed one; unless the packed marks.exe
# verifies against the authority (osslsigncode verify) and a changed byte
# of it does not; and unless it runs under Wine as the unsigned one does.
#
#   cmake -DOPENSSL=... -DOSSLSIGNCODE=... -DPACKAGE_NAME=... -DVERSION_NAME=...
#         -DCONTENTS=... -DPROGRAMS=... -DBUILT=... -DRELEASE=...
#         -DWORKDIR=... -DTIMEOUT=... -P check_authenticode.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/keys")
set(keys "${WORKDIR}/keys")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${keys}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "could not ${what} (${status}):\n${said}")
  endif()
endfunction()

file(WRITE "${keys}/signer.ext" "keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
run("make the authority" "${OPENSSL}" req -x509 -newkey rsa:3072 -nodes -days 2
  -subj "/CN=marks throwaway authority" -addext "basicConstraints=critical,CA:TRUE"
  -addext "keyUsage=critical,keyCertSign" -keyout authority.key -out authority.pem)
run("ask for the signer's certificate" "${OPENSSL}" req -newkey rsa:3072 -nodes
  -subj "/CN=marks throwaway signer" -keyout signer.key -out signer.csr)
run("issue the signer's certificate" "${OPENSSL}" x509 -req -in signer.csr -days 2
  -CA authority.pem -CAkey authority.key -CAcreateserial -extfile signer.ext -out signer.pem)
run("pack the signer's key" "${OPENSSL}" pkcs12 -export -inkey signer.key -in signer.pem
  -out signer.p12 -passout pass:throwaway)

# The release as its maintainer makes it, into a folder of this check's: the
# build's package configuration, with the certificate named, as configuring
# with MARKS_AUTHENTICODE names it (cpack -D would split the list).
set(release "${WORKDIR}/release")
file(WRITE "${WORKDIR}/CPackConfig.cmake" "\
include([==[${BUILD_DIR}/CPackConfig.cmake]==])
set(CPACK_MARKS_RELEASE_DIR [==[${release}]==])
set(CPACK_MARKS_OSSLSIGNCODE [==[${OSSLSIGNCODE}]==])
set(CPACK_MARKS_AUTHENTICODE -pkcs12 [==[${keys}/signer.p12]==] -pass throwaway)
set(CPACK_MARKS_AUTHENTICODE_SIGNATURE [==[]==])
")
run("package the build, signed" "${CMAKE_CPACK_COMMAND}" --config "${WORKDIR}/CPackConfig.cmake"
  -B "${WORKDIR}/cpack")
set(unpacked "${WORKDIR}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DFACTS=${FACTS}" "-DWORKDIR=${WORKDIR}/package"
    "-DPACKAGE=${release}/${PACKAGE_NAME}" "-DUNPACKED=${unpacked}"
    "-DVERSION_NAME=${VERSION_NAME}" "-DCONTENTS=${CONTENTS}" "-DPROGRAMS=${PROGRAMS}"
    "-DBUILT=${BUILT}" "-DRELEASE=${RELEASE}" "-DOPTIMISED=${OPTIMISED}" "-DOBJDUMP=${OBJDUMP}"
    -DVERIFY=ON "-DAUTHORITY=${keys}/authority.pem"
    -P "${CMAKE_CURRENT_LIST_DIR}/check_package.cmake"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  fault("the signed release fails the package check:\n${said}")
endif()

file(GLOB signed "${unpacked}/*/marks.exe")
if(NOT signed)
  report_faults("the signed release")
  message(FATAL_ERROR "the signed release holds no marks.exe")
endif()
execute_process(COMMAND "${OSSLSIGNCODE}" verify -CAfile "${keys}/authority.pem" -in "${signed}"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status STREQUAL "0")
  fault("the signed marks.exe does not verify against its authority (${status}):\n${said}")
elseif(NOT said MATCHES "\nMessage digest algorithm *: SHA256\n")
  fault("the signed marks.exe is not signed over its SHA-256:\n${said}")
endif()
# One byte of the code changed, past the headers, as dd writes it.
file(COPY_FILE "${signed}" "${WORKDIR}/changed.exe")
file(READ "${signed}" byte HEX OFFSET 4096 LIMIT 1)
math(EXPR byte "0x${byte} ^ 1" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" byte "${byte}")
execute_process(COMMAND printf "\\x${byte}"
  COMMAND dd "of=${WORKDIR}/changed.exe" bs=1 seek=4096 conv=notrunc status=none)
execute_process(COMMAND "${OSSLSIGNCODE}" verify -CAfile "${keys}/authority.pem"
    -in "${WORKDIR}/changed.exe"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status STREQUAL "0")
  fault("marks.exe with a byte changed still verifies")
endif()

file(MAKE_DIRECTORY "${WORKDIR}/run")
set(words ${LAUNCHER} "${signed}")
run_program(run words "${WORKDIR}/run")
if(NOT run_status STREQUAL "0" OR NOT run_output STREQUAL "" OR NOT run_errors STREQUAL "")
  fault("the signed marks.exe ended with ${run_status}, wrote '${run_output}' "
    "and '${run_errors}'${run_wine}")
endif()

report_faults("the signed release")
