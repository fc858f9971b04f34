# SPDX-License-Identifier: MIT
# Which commit the sources are, as git describe names it, read when the
# build is configured (CMakeLists.txt) and again when it is packaged
# (archive.cmake), which fails where the two differ. In a checkout, git
# describe says; a source archive holds what git archive's %(describe)
# said, with the commit and its time (cmake/archival.txt).
#
# marks_source_identity(source_dir git version) sets, in the caller:
#   source_commit, source_time   the commit and its committer time
#   source_dirty                 -dirty where a tracked file differs from the
#                                commit, in the index or the work tree
#   source_release               ON for the commit tagged v<version>, clean
#   source_problem               why nothing can be packaged: git cannot
#                                read the checkout, nothing says which commit
#                                the sources are, or the commit is tagged as
#                                another version (v<digit>..., a release
#                                candidate's too)
#   source_note                  what the package step should say: that the
#                                checkout has no tags, say
#   source_from                  whence the commit came
#   package_version              the version in the packages' names: version
#                                for a release, else version-g<12 hex>[-dirty]
#   source_count                 the fourth part of the version that Windows
#                                compares: 0 for a release, else the commits
#                                since the nearest v tag, as git describe
#                                counts them, or 1 where no v tag is
#                                reachable; at most 65535

function(marks_source_identity source_dir git version)
  set(commit "")
  set(time "")
  set(dirty "")
  set(described "")
  set(other_tag "")
  set(nearest "")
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
        # v<version> for the release, clean; else the commit, and -dirty.
        execute_process(COMMAND "${git}" -C "${source_dir}" describe --tags --exact-match
          "--match=v${version}" --dirty
          OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT described STREQUAL "v${version}")
          execute_process(COMMAND "${git}" -C "${source_dir}" describe --always --abbrev=12
            --exclude=* --dirty OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE)
          string(REGEX MATCH "-dirty$" dirty "${described}")
          set(described "g${described}")
        endif()
        # A v tag of another version on the commit is a mistake.
        execute_process(COMMAND "${git}" -C "${source_dir}" describe --tags --exact-match
          "--match=v[0-9]*" "--exclude=v${version}"
          OUTPUT_VARIABLE other_tag OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${git}" -C "${source_dir}" describe --tags
          "--match=v[0-9]*" --abbrev=12
          OUTPUT_VARIABLE nearest OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${git}" -C "${source_dir}" tag --list
          OUTPUT_VARIABLE any_tag ERROR_QUIET)
        if(any_tag STREQUAL "")
          set(note "this checkout has no tags: where the commit is a release, \
fetch its tag (git fetch --tags) and configure again")
        endif()
      endif()
    endif()
  else()
    file(STRINGS "${source_dir}/cmake/archival.txt" archival)
    if(archival MATCHES "commit=([0-9a-f]+);time=([0-9]+);describe=([^;]*)")
      set(commit "${CMAKE_MATCH_1}")
      set(time "${CMAKE_MATCH_2}")
      set(from "cmake/archival.txt, which git archive wrote")
      set(described "${CMAKE_MATCH_3}")
      set(nearest "${described}")
      # A tag alone is one that the commit carries.
      if(NOT described MATCHES "-[0-9]+-g[0-9a-f]+$|^$")
        set(other_tag "${described}")
      endif()
      if(NOT described STREQUAL "v${version}")
        string(SUBSTRING "${commit}" 0 12 short)
        set(described "g${short}")
      endif()
    else()
      set(problem "the sources are neither a git checkout nor an archive \
that git archive wrote: nothing says which commit they are")
    endif()
  endif()

  if(other_tag AND NOT other_tag STREQUAL "v${version}" AND NOT problem)
    set(problem "the commit is tagged ${other_tag}, but the project's version is \
${version}: tag it v${version}, or set the version that ${other_tag} names")
  endif()
  set(release OFF)
  set(name "${version}-${described}")
  set(count 1)
  if(nearest MATCHES "-([0-9]+)-g[0-9a-f]+$")
    set(count "${CMAKE_MATCH_1}")
    if(count GREATER 65535)
      set(count 65535)
    endif()
  endif()
  if(problem)
    set(name "${version}-unidentified")
  elseif(described STREQUAL "v${version}")
    set(release ON)
    set(name "${version}")
    set(count 0)
  endif()
  foreach(variable IN ITEMS commit time dirty release problem note from count)
    set(source_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
  set(package_version "${name}" PARENT_SCOPE)
endfunction()
