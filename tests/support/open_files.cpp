/*
 * Resolves each entry of /proc/self/fd and collects the targets in a set, so two descriptors on
 * one file count once.
 */
#include "tests/support/open_files.h"

#include <filesystem>

namespace testing_support {

std::set<std::string> OpenFiles()
{
    std::set<std::string> targets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        // The scan's own directory descriptor resolves to a /proc/ path, so such targets are left
        // out.
        if (!error && target.string().find("/proc/") == std::string::npos)
            targets.insert(target.string());
    }
    return targets;
}

}
