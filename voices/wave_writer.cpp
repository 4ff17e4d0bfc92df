/*
 * Lays the format and the samples out as little-endian bytes in memory, whatever the machine's own
 * byte order, then writes them through the mmio calls as nested RIFF chunks. A failure at any step
 * comes back as false.
 */
#include "voices/wave_writer.h"

#include "platform/mmsystem.h"

#include <array>

namespace voices {

namespace {

void PutLittleEndian(char* out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 16000 is 0x3E80, so its four bytes are 80 3E 00 00.
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// PCM, mono, 16-bit: the 16 bytes of the "fmt " chunk.
std::array<char, 16> PcmFormat(int sampleRate)
{
    std::array<char, 16> format{};
    PutLittleEndian(&format[0], 1, 2);
    PutLittleEndian(&format[2], 1, 2);
    PutLittleEndian(&format[4], static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(&format[8], static_cast<std::uint32_t>(sampleRate) * 2, 4);
    PutLittleEndian(&format[12], 2, 2);
    PutLittleEndian(&format[14], 16, 2);
    return format;
}

}

// Written through the same RIFF services as the program's own waves, so the layout is the one
// the program reads back.
bool WriteWave(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate)
{
    std::vector<char> data(samples.size() * 2);
    // The unsigned cast keeps the two's complement bits: -2 is stored as FE FF.
    for (std::size_t i = 0; i < samples.size(); ++i)
        PutLittleEndian(&data[i * 2], static_cast<std::uint16_t>(samples[i]), 2);
    std::array<char, 16> format = PcmFormat(sampleRate);

    HMMIO file = mmioOpen(path.c_str(), nullptr, MMIO_CREATE | MMIO_WRITE);
    if (!file)
        return false;
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    MMCKINFO fmt{};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    MMCKINFO dataChunk{};
    dataChunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    const LONG dataSize = static_cast<LONG>(data.size());
    // The order is the file's layout: each ascend ends its chunk and settles its size, the
    // enclosing RIFF last. The first failure skips the rest.
    bool written = mmioCreateChunk(file, &riff, MMIO_CREATERIFF) == 0 && mmioCreateChunk(file, &fmt, 0) == 0 &&
        mmioWrite(file, format.data(), 16) == 16 && mmioAscend(file, &fmt, 0) == 0 &&
        mmioCreateChunk(file, &dataChunk, 0) == 0 && mmioWrite(file, data.data(), dataSize) == dataSize &&
        mmioAscend(file, &dataChunk, 0) == 0 && mmioAscend(file, &riff, 0) == 0;
    // The close comes first in the test, so the file is closed even when a step above failed.
    return mmioClose(file, 0) == 0 && written;
}

}
