# Writes the Speech Dispatcher module configuration for a parlox-say at a known path.
#   PARLOX_SAY           the full path of parlox-say
#   PARLOX_MODULE_SOURCE the template, PARLOX_MODULE_OUTPUT the file to write
# The path goes into a shell command between single quotes, where the module also replaces
# "$NAME" words: a path holding "'" or "$" is left out, and parlox-say is found on the PATH.
if(PARLOX_SAY MATCHES "['$\n]")
  set(PARLOX_SAY "parlox-say")
endif()
configure_file(${PARLOX_MODULE_SOURCE} ${PARLOX_MODULE_OUTPUT} @ONLY)
