# Run at install time, when the prefix is known: the menu entry starts the program by its full
# path, so that it starts also from a prefix whose bin/ is not on the PATH.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${prefix}/${PARLOX_BINDIR}/parlox")
# A quoted Exec path may not hold these without escapes of two kinds; the name alone is safe.
if(program MATCHES "[\"`$\\\\\n]")
  set(PARLOX_EXEC "parlox")
else()
  set(PARLOX_EXEC "\"${program}\"")
endif()
configure_file(${PARLOX_ENTRY_SOURCE} ${PARLOX_ENTRY_OUTPUT} @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${PARLOX_APPLICATIONS_DIR}" TYPE FILE FILES ${PARLOX_ENTRY_OUTPUT})
