# SPDX-License-Identifier: MIT
# Stands for the check NAME, which cannot run here for REASON: prints
# "not run: REASON", which the suite counts as a skip. Where the environment
# sets MARKS_FAIL_ON_SKIP, as CI does, it fails instead, unless the build
# declares the reason (DECLARED): a CI run runs every check.
#
#   cmake -DNAME=... -DREASON=... -DDECLARED=ON|OFF -P not_run.cmake

cmake_minimum_required(VERSION 3.25)

if("$ENV{MARKS_FAIL_ON_SKIP}" AND NOT DECLARED)
  message(FATAL_ERROR "${NAME} did not run: ${REASON}. MARKS_FAIL_ON_SKIP "
                      "is set: install what it needs, or declare the skip")
endif()
message("not run: ${REASON}")
