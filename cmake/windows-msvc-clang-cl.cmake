# SPDX-License-Identifier: MIT
# Cross-builds for 64-bit Windows on x86-64 as an MSVC-style compiler does:
# clang-cl, lld-link, llvm-rc and llvm-mt of the project's LLVM release, in
# the MSVC ABI, and runs the built executables under Wine. Neither the
# Windows SDK nor MSVC's C runtime is on this machine: Wine's C runtime
# headers (Debian's libwine-dev) stand for the SDK's and libc++'s headers
# (libc++-19-dev) for MSVC's C++ library when compiling, and nothing stands
# for the runtime when linking. main is the image's entry: Windows starts
# it as the first thread's start routine, not as a C runtime calls main.
# The first register holds the PEB's address and the second main's own, so
# argc is the PEB address's low half and argv points at main's code; and
# returning ends the thread by RtlExitUserThread, with main's result as its
# status, not the process by ExitProcess: a thread still running would keep
# the process alive. So this build shows the MSVC ABI's names, its PDB,
# link-time optimisation with KEPT and the image's marks, and nothing of a
# command line or of ExitProcess; a program that reads its arguments links
# here, and reads nonsense. No Debian package holds a start-up for this
# ABI (Wine's winecrt0 has one for DLLs only).
#
#   cmake -S . -B build/windows-msvc --toolchain cmake/windows-msvc-clang-cl.cmake

include("${CMAKE_CURRENT_LIST_DIR}/windows-x86_64.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/llvm.cmake")

foreach(tool IN ITEMS clang-cl lld-link llvm-rc llvm-mt llvm-objdump)
  string(MAKE_C_IDENTIFIER "MARKS_${tool}" variable)
  string(TOUPPER "${variable}" variable)
  marks_find_llvm_tool(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "${tool} of LLVM ${MARKS_LLVM_RELEASE} was not found")
  endif()
endforeach()
set(CMAKE_CXX_COMPILER "${MARKS_CLANG_CL}")
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER "${MARKS_LLD_LINK}")
set(CMAKE_RC_COMPILER "${MARKS_LLVM_RC}")
set(CMAKE_MT "${MARKS_LLVM_MT}")
set(CMAKE_OBJDUMP "${MARKS_LLVM_OBJDUMP}" CACHE FILEPATH "objdump of the LLVM release")

# The headers: clang's own, then Wine's C runtime and Windows API, and
# libc++; no default libraries named in the objects (/Zl). /X keeps the
# environment's INCLUDE out.
get_filename_component(llvm_bin "${MARKS_CLANG_CL}" REALPATH)
get_filename_component(llvm_bin "${llvm_bin}" DIRECTORY)
file(GLOB clang_headers "${llvm_bin}/../lib/clang/*/include")
set(wine_headers /usr/include/wine/wine)
set(libcxx_headers "${llvm_bin}/../include/c++/v1")
foreach(folder IN ITEMS "${clang_headers}" "${wine_headers}/msvcrt" "${libcxx_headers}")
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is missing: the MSVC-style build needs "
                        "Debian's libwine-dev and libc++-${MARKS_LLVM_RELEASE}-dev")
  endif()
endforeach()
# On every compile of the project and of its probes, where a user's
# CMAKE_CXX_FLAGS cannot drop them. Wine's Windows headers take wchar_t for
# WCHAR, as MSVC's do, where told (WINE_UNICODE_NATIVE).
add_compile_options(/X /Zl "SHELL:-imsvc ${clang_headers}" "SHELL:-imsvc ${wine_headers}/msvcrt"
  "SHELL:-imsvc ${wine_headers}/windows" "/clang:-isystem${libcxx_headers}"
  -D_LIBCPP_NO_AUTO_LINK -DWINE_UNICODE_NATIVE)
set(CMAKE_RC_FLAGS_INIT "/X")
# No C runtime: main is the entry, and no library is linked. The compiler
# marks an object that uses floating point by naming _fltused, which only
# a runtime defines and reads: it stands for the image's base here. A
# program that needs more of a runtime (its security cookie, thread-local
# storage, __chkstk) does not link; its dynamic initialisers, which nothing
# would run, put a .CRT section in the image, which marks.image refuses.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "/entry:main /nodefaultlib /include:_fltused /alternatename:_fltused=__ImageBase")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "No libraries: there is no C runtime")
# CMake's probe of the compiler's ABI links a program that needs a runtime,
# and fails: what it would have found is known.
set(CMAKE_SIZEOF_VOID_P 8)
set(MARKS_C_RUNTIME none)
