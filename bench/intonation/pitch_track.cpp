#include "bench/intonation/pitch_track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double lowestPitch = 60.0;
constexpr double highestPitch = 500.0;
constexpr double hopSeconds = 0.010;
// The window the difference is summed over: two periods of the lowest pitch and a little more.
constexpr double windowSeconds = 0.035;
// The period is the first lag that repeats the frame this well (YIN's normalised difference: 0 is
// a perfect repeat, about 1 is noise), or else the best lag; half a period of a voice whose second
// harmonic is strong can repeat it nearly as well as the laxer threshold below.
constexpr double periodBelow = 0.15;
// A frame is voiced when its period repeats it this well ...
constexpr double periodicBelow = 0.25;
// ... and it is no more than this far below the wave's loudest frame: the tails of the breath
// between words repeat well enough at a level nobody hears.
constexpr double quietBelowLoudestDb = 35.0;

double Energy(const std::vector<double>& x, std::size_t start, std::size_t length)
{
    double sum = 0.0;
    for (std::size_t j = start; j < start + length; ++j)
        sum += x[j] * x[j];
    return sum;
}

// YIN's cumulative mean normalised difference of the window at start, for lags 0 to maxLag.
std::vector<double> NormalisedDifference(const std::vector<double>& x, std::size_t start, std::size_t window,
                                         std::size_t maxLag)
{
    std::vector<double> d(maxLag + 1, 1.0);
    double running = 0.0;
    for (std::size_t lag = 1; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (std::size_t j = start; j < start + window; ++j) {
            double step = x[j] - x[j + lag];
            sum += step * step;
        }
        running += sum;
        d[lag] = running > 0.0 ? sum * static_cast<double>(lag) / running : 1.0;
    }
    return d;
}

// The period in samples (with a parabola's fraction) and how well it repeats: the first dip below
// periodBelow, followed to its bottom, which keeps YIN off the period's multiples; with no such
// dip, the deepest one.
std::pair<double, double> BestLag(const std::vector<double>& d, std::size_t minLag)
{
    std::size_t maxLag = d.size() - 1;
    std::size_t lag = minLag;
    while (lag < maxLag && d[lag] >= periodBelow)
        ++lag;
    if (d[lag] >= periodBelow)
        lag = static_cast<std::size_t>(std::min_element(d.begin() + minLag, d.end()) - d.begin());
    while (lag < maxLag && d[lag + 1] < d[lag])
        ++lag;
    double period = static_cast<double>(lag);
    if (lag > minLag && lag < maxLag) {
        double a = d[lag - 1], b = d[lag], c = d[lag + 1];
        double bend = a - 2.0 * b + c;
        if (bend > 0.0)
            period += 0.5 * (a - c) / bend;
    }
    return {period, d[lag]};
}

}

std::vector<double> TrackPitch(const std::vector<std::int16_t>& samples, int rate)
{
    auto hop = static_cast<std::size_t>(std::lround(rate * hopSeconds));
    auto window = static_cast<std::size_t>(std::lround(rate * windowSeconds));
    auto minLag = static_cast<std::size_t>(std::floor(rate / highestPitch));
    auto maxLag = static_cast<std::size_t>(std::ceil(rate / lowestPitch));
    std::size_t frames = (samples.size() + hop - 1) / hop;
    // Zeros past the end let the last frames be judged as the others are.
    std::vector<double> x(frames * hop + window + maxLag, 0.0);
    std::copy(samples.begin(), samples.end(), x.begin());

    std::vector<double> energies(frames);
    for (std::size_t i = 0; i < frames; ++i)
        energies[i] = Energy(x, i * hop, window);
    double loudest = frames ? *std::max_element(energies.begin(), energies.end()) : 0.0;
    double quiet = loudest * std::pow(10.0, -quietBelowLoudestDb / 10.0);

    std::vector<double> pitch(frames, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        if (energies[i] <= quiet || energies[i] == 0.0)
            continue;
        auto [period, aperiodicity] = BestLag(NormalisedDifference(x, i * hop, window, maxLag), minLag);
        if (aperiodicity < periodicBelow)
            pitch[i] = rate / period;
    }
    return pitch;
}
