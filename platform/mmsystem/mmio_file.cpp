/*
 * Gives one open file a position, with or without a buffer. The buffer is a window on the file:
 * bufferOffset_ is where it starts, next_ the current place in it, and filled_ how many of its
 * bytes hold data. Read and Write copy through it and call Advance when it is used up, which
 * flushes and starts a new window at the current position. Without a buffer, position_ alone says
 * where the next transfer goes. Both ways end in the Disk functions, which track the descriptor's
 * own offset in diskPosition_.
 */
#include "platform/mmsystem/mmio_file.h"

#include "platform/kernel/kernel_last_error.h"
#include "platform/testing/mmio_faults.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MmioFile::MmioFile(int fd, DWORD openFlags, LONG bufferSize)
    : fd_(fd), openFlags_(openFlags), readable_((openFlags & 0x3) != MMIO_WRITE),
      writable_((openFlags & 0x3) != MMIO_READ)
{
    if (bufferSize > 0) {
        buffer_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(bufferSize));
        size_ = bufferSize;
    }
}

// Closes without flushing: bytes still waiting in the buffer reach the disk only if Close ran
// first.
MmioFile::~MmioFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool MmioFile::Close()
{
    bool flushed = Flush();
    int fd = fd_;
    // Cleared first so that the destructor does not close the number again, when it may already
    // belong to another file.
    fd_ = -1;
    if (::close(fd) == 0)
        return flushed;
    // A failed flush has given its reason already; a close that fails as well gives the same.
    if (flushed)
        KeepSystemError();
    return false;
}

LONG MmioFile::Read(char* out, LONG count)
{
    if (!readable_ || count < 0)
        return -1;
    LONG done = 0;
    if (!buffer_) {
        count = static_cast<LONG>(std::min<std::int64_t>(count, MmioFileSizeLimit() - position_));
        while (done < count) {
            LONG got = DiskReadAt(position_, out + done, static_cast<std::size_t>(count - done));
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            position_ += got;
            done += got;
        }
        return done;
    }
    while (done < count) {
        if (next_ == filled_) {
            if (!Advance(false))
                return -1;
            // A refill that brings nothing is the end of the file, so the caller gets fewer bytes
            // than asked for, perhaps 0.
            if (next_ == filled_)
                break;
        }
        LONG run = std::min(count - done, filled_ - next_);
        std::memcpy(out + done, buffer_.get() + next_, static_cast<std::size_t>(run));
        next_ += run;
        done += run;
    }
    return done;
}

LONG MmioFile::Write(const char* in, LONG count)
{
    if (!writable_ || count < 0)
        return -1;
    if (!buffer_) {
        if (position_ + std::int64_t{count} > MmioFileSizeLimit() ||
            !DiskWriteAt(position_, in, static_cast<std::size_t>(count)))
            return -1;
        position_ += count;
        return count;
    }
    LONG done = 0;
    while (done < count) {
        // Starting with an empty 10-byte buffer, 25 bytes fill it twice, each time flushed by the
        // next Advance, and leave 5 for a later flush. At the size limit Room() is 0 and Advance
        // fails.
        if (next_ == Room() && !Advance(true))
            return -1;
        LONG run = std::min(count - done, Room() - next_);
        std::memcpy(buffer_.get() + next_, in + done, static_cast<std::size_t>(run));
        next_ += run;
        filled_ = std::max(filled_, next_);
        dirty_ = true;
        done += run;
    }
    return count;
}

LONG MmioFile::Seek(std::int64_t offset, int origin)
{
    std::int64_t target = offset;
    if (origin == SEEK_CUR)
        target += Tell();
    else if (origin == SEEK_END)
        target += End();
    else if (origin != SEEK_SET)
        return -1;
    if (target < 0 || target > MmioFileSizeLimit())
        return -1;
    LONG position = static_cast<LONG>(target);
    if (!buffer_) {
        position_ = position;
        return position;
    }
    // Within the filled part only next_ moves, and unwritten changes stay in the buffer. Its very
    // end is allowed, for appending; a place beyond it would expose bytes never set.
    if (position >= bufferOffset_ && position - bufferOffset_ <= filled_) {
        next_ = position - bufferOffset_;
        return position;
    }
    if (!Flush())
        return -1;
    bufferOffset_ = position;
    next_ = 0;
    filled_ = 0;
    return position;
}

void MmioFile::GetState(MMIOINFO& info) const
{
    char* base = buffer_.get();
    info.dwFlags = openFlags_ | (dirty_ ? MMIO_DIRTY : 0);
    info.fccIOProc = mmioFOURCC('D', 'O', 'S', ' ');
    info.wErrorRet = 0;
    info.cchBuffer = size_;
    info.pchBuffer = base;
    info.pchNext = base ? base + next_ : nullptr;
    info.pchEndRead = base ? base + filled_ : nullptr;
    info.pchEndWrite = base ? base + Room() : nullptr;
    info.lBufOffset = bufferOffset_;
    info.lDiskOffset = static_cast<LONG>(diskPosition_);
}

