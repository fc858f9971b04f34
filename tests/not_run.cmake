# SPDX-License-Identifier: MIT
# Stands for the check NAME, which cannot run here for REASON: prints
# "not run: REASON", which the suite counts as a skip. Where the environment
# sets CI to a true value, as CI services do, it fails instead, unless
# REASON is the one skip the build declares, DECLARED: a CI run runs every
# check.
#
#   cmake -DNAME=... -DREASON=... [-DDECLARED=...] -P not_run.cmake

cmake_minimum_required(VERSION 3.25)

set(declared OFF)
if(NOT DECLARED STREQUAL "" AND REASON STREQUAL DECLARED)
  set(declared ON)
endif()
if("$ENV{CI}" AND NOT declared)
  message(FATAL_ERROR "${NAME} did not run: ${REASON}. CI is set: install "
                      "what it needs, or declare the skip")
endif()
message("not run: ${REASON}")
