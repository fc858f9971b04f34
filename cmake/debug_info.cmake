# SPDX-License-Identifier: MIT
# The program's debug information, for the platform's debuggers, beside it.

# Windows debuggers read a PDB: clang writes CodeView, and lld the PDB,
# named by file name alone, with a hash of its contents in place of the
# link's time.
set(marks_pdb "")
if(MINGW)
  marks_link_option("--pdb=,--Xlink=-Brepro" MARKS_LINKER_WRITES_PDB)
endif()
if(MARKS_LINKER_WRITES_PDB)
  set(marks_pdb "$<TARGET_FILE_DIR:marks>/$<TARGET_FILE_BASE_NAME:marks>.pdb")
  target_compile_options(marks_options INTERFACE
    -g -gcodeview -gno-codeview-command-line "SHELL:-Xclang -gsrc-hash=sha256")
  # The sources, hashed with SHA-256, under a Windows folder of no
  # machine's, which a debugger can map; no COFF symbol table: the PDB has
  # the names.
  target_link_options(marks_options INTERFACE "LINKER:--strip-all"
    "LINKER:--Xlink=-pdbaltpath:%_PDB%" "LINKER:--Xlink=-pdbsourcepath:C:\\marks")
  install(FILES "${marks_pdb}" DESTINATION "${marks_program_dir}")
endif()

# The build's folders stay out of what it writes, so that a build in another
# folder gives the same bytes; the last map wins where both folders match.
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  target_compile_options(marks_options INTERFACE
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
# clang's own folder too; and on Linux DWARF 4, as clang's default DWARF 5
# is more than valgrind 3.19 can read.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(marks_options INTERFACE -fdebug-compilation-dir=.
    "$<$<AND:$<PLATFORM_ID:Linux>,$<CONFIG:Debug,RelWithDebInfo>>:-gdwarf-4>")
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
    COMMAND ${marks_launcher} "${CMAKE_OBJCOPY}" --only-keep-debug
      "$<TARGET_FILE_NAME:marks>" "$<TARGET_FILE_NAME:marks>.debug"
    COMMAND ${marks_launcher} "${CMAKE_OBJCOPY}" --strip-debug
      "--add-gnu-debuglink=$<TARGET_FILE_NAME:marks>.debug"
      "$<TARGET_FILE_NAME:marks>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:marks>"
    COMMENT "Moving the debug information of marks into marks.debug"
    VERBATIM)
  install(FILES "${marks_debug_file}" DESTINATION "${marks_program_dir}")
endif()
