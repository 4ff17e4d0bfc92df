#pragma once
// Inside the kernel services: the user's folders as the XDG base directory rules name them, and
// the program's own folders in them and in its installed prefix, named by its registered identity.

#include <string>

namespace platform {

// $HOME when it is an absolute path, else the home folder of the user's password entry; empty
// when the user has none.
std::string HomeFolder();
// The folder the variable names when it holds an absolute path (a relative one is ignored, as
// the rules ask), else underHome inside the home folder; empty when neither gives one, and
// always so without underHome when the variable gives none.
std::string XdgFolder(const char* variable, const char* underHome);
// The program's folder inside that folder; empty when either has no name.
std::string ProgramXdgFolder(const char* variable, const char* underHome);
// <prefix>/share/<program folder>, where its voices, sounds and help pages are installed; empty
// when the prefix or the program folder is unknown.
std::string InstalledDataFolder();

}
