# SPDX-License-Identifier: MIT
# The Debian packages whose files go into a release, for the record that
# archive.cmake writes beside its archive: the compiler, assembler, linker
# and resource compiler and the libraries they run on; the headers that the
# program's source includes, the C and C++ runtimes and start-up files linked
# in; objcopy and the archive tools, with their libraries; osslsigncode
# where it signs; and CMake.

# Sets out to a list of "package (= version)" entries, sorted, and
# out_UNOWNED to "sha256 path" entries for the files that no package owns
# (a compiler wrapper early in PATH, say). A file that a package diverts is
# owned by that package alone. Fails where dpkg knows none of the files: the
# record is for Debian's packages.
function(marks_build_packages out)
  # dpkg and ldd are read as they speak in the C locale, whatever the user's.
  set(locale "$ENV{LC_ALL}")
  set(ENV{LC_ALL} C)
  set(compiler "${CMAKE_CXX_COMPILER}")
  set(target "")
  if(CMAKE_CXX_COMPILER_TARGET)
    set(target "--target=${CMAKE_CXX_COMPILER_TARGET}")
  endif()
  set(files "${compiler}" "${CMAKE_RC_COMPILER}" "${CMAKE_OBJCOPY}" "${marks_signer}")
  # g++ runs its compiler proper, the assembler and the linker; clang
  # compiles and assembles itself, and links with lld (the toolchain files
  # say -fuse-ld=lld). Only those: a bare name that the compiler does not
  # run would find another package's tool on the path.
  set(tools ld.lld)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(tools cc1plus as ld)
  endif()
  foreach(tool IN LISTS tools)
    execute_process(COMMAND "${compiler}" ${target} -print-prog-name=${tool}
      OUTPUT_VARIABLE path ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    # A bare name is one the compiler finds on the path, as this does.
    if(path AND NOT IS_ABSOLUTE "${path}")
      find_program(path_found NAMES "${path}" NO_CACHE)
      set(path "${path_found}")
      unset(path_found)
    endif()
    list(APPEND files "${path}")
  endforeach()
  # The start-up files and static libraries that a C++ toolchain links in,
  # and the runtimes linked to or by name, as the compiler finds them; a
  # bare name is one it has not.
  foreach(file IN ITEMS crt1.o Scrt1.o crti.o crtn.o crt2.o crtbegin.o crtbeginS.o crtend.o
      crtendS.o libgcc.a libgcc_eh.a libc_nonshared.a libmingw32.a libmingwex.a libmsvcrt.a
      libstdc++.a libc.so libkernel32.a)
    execute_process(COMMAND "${compiler}" ${target} -print-file-name=${file}
      OUTPUT_VARIABLE path ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND files "${path}")
  endforeach()
  execute_process(
    COMMAND "${compiler}" ${target} -std=c++17 -x c++ -M
      "-I${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/marks.cpp"
    OUTPUT_VARIABLE headers ERROR_QUIET)
  string(REGEX MATCHALL "/[^ \\\n]+" headers "${headers}")
  # The project's own sources are not a package's, whatever the folder's
  # name holds: compared as text, not as a pattern.
  foreach(header IN LISTS headers)
    string(FIND "${header}" "${PROJECT_SOURCE_DIR}/" at)
    if(NOT at EQUAL 0)
      list(APPEND files "${header}")
    endif()
  endforeach()
  # The archivers, as package.cmake found them.
  foreach(tool IN LISTS marks_archivers)
    string(TOUPPER "${tool}" name)
    list(APPEND files "${MARKS_${name}}")
  endforeach()

  # The tools' own libraries, as the loader finds them.
  set(known "")
  foreach(file IN LISTS files)
    if(file STREQUAL "" OR NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
      continue()
    endif()
    file(REAL_PATH "${file}" real)
    list(APPEND known "${file}")
    if(real MATCHES "\\.(h|a|o|so)$|/include/")
      continue()
    endif()
    # Not the libraries that the environment preloads into everything.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_PRELOAD ldd "${real}"
      OUTPUT_VARIABLE libraries ERROR_QUIET)
    string(REGEX MATCHALL "=> (/[^ ]+)" libraries "${libraries}")
    list(TRANSFORM libraries REPLACE "^=> " "")
    list(APPEND known ${libraries})
  endforeach()
  # CMake writes files of its own into the release, the resource script
  # among them; its libraries, for the network and archives, do not.
  list(APPEND known "${CMAKE_COMMAND}")
  # dpkg knows a file by the name its package gave it, with /usr or without.
  set(aliases "")
  set(files_and_names "")
  foreach(file IN LISTS known)
    file(REAL_PATH "${file}" real)
    set(names "")
    foreach(name IN ITEMS "${file}" "${real}")
      list(APPEND names "${name}")
      if(name MATCHES "^/usr(/(bin|sbin|lib|lib64)/.*)$")
        list(APPEND names "${CMAKE_MATCH_1}")
      elseif(name MATCHES "^/(bin|sbin|lib|lib64)/")
        list(APPEND names "/usr${name}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(APPEND aliases ${names})
    string(REPLACE ";" "|" names "${names}")
    list(APPEND files_and_names "${real}|${names}")
  endforeach()
  list(REMOVE_DUPLICATES aliases)
  list(REMOVE_DUPLICATES files_and_names)

  execute_process(COMMAND dpkg-query --search ${aliases}
    OUTPUT_VARIABLE owners ERROR_QUIET)
  # "package[:arch][, package...]: file", and "diversion by package from:
  # file", whose file is that package's.
  string(REGEX MATCHALL "diversion by [^ \n]+ from: [^\n]+" diversions "${owners}")
  string(REGEX REPLACE "(^|\n)diversion by [^\n]*" "" owners "${owners}")
  string(REGEX MATCHALL "[^\n]+: /[^\n]+" owned "${owners}")
  set(names "")
  set(unowned "")
  foreach(entry IN LISTS files_and_names)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry real)
    set(found "")
    foreach(name IN LISTS entry)
      set(by "")
      foreach(diversion IN LISTS diversions)
        if(diversion MATCHES "^diversion by ([^ ]+) from: (.*)$" AND CMAKE_MATCH_2 STREQUAL name)
          set(by "${CMAKE_MATCH_1}")
        endif()
      endforeach()
      if(by)
        list(APPEND found "${by}")
        continue()
      endif()
      foreach(line IN LISTS owned)
        if(line MATCHES "^([^:]+(:[a-z0-9]+)?(, [^:]+(:[a-z0-9]+)?)*): (.*)$" AND CMAKE_MATCH_5 STREQUAL name)
          string(REPLACE ", " ";" packages "${CMAKE_MATCH_1}")
          list(APPEND found ${packages})
        endif()
      endforeach()
    endforeach()
    if(found)
      list(TRANSFORM found REPLACE ":[a-z0-9]+$" "")
      list(APPEND names ${found})
    else()
      file(SHA256 "${real}" hash)
      list(APPEND unowned "${hash} ${real}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  list(SORT unowned)
  if(NOT names)
    message(FATAL_ERROR "dpkg knows none of the files that build the release: "
                        "the build record is for Debian's packages")
  endif()
  execute_process(COMMAND dpkg-query -W "-f=\${Package} (= \${Version})\\n" ${names}
    OUTPUT_VARIABLE versions RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "dpkg-query could not tell the versions of: ${names}")
  endif()
  string(REPLACE "\n" ";" versions "${versions}")
  list(SORT versions)
  set(${out} "${versions}" PARENT_SCOPE)
  set(${out}_UNOWNED "${unowned}" PARENT_SCOPE)
  if(locale STREQUAL "")
    unset(ENV{LC_ALL})
  else()
    set(ENV{LC_ALL} "${locale}")
  endif()
endfunction()
