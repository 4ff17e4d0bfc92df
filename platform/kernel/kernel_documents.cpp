// The documents folder by the desktop's user-dirs.dirs, whose line for it reads
//   XDG_DOCUMENTS_DIR="$HOME/Documents"
// with a path that is absolute or starts with $HOME.

#include "platform/kernel.h"
#include "platform/kernel/xdg_folders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The first well-formed line decides, even when its path turns out unusable; no folder, file or
// line gives an empty string.
std::string NamedDocumentsFolder(const std::string& home)
{
    std::string config = platform::XdgFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        // The key itself ends in a quote, so the size check demands a second, closing one.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With home "/home/user", "$HOME/Documents" becomes "/home/user/Documents".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        return value.empty() || value[0] != '/' ? std::string{} : value;
    }
    return {};
}

}

const char* UserDocumentsFolder()
{
    // Static, so the returned pointer stays valid until the next call rewrites the folder.
    static std::string folder;
    std::string home = platform::HomeFolder();
    folder = NamedDocumentsFolder(home);
    std::error_code error;
    // A configured folder that does not exist gives way to Documents under home, then to home
    // itself.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        folder = std::filesystem::is_directory(home + "/Documents", error) ? home + "/Documents" : home;
    return folder.c_str();
}
