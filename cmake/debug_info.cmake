# SPDX-License-Identifier: MIT
# The program's debug information, for the platform's debuggers, installed
# beside it: on Windows the PDB, in a Linux release a file of its own.

# Windows debuggers read a PDB: clang writes CodeView, and lld the PDB,
# named by file name alone, with a hash of its contents for the link time.
# g++ writes no CodeView. GNU ld accepts --pdb= too: the probe adds -Brepro.
if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  marks_check_linker_flag("--pdb=,--Xlink=-Brepro" MARKS_LINKER_WRITES_PDB)
elseif(MSVC)
  # lld-link, as lld does, leaves the link time and the build's folders
  # out; link.exe has /Brepro, and warns of /pdbsourcepath (LNK4044).
  set(MARKS_LINKER_WRITES_PDB ON)
  marks_check_linker_flag("/Brepro" MARKS_LINKER_BREPRO)
  marks_check_linker_flag("/pdbsourcepath:C:\\marks" MARKS_LINKER_PDBSOURCEPATH)
endif()
marks_check_promise(MARKS_EXPECT_PDB MARKS_LINKER_WRITES_PDB "the linker writes marks.pdb")
set(marks_pdb "")
if(MARKS_LINKER_WRITES_PDB AND MSVC)
  set(marks_pdb "$<TARGET_PDB_FILE:marks>")
  # The debug information in the objects (/Z7), not a compiler's PDB, in
  # every configuration; the sources hashed with SHA-256, not MD5. /DEBUG
  # would keep unreferenced code: /OPT:REF drops it, and the results stay,
  # for the compiler marks them used.
  set_property(TARGET marks_object marks PROPERTY MSVC_DEBUG_INFORMATION_FORMAT Embedded)
  target_compile_options(marks_options INTERFACE /ZH:SHA_256)
  target_link_options(marks PRIVATE "LINKER:/DEBUG" "LINKER:/PDBALTPATH:%_PDB%" "LINKER:/OPT:REF")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(marks_object PRIVATE /clang:-gno-codeview-command-line)
  endif()
  if(MARKS_LINKER_BREPRO)
    target_link_options(marks PRIVATE "LINKER:/Brepro")
  endif()
  if(MARKS_LINKER_PDBSOURCEPATH)
    target_link_options(marks PRIVATE "LINKER:/pdbsourcepath:C:\\marks")
    # lld-link records its command line in the PDB: a PDB named by file
    # name alone keeps the build's folder out of it.
    string(REPLACE "/pdb:<TARGET_PDB>" "/pdb:<TARGET_BASE>.pdb"
      CMAKE_CXX_LINK_EXECUTABLE "${CMAKE_CXX_LINK_EXECUTABLE}")
  endif()
  install(FILES "${marks_pdb}" DESTINATION "${marks_program_dir}")
elseif(MARKS_LINKER_WRITES_PDB)
  # Where lld writes it; the tests read it there.
  set(marks_pdb "$<TARGET_FILE_DIR:marks>/$<TARGET_FILE_BASE_NAME:marks>.pdb")
  target_compile_options(marks_options INTERFACE
    -g -gcodeview -gno-codeview-command-line "SHELL:-Xclang -gsrc-hash=sha256")
  # The sources, hashed with SHA-256, under a Windows folder of no
  # machine's, which a debugger can map; no COFF symbol table: the PDB has
  # the names.
  target_link_options(marks_options INTERFACE
    "LINKER:--pdb=" "LINKER:--strip-all" "LINKER:--Xlink=-pdbaltpath:%_PDB%"
    "LINKER:--Xlink=-Brepro" "LINKER:--Xlink=-pdbsourcepath:C:\\marks")
  install(FILES "${marks_pdb}" DESTINATION "${marks_program_dir}")
elseif(MINGW)
  # g++: nothing a Windows debugger reads, and no COFF symbol table.
  target_link_options(marks_options INTERFACE "LINKER:--strip-all")
endif()
# Whether a link in another folder gives the same image and PDB: lld's does;
# link.exe names the build's folders in the PDB.
set(marks_link_reproduces OFF)
if(marks_pdb AND (MINGW OR (MARKS_LINKER_BREPRO AND MARKS_LINKER_PDBSOURCEPATH)))
  set(marks_link_reproduces ON)
endif()

# The build's folders stay out of what it writes, so that a build in another
# folder gives the same bytes; the last map wins where both folders match.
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

# A Linux release's debug information goes into marks.debug, which gdb finds
# through the program's debuglink; the program keeps its symbol table.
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
