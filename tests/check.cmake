# SPDX-License-Identifier: MIT
# What every check script starts with. First the build's facts, which
# add_check (tests/CMakeLists.txt) names in FACTS: the source and build
# folders, the generator, toolchain and configuration, the launcher, the
# tools found and the results. A -D definition of the same name, a test's
# own, stands.
#
# Then how a check collects and reports what it finds: fault() notes one
# fault and goes on, so that a run names them all, and report_faults()
# fails under a heading with every fault noted, or does nothing where there
# is none. A function that notes faults hands them back with
# set(faults "${faults}" PARENT_SCOPE).

if(FACTS)
  include("${FACTS}")
endif()

set(faults "")

macro(fault)
  string(APPEND faults "\n" ${ARGN})
endmacro()

# Any further arguments follow the faults in the message.
function(report_faults heading)
  if(faults)
    message(FATAL_ERROR "${heading}:${faults}" ${ARGN})
  endif()
endfunction()
