#include "platform/kernel.h"
#include "platform/kernel/xdg_folders.h"
#include "platform/text_codec.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int tempNameSize = 260;

// The per-user temporary folder; never a folder shared with other users.
std::string TempFolder()
{
    std::string folder = platform::ProgramXdgFolder("XDG_RUNTIME_DIR", nullptr);
    return folder.empty() ? platform::ProgramXdgFolder("XDG_CACHE_HOME", ".cache") : folder;
}

bool MakePrivateFolder(const std::string& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
    return ::mkdir(folder.c_str(), 0700) == 0 || std::filesystem::is_directory(folder, error);
}

}

// Only a named number is offered: the name is built from the prefix and the number alone, and
// the file is neither created nor looked at, so every call and every run gives the same name.
UINT GetTempFileName(BYTE, LPCSTR prefix, UINT unique, LPSTR tempFileName)
{
    if (unique == 0 || !prefix || !tempFileName)
        return 0;
    std::string folder = TempFolder();
    if (folder.empty() || !MakePrivateFolder(folder))
        return 0;
    char name[16];
    std::snprintf(name, sizeof name, "~%.3s%04X.TMP", prefix, static_cast<unsigned>(unique));
    // A folder name with no 8-bit form could not be opened again by the name handed back.
    std::string ansiFolder = platform::AnsiFromUtf8(folder);
    std::string path = ansiFolder + "/" + name;
    if (platform::Utf8FromAnsi(ansiFolder) != folder || path.size() >= tempNameSize)
        return 0;
    lstrcpyn(tempFileName, path.c_str(), tempNameSize);
    return unique;
}
