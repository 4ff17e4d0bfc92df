#include "platform/kernel.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel_last_error.h"
#include "platform/kernel/kernel_replace.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The held lock file; letting go removes it, then closes it, which ends the lock.
class UpdateLock {
public:
    UpdateLock(int fd, std::string lockFile) : fd_(fd), lockFile_(std::move(lockFile)) {}
    ~UpdateLock()
    {
        ::unlink(lockFile_.c_str());
        ::close(fd_);
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    int fd_;
    std::string lockFile_;
};

platform::HandleTable<HANDLE, UpdateLock>& Locks()
{
    static platform::HandleTable<HANDLE, UpdateLock> locks;
    return locks;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock file, held; -1 when it cannot be made or another holder keeps it past the deadline
// (then heldElsewhere is set).
// A holder removes the lock file as it lets go, so a lock won on a file no longer named so is
// worth nothing and is tried again on the file that now bears the name.
int HoldLockFile(const std::string& lockFile, std::chrono::steady_clock::time_point deadline, bool& heldElsewhere)
{
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            platform::KeepSystemError();
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {
            }, named{};
            if (::fstat(fd, &held) == 0 && ::stat(lockFile.c_str(), &named) == 0 && SameFile(held, named))
                return fd;
            ::close(fd);
            continue;
        }
        int reason = errno;
        ::close(fd);
        SetLastError(static_cast<DWORD>(reason));
        heldElsewhere = reason == EWOULDBLOCK;
        if (!heldElsewhere || std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
}

}

HANDLE LockFileForUpdate(LPCSTR path, DWORD waitMilliseconds, BOOL* heldElsewhere)
{
    SetLastError(0);
    bool held = false;
    if (heldElsewhere)
        *heldElsewhere = FALSE;
    if (!path || !path[0])
        return 0;
    std::filesystem::path file = platform::WrittenFile(platform::Utf8FromAnsi(path));
    std::string lockFile = file.string() + ".lock";
    int fd =
        HoldLockFile(lockFile, std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds), held);
    if (fd < 0) {
        if (heldElsewhere)
            *heldElsewhere = held ? TRUE : FALSE;
        return 0;
    }
    platform::RemoveStaleReplacements(file);
    return Locks().Add(std::make_unique<UpdateLock>(fd, lockFile));
}

void UnlockFileForUpdate(HANDLE lock) { Locks().Remove(lock); }
