// The set-up an installed program does for itself on every start, so that the first start of a
// fresh profile speaks at once: the profile points at the installed voices, and the relative
// default files are kept in the user's data folder.

#include "platform/identity.h"
#include "platform/kernel.h"
#include "platform/kernel/xdg_folders.h"
#include "platform/text_codec.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int profilePathSize = 260;

// An empty value counts as missing too: it names no voices at all.
void PointProfileAtInstalledVoices()
{
    const platform::ProgramIdentity& identity = platform::RegisteredProgramIdentity();
    char current[profilePathSize];
    GetProfileString(identity.profileSection, identity.voicesKey, "", current, sizeof current);
    std::string installed = platform::InstalledDataFolder();
    if (current[0] != '\0' || installed.empty())
        return;
    std::string voices = installed + "/voices";
    std::string ansi = platform::AnsiFromUtf8(voices);
    // A folder the settings cannot hold, or name in their character set, would point nowhere.
    if (ansi.size() >= profilePathSize || platform::Utf8FromAnsi(ansi) != voices)
        return;
    WriteProfileString(identity.profileSection, identity.voicesKey, ansi.c_str());
}

}

// Found once for each identity the program registers.
const char* UserDataFolder()
{
    static std::string folder;
    static std::string foundFor;
    std::string name = platform::RegisteredProgramIdentity().folder;
    if (name != foundFor) {
        folder = platform::ProgramXdgFolder("XDG_DATA_HOME", ".local/share");
        foundFor = name;
    }
    return folder.c_str();
}

BOOL PrepareFirstStart()
{
    PointProfileAtInstalledVoices();
    if (UserDataFolder()[0] == '\0')
        return 0;
    std::error_code error;
    std::filesystem::create_directories(UserDataFolder(), error);
    if (error)
        return 0;
    std::filesystem::current_path(UserDataFolder(), error);
    return error ? 0 : 1;
}
