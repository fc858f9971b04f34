# SPDX-License-Identifier: MIT
# Which commit the sources are, read when the build is configured
# (package.cmake) and again when it is packaged (archive.cmake), which
# fails where the two differ.
#
# marks_source_identity(source_dir git version) sets, in the caller:
#   source_commit, source_time   the commit and its committer time; in a git
#                                checkout git says, and a source archive that
#                                `git archive` wrote holds them in
#                                cmake/archival.txt
#   source_dirty                 -dirty where a tracked file differs from the
#                                commit, in the index or the work tree
#   source_release               ON where the commit carries the tag
#                                v<version> among all its tags, and is clean
#   source_problem               why nothing can be packaged: git cannot
#                                read the checkout, nothing says which commit
#                                the sources are, or the commit carries a v
#                                tag of another version
#   source_note                  what the package step should say: that the
#                                checkout has no tags, say
#   source_from                  whence the commit came
#   package_version              the version in the packages' names: version
#                                for a release, else version-g<12 hex>[-dirty]

function(marks_source_identity source_dir git version)
  set(commit "")
  set(time "")
  set(dirty "")
  set(tags "")
  set(problem "")
  set(note "")
  set(from "")
  if(EXISTS "${source_dir}/.git")
    if(NOT git)
      set(problem "the sources are a git checkout, and git was not found (Debian's package git)")
    else()
      execute_process(COMMAND "${git}" -C "${source_dir}" log -1 --format=%H,%ct
        RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE errors
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT status STREQUAL "0" OR NOT said MATCHES "^([0-9a-f]+),([0-9]+)$")
        set(problem "git could not read the checkout ${source_dir}:\n${errors}\
Where git calls its owner dubious, `git config --global --add safe.directory \
${source_dir}` lets it read the checkout.")
      else()
        set(commit "${CMAKE_MATCH_1}")
        set(time "${CMAKE_MATCH_2}")
        set(from "git")
        execute_process(COMMAND "${git}" -C "${source_dir}" tag --points-at HEAD
          OUTPUT_VARIABLE tags ERROR_QUIET)
        string(REGEX REPLACE "\n$" "" tags "${tags}")
        string(REPLACE "\n" ";" tags "${tags}")
        execute_process(COMMAND "${git}" -C "${source_dir}" tag --list
          OUTPUT_VARIABLE any_tag ERROR_QUIET)
        if(any_tag STREQUAL "")
          set(note "this checkout has no tags: where the commit is a release, \
fetch its tag (git fetch --tags) and configure again")
        endif()
        # Staged changes and the work tree's alike.
        execute_process(
          COMMAND "${git}" -C "${source_dir}" status --porcelain --untracked-files=no
          OUTPUT_VARIABLE changed ERROR_QUIET)
        if(NOT changed STREQUAL "")
          set(dirty "-dirty")
        endif()
      endif()
    endif()
  else()
    file(STRINGS "${source_dir}/cmake/archival.txt" archival)
    if(archival MATCHES "commit=([0-9a-f]+);time=([0-9]+);refs=([^;]*)")
      set(commit "${CMAKE_MATCH_1}")
      set(time "${CMAKE_MATCH_2}")
      string(REGEX MATCHALL "tag: [^,]+" tags "${CMAKE_MATCH_3}")
      list(TRANSFORM tags REPLACE "^tag: " "")
      set(from "cmake/archival.txt, which git archive wrote")
    else()
      set(problem "the sources are neither a git checkout nor an archive \
that git archive wrote: nothing says which commit they are")
    endif()
  endif()

  set(release OFF)
  foreach(tag IN LISTS tags)
    if(tag STREQUAL "v${version}")
      set(release ON)
    elseif(tag MATCHES "^v[0-9]" AND NOT problem)
      set(problem "the commit is tagged ${tag}, but the project's version is \
${version}: tag it v${version}, or set the version that ${tag} names")
    endif()
  endforeach()
  if(dirty)
    set(release OFF)
  endif()
  set(name "${version}")
  if(problem)
    set(name "${version}-unidentified")
  elseif(NOT release)
    string(SUBSTRING "${commit}" 0 12 short)
    set(name "${version}-g${short}${dirty}")
  endif()
  foreach(variable IN ITEMS commit time dirty release problem note from)
    set(source_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
  set(package_version "${name}" PARENT_SCOPE)
endfunction()
