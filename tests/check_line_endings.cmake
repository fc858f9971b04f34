# SPDX-License-Identifier: MIT
# Fails unless a checkout of SOURCE_DIR's commit made as Git for Windows
# makes one by default, with core.autocrlf=true, in WORKDIR, gives every
# tracked file LF line ends, as GIT lists them: the bytes that ship and
# build what ships are the same from any checkout.
#
#   cmake -DGIT=... -DSOURCE_DIR=... -DWORKDIR=... -P check_line_endings.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")

file(REMOVE_RECURSE "${WORKDIR}")
execute_process(
  COMMAND "${GIT}" -c core.autocrlf=true clone --quiet --no-hardlinks "${SOURCE_DIR}" "${WORKDIR}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "git could not clone ${SOURCE_DIR}: ${errors}")
endif()
execute_process(COMMAND "${GIT}" -C "${WORKDIR}" -c core.autocrlf=true ls-files --eol
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "git ls-files failed in ${WORKDIR}: ${errors}")
endif()
string(REGEX MATCHALL "[^\n]*w/crlf[^\n]*" crlf "${listing}")
if(crlf)
  list(JOIN crlf "\n  " crlf)
  message(FATAL_ERROR "an autocrlf=true checkout gives CR LF line ends:\n  ${crlf}")
endif()
