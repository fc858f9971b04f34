# SPDX-License-Identifier: MIT
# A package of what `cmake --install` installs, made by `cpack` or by the
# release-linux and release-windows workflows, into the release's folder:
# marks-<version>-win64.zip or
# marks-<version>-Linux-x86_64.tar.gz. A
# script of ours writes the archive, so that a rebuild gives the same bytes
# (archive.cmake says how), and, for a release, the record of what built it.
#
# <version> is the project's version for the commit that carries the tag
# v<version>, its release; source_identity.cmake names every other commit's
# packages (marks-1.1.0-g0123456789ab-...).

# The system's name and the archive's format are the platform's
# (cmake/platforms/).
set(CPACK_MARKS_ARCHIVE "${marks_package_format}")
set(CPACK_SYSTEM_NAME "${marks_package_system}")
# The archivers that write it, found here once: MARKS_TAR, MARKS_GZIP or
# MARKS_ZIP, as CPACK_MARKS_TAR and so on for archive.cmake.
foreach(tool IN LISTS marks_archivers)
  string(TOUPPER "${tool}" name)
  find_program(MARKS_${name} ${tool})
  set(CPACK_MARKS_${name} "${MARKS_${name}}")
endforeach()

# Which commit the sources were when CMakeLists.txt read them, and how to
# read it again when the package is made (source_identity.cmake says how).
set(CPACK_MARKS_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_MARKS_GIT "${GIT_EXECUTABLE}")
set(CPACK_MARKS_PROJECT_VERSION "${PROJECT_VERSION}")
set(CPACK_MARKS_VERSION "${package_version}")
set(CPACK_MARKS_COMMIT "${source_commit}${source_dirty}")

# The folder that holds a release's files and nothing else; the release
# presets share one, build/release, for both systems' packages.
set(MARKS_RELEASE_DIR "${PROJECT_BINARY_DIR}/release" CACHE PATH
  "The folder for the packages and their records")
set(CPACK_MARKS_RELEASE_DIR "${MARKS_RELEASE_DIR}")
# A Windows release's marks.exe is signed (authenticode.cmake) where the
# maintainer names a certificate and key, as osslsigncode's options, and
# the authority that issued it, which package.unpack verifies it against;
# or, in a rebuild of a signed release, carries the published signature.
if(WIN32)
  set(MARKS_AUTHENTICODE "" CACHE STRING "osslsigncode's options naming the certificate and \
key that sign marks.exe (-pkcs12;<file>;-readpass;<file>, say); unsigned if empty")
  set(MARKS_AUTHENTICODE_CA "" CACHE FILEPATH "The authority's certificate (PEM) that the \
signed marks.exe is verified against; the system's authorities if empty")
  set(MARKS_AUTHENTICODE_SIGNATURE "" CACHE FILEPATH "A published marks.exe signature \
(.exe.sig) to attach, as a rebuild of a signed release does")
  set(CPACK_MARKS_AUTHENTICODE "${MARKS_AUTHENTICODE}")
  set(CPACK_MARKS_AUTHENTICODE_SIGNATURE "${MARKS_AUTHENTICODE_SIGNATURE}")
  set(CPACK_MARKS_PROGRAM "${marks_installed_program}")
  if(MARKS_AUTHENTICODE AND MARKS_AUTHENTICODE_SIGNATURE)
    message(FATAL_ERROR "MARKS_AUTHENTICODE signs marks.exe, and MARKS_AUTHENTICODE_SIGNATURE \
attaches a signature made before: name one of them")
  endif()
  set(marks_signer "")
  if(MARKS_AUTHENTICODE OR MARKS_AUTHENTICODE_SIGNATURE)
    find_program(MARKS_OSSLSIGNCODE osslsigncode REQUIRED)
    set(marks_signer "${MARKS_OSSLSIGNCODE}")
  endif()
  set(CPACK_MARKS_OSSLSIGNCODE "${MARKS_OSSLSIGNCODE}")
endif()

# A release records the Debian packages that built it: the platform's, CMake
# and the generator's tool, git, which names a checkout's commit (named for
# a source archive's too, so that both give one record), osslsigncode where
# it signs, and their dependencies.
set(CPACK_MARKS_PACKAGES "")
if(MARKS_RELEASE)
  include("${CMAKE_CURRENT_LIST_DIR}/build_record.cmake")
  set(generator_package make)
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(generator_package ninja-build)
  endif()
  set(CPACK_MARKS_BUILD_DEPENDS ${marks_build_depends} cmake ${generator_package} git)
  if(marks_signer)
    list(APPEND CPACK_MARKS_BUILD_DEPENDS osslsigncode)
  endif()
  marks_build_packages(CPACK_MARKS_PACKAGES ${CPACK_MARKS_BUILD_DEPENDS})
endif()

set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/archive.cmake")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# Kept apart: include(CPack) leaves the source package's name in its variable.
set(package_file_name "${PROJECT_NAME}-${package_version}-${CPACK_SYSTEM_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${package_file_name}")
include(CPack)
