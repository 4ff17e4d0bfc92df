#pragma once
// Sample-rate conversion of 16-bit mono sound.

#include <cstdint>
#include <vector>

namespace voices {

// Empty when the conversion failed.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, double inRate, double outRate);

}
