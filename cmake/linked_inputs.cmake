# SPDX-License-Identifier: MIT
# marks_linked_inputs(out) sets out to the toolchain's files that the link
# put into marks, as the link itself recorded them: PDB's module list as
# PDBUTIL (llvm-pdbutil) reads it, or the GNU linker's MAP. Each is a path,
# or path(member) for an archive's member; the build's own objects and
# resources, which have no absolute path there, are left out. Fails where
# the record names none. notices.cmake reads them, and so does the
# check of the notices.

function(marks_linked_inputs out)
  set(inputs "")
  if(PDB)
    execute_process(COMMAND "${PDBUTIL}" dump -modules "${PDB}"
      RESULT_VARIABLE status OUTPUT_VARIABLE modules ERROR_VARIABLE errors)
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "${PDBUTIL} cannot read ${PDB} (${status}):\n${errors}")
    endif()
    string(REGEX MATCHALL "Mod [0-9]+ \\| `[^`]*`:[^\n]*\n *Obj: `[^`]*`" entries "${modules}")
    foreach(entry IN LISTS entries)
      string(REGEX MATCH "`([^`]*)`:[^\n]*\n *Obj: `([^`]*)`" parts "${entry}")
      set(module "${CMAKE_MATCH_1}")
      set(object "${CMAKE_MATCH_2}")
      if(object MATCHES "\\.a$")
        list(APPEND inputs "${object}(${module})")
      else()
        list(APPEND inputs "${object}")
      endif()
    endforeach()
  elseif(MAP)
    file(STRINGS "${MAP}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^(/[^ ]+\\.a\\([^) ]+\\))$" OR line MATCHES "^LOAD (/[^ ]+\\.o)$")
        list(APPEND inputs "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  else()
    message(FATAL_ERROR "no record of the link's inputs given (PDB or MAP)")
  endif()
  list(FILTER inputs INCLUDE REGEX "^/")
  list(REMOVE_DUPLICATES inputs)
  if(NOT inputs)
    message(FATAL_ERROR "the link's record names no input of the toolchain's: ${PDB}${MAP}")
  endif()
  set(${out} "${inputs}" PARENT_SCOPE)
endfunction()
