# SPDX-License-Identifier: MIT
# A build for Linux on x86-64, declared once for the build, the package step
# and the tests: where it installs, its package, what it may load, and the
# tools that read it.

include(GNUInstallDirs)
set(marks_platform linux)
set(marks_program_dir "${CMAKE_INSTALL_BINDIR}")
set(marks_doc_dir "${CMAKE_INSTALL_DOCDIR}")
set(marks_man_dir "${CMAKE_INSTALL_MANDIR}/man1")
# What an install and a package hold; a release adds the debug information.
set(marks_installed_program "${marks_program_dir}/marks")
set(marks_contents "${marks_installed_program}" "${marks_doc_dir}/README.md"
  "${marks_doc_dir}/LICENSE" "${marks_doc_dir}/DOWNLOADS.md" "${marks_man_dir}/marks.1")
set(marks_installed_debug "${marks_program_dir}/marks.debug")

# marks-<version>-Linux-x86_64.tar.gz: its archivers, and its unpacker with
# the unpacker's package.
set(marks_package_system "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(marks_package_format tar.gz)
set(marks_archivers tar gzip)
set(marks_unpacker tar tar)
# What builds a release, as Debian's packages: the compiler (its
# dependencies bring its tools and runtimes) and the archivers.
set(marks_build_depends g++ ${marks_archivers})
# The licences of what the link can put in (cmake/notices/linux.txt).
set(marks_licences LGPL-2.1 GPL-3.0 GCC-exception-3.1)

# The C library, and no library of the compiler's.
set(marks_c_runtime glibc)
set(marks_loads libc.so.6)
set(marks_may_load "")

# The debugger that reads the results, with its package; the binary tools'
# package where a toolchain names none.
set(marks_debugger gdb gdb)
set(marks_binutils binutils)

# hardening-check's options for a release: no stack buffer or C library
# call to protect, and Debian 12's C start-up files carry no control-flow
# protection.
set(marks_hardening_check --nostackprotector --nofortify --nocfprotection)