bool MmioFile::SetState(const MMIOINFO& info)
{
    char* base = buffer_.get();
    if (!base)
        return info.pchBuffer == nullptr;
    if (info.pchBuffer != base || info.pchNext < base || info.pchNext > base + Room())
        return false;
    next_ = static_cast<LONG>(info.pchNext - base);
    // The caller has put bytes in the buffer up to pchNext. filled_ must reach that far, since
    // Flush writes exactly filled_ bytes.
    if (info.dwFlags & MMIO_DIRTY) {
        if (!writable_)
            return false;
        dirty_ = true;
        filled_ = std::max(filled_, next_);
    }
    return true;
}

bool MmioFile::Advance(bool forWriting)
{
    if (!buffer_ || (forWriting && !writable_))
        return false;
    if (!Flush())
        return false;
    // The window restarts at the current position, not at its old end: from offset 100 with next_
    // 4 and filled_ 10 it moves to 104. Flush has to come first, as it writes to the old offset.
    bufferOffset_ += next_;
    next_ = 0;
    filled_ = 0;
    // Nothing is loaded for writing: the next flush covers just the bytes put in, and those after
    // them on disk stay as they are.
    if (forWriting)
        return Room() > 0;
    if (!readable_)
        return true;
    LONG got = DiskReadAt(bufferOffset_, buffer_.get(), static_cast<std::size_t>(Room()));
    if (got < 0)
        return false;
    filled_ = got;
    return true;
}

bool MmioFile::AtSizeLimit() const { return Tell() >= MmioFileSizeLimit(); }

// The buffer never stands for bytes past the size limit, so no position can pass it.
LONG MmioFile::Room() const
{
    return static_cast<LONG>(std::clamp<std::int64_t>(MmioFileSizeLimit() - bufferOffset_, 0, size_));
}

bool MmioFile::Flush()
{
    if (!dirty_)
        return true;
    // On failure dirty_ stays set and the window stays put, so a later flush writes the same bytes
    // again.
    if (!DiskWriteAt(bufferOffset_, buffer_.get(), static_cast<std::size_t>(filled_)))
        return false;
    dirty_ = false;
    return true;
}

// One read(2) at most: a refill needs only some bytes, and no bytes means the end of the file.
LONG MmioFile::DiskReadAt(std::int64_t offset, char* out, std::size_t count)
{
    if (!DiskSeek(offset))
        return -1;
    // No system call has run here, so errno is set by hand for KeepSystemError to take.
    if (MmioCallFails(MmioOperation::DiskRead)) {
        errno = EIO;
        KeepSystemError();
        return -1;
    }
    ssize_t got;
    do
        got = ::read(fd_, out, count);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        KeepSystemError();
        // The descriptor's offset is no longer relied on after an error; -1 equals no real offset,
        // so the next DiskSeek calls lseek.
        diskPosition_ = -1;
        return -1;
    }
    diskPosition_ += got;
    return static_cast<LONG>(got);
}

bool MmioFile::DiskWriteAt(std::int64_t offset, const char* in, std::size_t count)
{
    if (!DiskSeek(offset))
        return false;
    // write may accept only part of count; the rest follows from where it stopped.
    while (count > 0) {
        if (MmioCallFails(MmioOperation::DiskWrite)) {
            errno = ENOSPC;
            KeepSystemError();
            diskPosition_ = -1;
            return false;
        }
        ssize_t put = ::write(fd_, in, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put < 0)
                KeepSystemError();
            diskPosition_ = -1;
            return false;
        }
        diskPosition_ += put;
        in += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

bool MmioFile::DiskSeek(std::int64_t offset)
{
    if (diskPosition_ == offset)
        return true;
    if (MmioCallFails(MmioOperation::DiskSeek))
        errno = EIO;
    else if (::lseek(fd_, offset, SEEK_SET) == offset) {
        diskPosition_ = offset;
        return true;
    }
    KeepSystemError();
    diskPosition_ = -1;
    return false;
}

// fstat leaves the descriptor's offset alone, so diskPosition_ stays true. Bytes not yet on disk
// count too: a 100-byte file with 10 dirty bytes from offset 96 ends at 106.
std::int64_t MmioFile::End()
{
    struct stat status {};
    std::int64_t size = ::fstat(fd_, &status) == 0 ? status.st_size : 0;
    return buffer_ && dirty_ ? std::max<std::int64_t>(size, bufferOffset_ + filled_) : size;
}

}
