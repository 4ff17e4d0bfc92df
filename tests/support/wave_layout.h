#pragma once
// Whether a file's bytes have exactly the layout Parlox writes for a wave: "RIFF" form "WAVE",
// a 16-byte "fmt " chunk, one "data" chunk and its pad byte, every size field true.

#include <string>

namespace testing_support {

bool HasOutputWaveLayout(const std::string& bytes);

}
