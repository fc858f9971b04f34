# The debug information that ships beside the program: on Windows the PDB,
# and in a Linux release a file of its own, which gdb finds by itself through
# the program's GNU debuglink, leaving the program small.

if(MARKS_LINKER_WRITES_PDB)
  install(FILES "$<TARGET_FILE_DIR:marks>/$<TARGET_FILE_BASE_NAME:marks>.pdb"
    DESTINATION "${program_destination}")
elseif(MARKS_RELEASE AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "a release needs objcopy, and this toolchain names none (CMAKE_OBJCOPY)")
  endif()
  # The symbol table stays in the program, so nm still lists the results.
  add_custom_command(TARGET marks POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug
      "$<TARGET_FILE_NAME:marks>" "$<TARGET_FILE_NAME:marks>.debug"
    COMMAND "${CMAKE_OBJCOPY}" --strip-debug
      "--add-gnu-debuglink=$<TARGET_FILE_NAME:marks>.debug"
      "$<TARGET_FILE_NAME:marks>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:marks>"
    COMMENT "Moving the debug information of marks into marks.debug"
    VERBATIM)
  install(FILES "$<TARGET_FILE:marks>.debug" DESTINATION "${program_destination}")
endif()
