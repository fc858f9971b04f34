# SPDX-License-Identifier: MIT
# Sets out to the names of the presets of kind (configure, workflow, ...)
# in the presets file json.
function(preset_names out json kind)
  file(READ "${json}" presets)
  string(JSON count LENGTH "${presets}" ${kind}Presets)
  math(EXPR last "${count} - 1")
  set(names "")
  foreach(at RANGE ${last})
    string(JSON name GET "${presets}" ${kind}Presets ${at} name)
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
