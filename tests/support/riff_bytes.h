#pragma once
// Building RIFF and WAVE files byte by byte, so tests can write exactly the fixture a case needs
// (odd chunks, truncated chunks, chunks in an unusual order) and state exact expected output.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string Le16(std::uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string Le32(std::uint32_t value)
{
    return Le16(static_cast<std::uint16_t>(value & 0xFFFF)) + Le16(static_cast<std::uint16_t>(value >> 16));
}

// The little-endian 32-bit value at offset, for reading sizes back out of written files.
inline std::uint32_t Le32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// A chunk with the size of its body and a pad byte after an odd body.
inline std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Le32(static_cast<std::uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A chunk whose size field says declaredSize whatever the body holds.
inline std::string ChunkDeclaring(const std::string& id, std::uint32_t declaredSize, const std::string& body)
{
    return id + Le32(declaredSize) + body;
}

inline std::string RiffForm(const std::string& type, const std::string& chunks)
{
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + type + chunks;
}

// The 16 bytes of a PCM "fmt " chunk.
inline std::string PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
}

inline std::string WaveFile(const std::string& format, const std::string& data)
{
    return RiffForm("WAVE", Chunk("fmt ", format) + Chunk("data", data));
}

}
