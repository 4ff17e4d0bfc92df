#pragma once
// A WAVE file opened for playback: its sample format and a reader of its sample data. This reader
// serves sound output only; the program's own WAVE files go through the mmio services.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class SampleEncoding { Unsigned8, Signed16, Signed24, Signed32, Float32, ALaw, MuLaw };

struct SoundFormat {
    SampleEncoding encoding;
    std::uint32_t rate;
    std::uint8_t channels;
    std::size_t FrameBytes() const;
};

// Highest rate sound output accepts.
constexpr std::uint32_t MAX_SOUND_RATE = 384000;

class WaveSound {
public:
    // The file's format and data, or nothing for a file that cannot be read, is not a WAVE file
    // or holds samples that cannot be played (formats other than PCM 8/16/24/32-bit, 32-bit IEEE
    // float, A-law and mu-law; more than two channels; a rate of 0 or above MAX_SOUND_RATE).
    static std::optional<WaveSound> Open(const std::string& path);

    WaveSound(WaveSound&& other) noexcept;
    WaveSound& operator=(WaveSound&& other) = delete;
    WaveSound(const WaveSound&) = delete;
    ~WaveSound();

    const SoundFormat& Format() const { return format_; }
    // Bytes of whole frames left to read.
    std::uint64_t Remaining() const { return remaining_; }
    // Reads up to count bytes of sample data, whole frames only; 0 at the end or on a read error.
    std::size_t Read(void* buffer, std::size_t count);

private:
    WaveSound(int fd, SoundFormat format, std::uint64_t offset, std::uint64_t length);

    int fd_;
    SoundFormat format_;
    std::uint64_t offset_;
    std::uint64_t remaining_;
};

// Walks the chunks of a WAVE file of fileSize bytes up to its data, reading through readAt (which
// fills count bytes from offset, or returns false): the format and where the data lies, its length
// cut to whole frames and to what the file holds. A separate routine so it can be fed any bytes.
struct WaveLayout {
    SoundFormat format;
    std::uint64_t dataOffset;
    std::uint64_t dataLength;
};
using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t count)>;
std::optional<WaveLayout> ParseWaveLayout(const ReadAt& readAt, std::uint64_t fileSize);

}
