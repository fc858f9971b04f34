# SPDX-License-Identifier: MIT
# The debug information of the program, for the platform's debuggers, and
# its place beside the program when installed: on Windows the PDB, and in a
# Linux release a file of its own.

# Windows debuggers read their symbols from a PDB. clang writes their debug
# information, and lld the PDB beside each executable, which names it by file
# name alone and, for a reproducible build, carries a hash of its contents
# where the link time would be. g++ cannot write this debug information. The
# probe takes an option only lld knows: GNU ld accepts --pdb= as well.
if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  marks_check_linker_flag("--pdb=,--Xlink=-Brepro" MARKS_LINKER_WRITES_PDB)
elseif(MSVC)
  # An MSVC-style linker writes the PDB that CMake names, and lld-link, as
  # lld does for MinGW, without the link time or the build's folders
  # (link.exe knows neither option: the probe fails there).
  # Each probed on its own: link.exe has /Brepro, and warns of
  # /pdbsourcepath (LNK4044), which /WX makes an error.
  set(MARKS_LINKER_WRITES_PDB ON)
  marks_check_linker_flag("/Brepro" MARKS_LINKER_BREPRO)
  marks_check_linker_flag("/pdbsourcepath:C:\\marks" MARKS_LINKER_PDBSOURCEPATH)
endif()
marks_check_promise(MARKS_EXPECT_PDB MARKS_LINKER_WRITES_PDB "the linker writes marks.pdb")
set(marks_pdb "")
if(MARKS_LINKER_WRITES_PDB AND MSVC)
  set(marks_pdb "$<TARGET_PDB_FILE:marks>")
  # The debug information in the objects (/Z7) rather than in a PDB of the
  # compiler's, in every configuration.
  set(debug_targets marks_object marks)
  set_property(TARGET ${debug_targets} PROPERTY MSVC_DEBUG_INFORMATION_FORMAT Embedded)
  # The sources hashed with SHA-256, not MD5. /DEBUG would keep unreferenced
  # code (/OPT:NOREF): it goes, and the results stay, for the compiler
  # marks them used.
  target_compile_options(marks_options INTERFACE /ZH:SHA_256)
  target_link_options(marks PRIVATE "LINKER:/DEBUG" "LINKER:/PDBALTPATH:%_PDB%" "LINKER:/OPT:REF")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(target IN LISTS debug_targets)
      if(NOT target STREQUAL "marks")
        target_compile_options(${target} PRIVATE /clang:-gno-codeview-command-line)
      endif()
    endforeach()
  endif()
  if(MARKS_LINKER_BREPRO)
    target_link_options(marks PRIVATE "LINKER:/Brepro")
  endif()
  if(MARKS_LINKER_PDBSOURCEPATH)
    target_link_options(marks PRIVATE "LINKER:/pdbsourcepath:C:\\marks")
    # lld-link records its command line in the PDB: the PDB named by file
    # name alone, beside the program, keeps the build's folder out of it.
    string(REPLACE "/pdb:<TARGET_PDB>" "/pdb:<TARGET_BASE>.pdb"
      CMAKE_CXX_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")
  endif()
  install(FILES "${marks_pdb}" DESTINATION "${marks_program_dir}")
elseif(MARKS_LINKER_WRITES_PDB)
  # Where lld writes it; the tests read it there.
  set(marks_pdb "$<TARGET_FILE_DIR:marks>/$<TARGET_FILE_BASE_NAME:marks>.pdb")
  # The sources hashed with SHA-256, not MD5.
  target_compile_options(marks_options INTERFACE
    -g -gcodeview -gno-codeview-command-line "SHELL:-Xclang -gsrc-hash=sha256")
  # The PDB names its sources under a Windows folder of no machine's, so that
  # no build folder is in it and a Windows debugger can map them. The image
  # keeps no COFF symbol table (--strip-all): the PDB has the names.
  target_link_options(marks_options INTERFACE
    "LINKER:--pdb=" "LINKER:--strip-all" "LINKER:--Xlink=-pdbaltpath:%_PDB%"
    "LINKER:--Xlink=-Brepro" "LINKER:--Xlink=-pdbsourcepath:C:\\marks")
  install(FILES "${marks_pdb}" DESTINATION "${marks_program_dir}")
elseif(MINGW)
  # No debug information that a Windows debugger reads (g++), and no COFF
  # symbol table, which images do not carry.
  target_link_options(marks_options INTERFACE "LINKER:--strip-all")
endif()
# Whether a link in another folder gives the same image and PDB: lld's does;
# link.exe names the build's folders in the PDB.
set(marks_link_reproduces OFF)
if(marks_pdb AND (MINGW OR (MARKS_LINKER_BREPRO AND MARKS_LINKER_PDBSOURCEPATH)))
  set(marks_link_reproduces ON)
endif()

# The build's folders stay out of what it writes, so that a build in another
# folder gives the same bytes: the debug information names the sources from
# the source folder, and the build's own files and its working directory
# from the build folder. The last map wins where both folders match.
# clang-cl takes clang's own options behind /clang:.
set(clang_option "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(clang_option /clang:)
endif()
set(prefix_maps "")
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  list(APPEND prefix_maps
    "${clang_option}-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
    "${clang_option}-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND prefix_maps "${clang_option}-fdebug-compilation-dir=.")
endif()
target_compile_options(marks_options INTERFACE ${prefix_maps})

# clang's default DWARF 5 is more than valgrind 3.19 can read.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_compile_options(marks_options INTERFACE
    "$<$<CONFIG:Debug,RelWithDebInfo>:-gdwarf-4>")
endif()

# A Linux release moves its debug information into marks.debug, which gdb
# finds by itself through the program's GNU debuglink; the program stays
# small, and keeps its symbol table, so nm still lists the results.
set(marks_debug_file "")
if(MARKS_RELEASE AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(marks_debug_file "$<TARGET_FILE:marks>.debug")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "a release needs objcopy, and this toolchain names none (CMAKE_OBJCOPY)")
  endif()
  add_custom_command(TARGET marks POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug
      "$<TARGET_FILE_NAME:marks>" "$<TARGET_FILE_NAME:marks>.debug"
    COMMAND "${CMAKE_OBJCOPY}" --strip-debug
      "--add-gnu-debuglink=$<TARGET_FILE_NAME:marks>.debug"
      "$<TARGET_FILE_NAME:marks>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:marks>"
    COMMENT "Moving the debug information of marks into marks.debug"
    VERBATIM)
  install(FILES "${marks_debug_file}" DESTINATION "${marks_program_dir}")
endif()
