# SPDX-License-Identifier: MIT
# Which commit the sources are: in a checkout, git describe says; a source
# archive holds what git archive's %(describe) said (cmake/archival.txt).
# Read when the build is configured, and again when it is packaged.
# marks_source_identity(source_dir git version) sets, in the caller:
#   source_commit, source_time  the commit and its committer time
#   source_dirty     -dirty where a tracked file differs from the commit
#   source_release   ON for the clean commit tagged v<version>
#   source_problem   why nothing can be packaged (tagged as another version, say)
#   source_note      what the package step should say (no v tag, say)
#   source_digest    the SHA-256 of the commit and a checkout's changes
#   package_version  <version> for a release, else <version>-g<12 hex>[-dirty]

function(marks_source_identity source_dir git version)
  # None of the caller's values of these names.
  foreach(variable IN ITEMS commit time described tags problem note state release)
    set(${variable} "")
  endforeach()
  if(EXISTS "${source_dir}/.git" AND NOT git)
    set(problem "the sources are a git checkout, and git was not found (Debian's package git)")
  elseif(EXISTS "${source_dir}/.git")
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
      execute_process(COMMAND "${git}" -C "${source_dir}" describe --tags "--match=v[0-9]*"
        --abbrev=12 --always --dirty OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND "${git}" -C "${source_dir}" tag --points-at HEAD --list "v[0-9]*"
        OUTPUT_VARIABLE tags)
      string(REGEX MATCHALL "[^\n]+" tags "${tags}")
    endif()
  else()
    file(STRINGS "${source_dir}/cmake/archival.txt" archival)
    if(archival MATCHES "commit=([0-9a-f]+);time=([0-9]+);describe=([^;]*)")
      set(commit "${CMAKE_MATCH_1}")
      set(time "${CMAKE_MATCH_2}")
      set(described "${CMAKE_MATCH_3}")
      # Its describe names a tag that the commit carries by the tag alone.
      if(described MATCHES "^v[0-9]" AND NOT described MATCHES "-[0-9]+-g[0-9a-f]+$")
        set(tags "${described}")
      endif()
    else()
      set(problem "the sources are neither a git checkout nor an archive \
that git archive wrote: nothing says which commit they are")
    endif()
  endif()

  # A checkout's changes, to tell any change since the configure step. A
  # source archive has no record of its files to tell an edit by: the
  # rebuild's checksums are what hold it to the release.
  if(EXISTS "${source_dir}/.git" AND commit)
    execute_process(COMMAND "${git}" -C "${source_dir}" diff HEAD --binary OUTPUT_VARIABLE state)
  endif()
  string(SHA256 digest "${commit}\n${state}")
  string(REGEX MATCH "-dirty$" dirty "${described}")
  if(NOT described MATCHES "^v[0-9]" AND commit AND EXISTS "${source_dir}/.git")
    set(note "this checkout has no tags that name a version: where the commit \
is a release, fetch its tag (git fetch --tags) and configure again")
  endif()
  string(SUBSTRING "${commit}" 0 12 short)
  set(name "${version}-g${short}${dirty}")
  list(REMOVE_ITEM tags "v${version}")
  if(tags AND NOT problem)
    list(GET tags 0 other)
    set(problem "the commit is tagged ${other}, but the project's version is \
${version}: tag it v${version}, or set the version that ${other} names")
  endif()
  if(problem)
    set(name "${version}-unidentified")
  elseif(described STREQUAL "v${version}")
    set(release ON)
    set(name "${version}")
  endif()
  foreach(variable IN ITEMS commit time dirty release problem note digest)
    set(source_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
  set(package_version "${name}" PARENT_SCOPE)
endfunction()
