#pragma once
// One open mmio file: its descriptor and, when it is buffered, the I/O buffer the services own.
// A buffered file keeps a window of the file in its buffer: buffer[0] stands for the byte at
// bufferOffset, the current position is bufferOffset + next, and the first filled bytes hold the
// file's contents (read from disk, or written and not yet on disk when dirty).

#include "platform/mmsystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class MmioFile {
public:
    MmioFile(int fd, DWORD openFlags, LONG bufferSize);
    ~MmioFile();
    MmioFile(const MmioFile&) = delete;
    MmioFile& operator=(const MmioFile&) = delete;

    // Writes out what the buffer holds and closes the descriptor, which is released either way.
    bool Close();

    // Bytes moved (fewer at the end of the file), -1 on error.
    LONG Read(char* out, LONG count);
    // count, or -1 on error.
    LONG Write(const char* in, LONG count);
    // The new position, -1 on error.
    LONG Seek(std::int64_t offset, int origin);
    LONG Tell() const { return buffer_ ? bufferOffset_ + next_ : position_; }

    bool Buffered() const { return buffer_ != nullptr; }
    void GetState(MMIOINFO& info) const;
    // Takes back the state handed out by GetState; false when its pointers leave the buffer.
    bool SetState(const MMIOINFO& info);
    // Writes out the buffer when asked to or when it is dirty, moves the buffer's window to the
    // current position and, for reading, refills it. For writing it fails at the size limit.
    bool Advance(bool forWriting);
    // Whether the current position is the largest size the file may reach (mmioLargestFile).
    bool AtSizeLimit() const;

private:
    // How much of the buffer may be filled: all of it, short of the size limit.
    LONG Room() const;
    bool Flush();
    LONG DiskReadAt(std::int64_t offset, char* out, std::size_t count);
    bool DiskWriteAt(std::int64_t offset, const char* in, std::size_t count);
    bool DiskSeek(std::int64_t offset);
    std::int64_t End();

    int fd_;
    DWORD openFlags_;
    bool readable_;
    bool writable_;
    std::unique_ptr<char[]> buffer_;
    LONG size_ = 0;
    LONG bufferOffset_ = 0;
    LONG next_ = 0;
    LONG filled_ = 0;
    bool dirty_ = false;
    LONG position_ = 0; // unbuffered files
    std::int64_t diskPosition_ = 0; // where the descriptor stands, -1 when unknown
};

}
