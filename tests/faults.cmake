# SPDX-License-Identifier: MIT
# How every check script collects and reports what it finds: fault() notes
# one fault and goes on, so that a run names them all, and report_faults()
# fails under a heading with every fault noted, or does nothing where there
# is none. A function that notes faults hands them back with
# set(faults "${faults}" PARENT_SCOPE).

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
