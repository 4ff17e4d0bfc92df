#pragma once
// Writes 16-bit mono PCM in the canonical 44-byte WAVE layout.

#include <cstdint>
#include <string>
#include <vector>

namespace voices {

bool WriteWave(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

}
