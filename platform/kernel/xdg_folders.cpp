/*
 * Builds folder names from the environment, the password database, the program's registered
 * identity and its install prefix. Each function returns an empty string when a part it needs is
 * missing, and none of them creates a folder or checks that it exists.
 */
#include "platform/kernel/xdg_folders.h"

#include "platform/identity.h"
#include "platform/kernel.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

std::string XdgFolder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    if (!underHome)
        return {};
    std::string home = HomeFolder();
    return home.empty() ? std::string{} : home + "/" + underHome;
}

std::string ProgramXdgFolder(const char* variable, const char* underHome)
{
    std::string folder = XdgFolder(variable, underHome);
    std::string name = RegisteredProgramIdentity().folder;
    // An empty name must not get through: folder + "/" would name the folder that all programs
    // share.
    return folder.empty() || name.empty() ? std::string{} : folder + "/" + name;
}

std::string InstalledDataFolder()
{
    std::string prefix = InstallPrefix();
    std::string name = RegisteredProgramIdentity().folder;
    return prefix.empty() || name.empty() ? std::string{} : prefix + "/share/" + name;
}

}
