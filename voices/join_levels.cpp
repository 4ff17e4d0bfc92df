/*
 * Measures how loud a phoneme is in its middle and scales units so that their ends reach such
 * levels. ReferencePhones names the phones to speak, ReferenceRms measures the utterance made from
 * them, and LevelEdges takes the levels for a unit's two ends. A level or gain of 0 means that
 * nothing usable was measured.
 */
#include "voices/join_levels.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace voices {

namespace {

constexpr double window = 0.015; // seconds measured at a middle or an edge
constexpr double quietRms = 0.003; // about -50 dBFS: no voice to level
constexpr double maxGain = 2.0; // a leveling never changes a unit by more than 6 dB

double Rms(const float* samples, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += samples[i] * samples[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// The gain that brings rms to target, or 0 when either is too quiet to tell.
double GainTo(double target, double rms)
{
    if (target < quietRms || rms < quietRms)
        return 0.0;
    return std::clamp(target / rms, 1.0 / maxGain, maxGain);
}

}

std::string ReferencePhones(std::string_view phoneme)
{
    std::string lower(phoneme);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "pau ax " + lower + " ax pau";
}

double ReferenceRms(const Utterance& utt)
{
    // The carrier has five phones, so the phoneme is the third, at index 2; with another number
    // its place is unknown.
    if (utt.segments.size() != 5)
        return 0.0;
    const double middle = (utt.segments[2].start + utt.segments[2].end) / 2.0;
    const long from = std::lround((middle - window / 2) * utt.sampleRate);
    const long count = std::lround(window * utt.sampleRate);
    if (from < 0 || from + count > static_cast<long>(utt.samples.size()))
        return 0.0;
    std::vector<float> part;
    // Scaled to the range -1 to 1, on which quietRms is defined.
    for (long i = from; i < from + count; ++i)
        part.push_back(utt.samples[i] / 32768.0f);
    return Rms(part.data(), part.size());
}

void LevelEdges(std::vector<float>& samples, int rate, double startRms, double endRms)
{
    const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(window * rate));
    if (count == 0)
        return;
    double startGain = GainTo(startRms, Rms(samples.data(), count));
    double endGain = GainTo(endRms, Rms(samples.data() + samples.size() - count, count));
    // The start is settled first: it takes the end's gain, or 1 if both are missing, so the end
    // can then copy it.
    if (startGain == 0.0)
        startGain = endGain == 0.0 ? 1.0 : endGain;
    if (endGain == 0.0)
        endGain = startGain;
    // A single sample would otherwise divide by zero.
    const double last = samples.size() > 1 ? static_cast<double>(samples.size() - 1) : 1.0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] *= static_cast<float>(startGain + (endGain - startGain) * (i / last));
}

}
