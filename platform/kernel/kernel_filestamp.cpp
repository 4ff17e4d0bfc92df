/*
 * Records which file a path leads to, its size and its last status change, so that two stamps
 * differ when the file was replaced or altered. Each 64-bit value is stored as two DWORDs.
 */
#include "platform/filestamp.h"
#include "platform/mmsystem/mmio_path.h"
#include "platform/text_codec.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace {

// Low half first: 0x100000002 gives parts {2, 1}.
void Split(std::uint64_t value, DWORD (&parts)[2])
{
    parts[0] = static_cast<DWORD>(value);
    parts[1] = static_cast<DWORD>(value >> 32);
}

}

BOOL GetFileStamp(LPCSTR path, FILESTAMP* stamp)
{
    // The stamp is reset before the path is checked, so a failed call leaves no old values in it.
    if (!stamp)
        return FALSE;
    *stamp = FILESTAMP{};
    if (!path || !*path)
        return FALSE;
    std::string utf8 = platform::Utf8FromAnsi(path);
    struct stat status {};
    if (stat(utf8.c_str(), &status) != 0) {
        std::string found = platform::FindNameIgnoringCase(utf8);
        if (found.empty() || stat(found.c_str(), &status) != 0)
            return FALSE;
    }
    Split(static_cast<std::uint64_t>(status.st_dev), stamp->device);
    Split(static_cast<std::uint64_t>(status.st_ino), stamp->inode);
    Split(static_cast<std::uint64_t>(status.st_size), stamp->size);
    // The status change time moves on every write and rename, also when the modification time is
    // set back.
    auto seconds = static_cast<std::uint64_t>(status.st_ctim.tv_sec);
    stamp->changed[0] = static_cast<DWORD>(seconds);
    stamp->changed[1] = static_cast<DWORD>(seconds >> 32);
    // Nanoseconds tell apart changes made within the same second.
    stamp->changed[2] = static_cast<DWORD>(status.st_ctim.tv_nsec);
    return TRUE;
}
