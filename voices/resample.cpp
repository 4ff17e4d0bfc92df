/*
 * Converts a whole sound in one call to soxr's one-shot resampler, into a buffer sized ahead from
 * the ratio of the rates and then trimmed to what came out.
 */
#include "voices/resample.h"

#include <cmath>
#include <soxr.h>

namespace voices {

std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, double inRate, double outRate)
{
    // The length scales by outRate / inRate: 16000 samples taken from 18400 to 16000 Hz need
    // 13914, and 16 are spare.
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::ceil(in.size() * outRate / inRate)) + 16);
    // No dither, one thread: the same input must give the same bytes on every build.
    soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    io.flags |= SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    std::size_t produced = 0;
    const soxr_error_t error = soxr_oneshot(inRate, outRate, 1, in.data(), in.size(), nullptr, out.data(), out.size(),
                                            &produced, &io, &quality, &runtime);
    if (error)
        return {};
    out.resize(produced);
    return out;
}

}
