/*
 * Checks a wave's fixed 44-byte header first, then its sizes against the real length.
 */
#include "tests/support/wave_layout.h"

#include <cstdint>

namespace testing_support {

namespace {

std::uint32_t Size32(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

}

bool HasOutputWaveLayout(const std::string& bytes)
{
    // The length test comes first, keeping the later header reads in bounds.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        Size32(bytes, 16) != 16 || bytes.compare(36, 4, "data") != 0)
        return false;
    // 64 bits keep the sum below from wrapping. Three data bytes need one pad: 48 bytes in all,
    // RIFF size 40.
    std::uint64_t dataSize = Size32(bytes, 40);
    std::uint64_t pad = dataSize % 2;
    if (bytes.size() != 44 + dataSize + pad || Size32(bytes, 4) != bytes.size() - 8)
        return false;
    return pad == 0 || bytes.back() == '\0';
}

}
