# Run at install time, when the prefix is known. Installed under /usr, as the Debian package is,
# the module is one Speech Dispatcher finds by itself: its configuration in
# /etc/speech-dispatcher/modules and sd_parlox, the generic module under Parlox's name, in its
# module folder. Under any other prefix the configuration is installed in share/parlox for the
# user to name in their own speechd.conf (see the README).
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(PARLOX_SAY "${prefix}/${PARLOX_BINDIR}/parlox-say")
include("${PARLOX_MODULE_SCRIPT}")
if(prefix STREQUAL "/usr")
  file(INSTALL DESTINATION "/etc/speech-dispatcher/modules" TYPE FILE FILES ${PARLOX_MODULE_OUTPUT})
  set(module_dir "$ENV{DESTDIR}/usr/lib/speech-dispatcher-modules")
  file(MAKE_DIRECTORY "${module_dir}")
  message(STATUS "Installing: ${module_dir}/sd_parlox -> sd_generic")
  file(CREATE_LINK sd_generic "${module_dir}/sd_parlox" SYMBOLIC)
else()
  file(INSTALL DESTINATION "${prefix}/${PARLOX_DATADIR}/parlox/speech-dispatcher" TYPE FILE
       FILES ${PARLOX_MODULE_OUTPUT})
endif()
