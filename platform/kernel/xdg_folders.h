#pragma once
// Inside the kernel services: the user's folders as the XDG base directory rules name them.

#include <string>

namespace platform {

// $HOME when it is an absolute path, else the home folder of the user's password entry; empty
// when the user has none.
std::string HomeFolder();
// The folder the variable names when it holds an absolute path (a relative one is ignored, as
// the rules ask), else underHome inside the home folder; empty when neither gives one, and
// always so without underHome when the variable gives none.
std::string XdgFolder(const char* variable, const char* underHome);

}
