// The pitch of a wave every 10 ms, by YIN (a normalised difference function, the autocorrelation's
// kin), for the intonation benchmark: what it reports of every system rests on this track.

#pragma once

#include <cstdint>
#include <vector>

// Frames are 10 ms apart from the wave's first sample; the pitch of each in Hz, 0 where the frame
// is not voiced. Pitch is sought between 60 and 500 Hz.
std::vector<double> TrackPitch(const std::vector<std::int16_t>& samples, int rate);
