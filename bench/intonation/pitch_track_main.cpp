// pitch_track RAW_FILE [RATE]: the pitch of a raw wave (16-bit signed little-endian, one channel,
// 16,000 samples a second unless RATE says otherwise), one line per 10 ms frame, in Hz, 0 where
// the frame is not voiced.

#include "bench/intonation/pitch_track.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: pitch_track RAW_FILE [RATE]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pitch_track: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    int rate = argc == 3 ? std::atoi(argv[2]) : 16000;
    if (rate < 8000) {
        std::fprintf(stderr, "pitch_track: a rate of at least 8000 is needed\n");
        return 2;
    }
    for (double hz : TrackPitch(samples, rate))
        std::printf("%.1f\n", hz);
    return 0;
}
