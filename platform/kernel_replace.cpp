/*
 * Rewrites a file by way of a temporary one beside it, so that the target's name leads to the old
 * contents or the new, never a mixture. The caller fills the file CreateReplacementFile names,
 * then passes that name to CommitReplacementFile or DiscardReplacementFile. Create and commit both
 * resolve the target with RealTarget, so the rename stays within one folder.
 */
#include "platform/kernel.h"
#include "platform/text_codec.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t pathSize = 260;

// The file that is really replaced: a target that is a symbolic link is rewritten where the link
// points, so the link stays.
std::filesystem::path RealTarget(LPCSTR target)
{
    std::filesystem::path path = platform::Utf8FromAnsi(target);
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            return resolved;
    }
    return path;
}

// A new file gets the mode the target has, or the usual mode of a created file.
mode_t ModeFor(const std::filesystem::path& target)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}

BOOL CreateReplacementFile(LPCSTR target, LPSTR replacement, int size)
{
    if (!target || !target[0] || !replacement || size <= 0)
        return FALSE;
    std::filesystem::path real = RealTarget(target);
    std::string pattern = real.string() + ".XXXXXX";
    std::string ansi = platform::AnsiFromUtf8(pattern);
    // The name is handed out in ANSI and decoded again later, so one that changes on the round
    // trip would point elsewhere. The six X's are replaced one for one, so the length checks hold
    // for the final name.
    if (platform::Utf8FromAnsi(ansi) != pattern || ansi.size() >= static_cast<std::size_t>(size) ||
        ansi.size() >= pathSize)
        return FALSE;
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    bool ready = ::fchmod(fd, ModeFor(real)) == 0;
    ready = ::close(fd) == 0 && ready;
    if (!ready) {
        ::unlink(pattern.c_str());
        return FALSE;
    }
    lstrcpyn(replacement, platform::AnsiFromUtf8(pattern).c_str(), size);
    return TRUE;
}

BOOL CommitReplacementFile(LPCSTR replacement, LPCSTR target)
{
    if (!replacement || !target)
        return FALSE;
    std::string from = platform::Utf8FromAnsi(replacement);
    std::filesystem::path to = RealTarget(target);
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(from.c_str(), to.c_str()) != 0) {
        ::unlink(from.c_str());
        return FALSE;
    }
    // Syncing the folder makes the rename itself last. A failure here is not reported, since the
    // target is already replaced.
    int folder = ::open(to.parent_path().empty() ? "." : to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return TRUE;
}

void DiscardReplacementFile(LPCSTR replacement)
{
    if (replacement && replacement[0])
        ::unlink(platform::Utf8FromAnsi(replacement).c_str());
}
