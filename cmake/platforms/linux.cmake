# SPDX-License-Identifier: MIT
# A build for Linux on x86-64, declared once for the build, the package step
# and the tests.

include(GNUInstallDirs)
set(marks_platform linux)
set(marks_program_dir "${CMAKE_INSTALL_BINDIR}")
set(marks_doc_dir "${CMAKE_INSTALL_DOCDIR}")
set(marks_man_dir "${CMAKE_INSTALL_MANDIR}/man1")
set(marks_installed_program "${marks_program_dir}/marks")

# marks-<version>-Linux-x86_64.tar.gz, and its archivers.
set(marks_package_system "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(marks_package_format tar.gz)
set(marks_archivers tar gzip)
# What builds a release, as Debian's packages: the compiler (its
# dependencies bring its tools and runtimes) and the archivers; and the
# licences of what its link can put in (cmake/notices/linux.txt).
set(marks_build_depends g++ ${marks_archivers})
set(marks_licences LGPL-2.1 GPL-3.0 GCC-exception-3.1)
