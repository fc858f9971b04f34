# SPDX-License-Identifier: MIT
# Holds run_program.cmake's verdict under Wine to what Wine's lines say, with
# a stand-in for a Windows program that writes one line to stderr and exits
# on its first start, and exits 0 on any later one: only a failure of Wine's
# own runs once more; the program's crash, or its own failure, stands as the
# first run's, and out_wine says which it was in Wine's words.
#
#   cmake -DWORKDIR=... -DTIMEOUT=... -P check_run_program.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

# run_program asks only whether it is set.
set(ENV{WINEPREFIX} "${WORKDIR}/prefix")

# name | the first start's line on stderr | its status ("KILL": a signal
# ends it) | the status that the check sees | what out_wine holds
set(cases
  "teb|err:virtual:virtual_alloc_first_teb wine_anon_mmap failed, c0000018|1|0|Wine failed on its own"
  "ld.so|Inconsistency detected by ld.so: dl-close.c: 794: _dl_close: Assertion failed!|127|0|Wine failed on its own"
  "signal|0024:fixme:ntdll:NtQuerySystemInformation info_class 0xd3|KILL|0|Wine's own process ended by a signal"
  "page fault|wine: Unhandled page fault on read access to 0000000000000000 at address 0000000140001000 (thread 0024), starting debugger...|5|5|The program crashed (status 5), as Wine says:\nwine: Unhandled page fault"
  "seh|0024:err:seh:NtRaiseException Unhandled exception code c0000005 flags 0 addr 0x140001000|5|5|The program crashed (status 5), as Wine says:\n0024:err:seh:NtRaiseException"
  "stub|wine: Call from 00006FFFFFC0A3B8 to unimplemented function msvcrt.dll._get_wpgmptr, aborting|3|3|The program crashed (status 3), as Wine says:\nwine: Call from"
  "warning|0024:warn:file:CreateFileW Unable to create file (status c0000022)|1|1|Wine said:\n0024:warn:file:CreateFileW"
  "program|marks: a line of the program's own|3|3|Wine said nothing of its own")
set(stand_in [=[
test -e "$1" && exit 0
: > "$1"
printf '%s\n' "$2" >&2
test "$3" = KILL && kill -KILL $$
exit "$3"]=])

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 line)
  list(GET case 2 first_status)
  list(GET case 3 expected_status)
  list(GET case 4 expected_wine)
  math(EXPR index "${index} + 1")
  set(words sh -c "${stand_in}" sh "${WORKDIR}/started.${index}" "${line}" "${first_status}")
  run_program(run words "${WORKDIR}")
  if(NOT run_status STREQUAL expected_status)
    fault("${name}: status ${run_status}, expected ${expected_status}${run_wine}")
  endif()
  string(FIND "${run_wine}" "${expected_wine}" at)
  if(at LESS 0)
    fault("${name}: out_wine does not say '${expected_wine}':${run_wine}")
  endif()
  # Wine's lines are Wine's; the program's stay the program's.
  set(expected_errors "")
  if(name STREQUAL "program")
    set(expected_errors "${line}\n")
  endif()
  if(NOT run_errors STREQUAL expected_errors)
    fault("${name}: out_errors is '${run_errors}', expected '${expected_errors}'")
  endif()
endforeach()
report_faults("run_program under Wine")
