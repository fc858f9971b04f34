# SPDX-License-Identifier: MIT
# The Debian packages that build a release, for the record that archive.cmake
# writes beside its archive: those the platform declares
# (marks_build_depends, cmake/platforms/), and every package that they
# depend on, as Debian records a package build's Installed-Build-Depends.
# package.traced holds the list to what a build opens and runs.

# Sets out to "package (= version)" entries, sorted, for the packages named
# and their dependencies as installed, and any package that diverts a file
# of theirs (binutils-multiarch's objcopy, say); an alternative or a
# virtual package that is not installed counts for nothing. Fails where a
# package named is not installed.
function(marks_build_packages out)
  execute_process(COMMAND dpkg-divert --list OUTPUT_VARIABLE diversions)
  string(REGEX MATCHALL "diversion of [^ ]+ to [^ ]+ by [^\n]+" diversions "${diversions}")
  set(todo ${ARGN})
  set(seen "")
  set(found "")
  set(names "")
  while(todo)
    execute_process(COMMAND dpkg-query -W
        "-f=\${db:Status-Abbrev}|\${Package}|\${Version}|\${Depends}, \${Pre-Depends}\\n" ${todo}
      OUTPUT_VARIABLE lines ERROR_QUIET)
    list(APPEND seen ${todo})
    set(todo "")
    string(REPLACE "\n" ";" lines "${lines}")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^ii \\|([^|]+)\\|([^|]+)\\|(.*)$")
        continue()
      endif()
      list(APPEND found "${CMAKE_MATCH_1} (= ${CMAKE_MATCH_2})")
      list(APPEND names "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "\\([^)]*\\)|:any| " "" depends "${CMAKE_MATCH_3}")
      string(REGEX REPLACE "[,|]" ";" depends "${depends}")
      foreach(name IN LISTS depends)
        if(name AND NOT name IN_LIST seen AND NOT name IN_LIST todo)
          list(APPEND todo "${name}")
        endif()
      endforeach()
    endforeach()
    foreach(diversion IN LISTS diversions)
      string(REGEX MATCH "^diversion of ([^ ]+) to [^ ]+ by (.+)$" diversion "${diversion}")
      set(by "${CMAKE_MATCH_2}")
      if(NOT todo AND NOT by IN_LIST seen)
        execute_process(COMMAND dpkg-query --search "${CMAKE_MATCH_1}"
          OUTPUT_VARIABLE owners ERROR_QUIET)
        string(REGEX MATCHALL "(^|\n)[^:\n]+: /" owners "${owners}")
        string(REGEX REPLACE "(^|\n)([^:\n]+): /" "\\2;" owners "${owners}")
        string(REPLACE ", " ";" owners "${owners}")
        foreach(owner IN LISTS owners)
          if(owner IN_LIST names)
            list(APPEND todo "${by}")
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  foreach(name IN LISTS ARGN)
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "a release is built with Debian's package ${name}, which is not installed")
    endif()
  endforeach()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
