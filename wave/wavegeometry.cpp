#include "wave/wavegeometry.h"

namespace {

constexpr DWORD FIT_WIDTH = 30000;
constexpr DWORD POINTS_WANTED = 1000;

WORD LittleEndianWord(const char* bytes)
{
    return static_cast<WORD>(static_cast<BYTE>(bytes[0]) | (static_cast<BYTE>(bytes[1]) << 8));
}

}

void ComputeWaveGeometry(DWORD samples, WaveGeometry* geometry)
{
    // The scale is rounded to single precision, the products with it are not (they are worked
    // out in the wider precision of the floating-point unit), so some lengths end at 29999.
    geometry->scale = samples >= FIT_WIDTH ? 30000.0f / static_cast<float>(samples) : 1.0f;
    geometry->step = samples / POINTS_WANTED;
    geometry->width = SampleX(geometry, samples);
    short windowWidth = static_cast<short>(geometry->width + geometry->width / 30);
    // An empty wave still gets a window one unit wide, so the mapping never divides by zero.
    geometry->windowWidth = windowWidth != 0 ? windowWidth : 1;
    geometry->windowHeight = static_cast<short>(WAVE_TOP + WAVE_TOP / 10);
    geometry->originX = static_cast<short>((geometry->width - geometry->windowWidth) / 2);
    geometry->originY = static_cast<short>((geometry->windowHeight - WAVE_TOP) / 2 + WAVE_TOP);
}

short SampleX(const WaveGeometry* geometry, DWORD k)
{
    return static_cast<short>(static_cast<double>(k) * static_cast<double>(geometry->scale));
}

void ReadSampleLayout(const char format[16], SampleLayout* layout)
{
    WORD channels = LittleEndianWord(format + 2);
    WORD bits = LittleEndianWord(format + 14);
    if (channels == 0 || bits == 0) {
        *layout = SampleLayout{1, 0, 0};
        return;
    }
    DWORD sampleBytes = (bits + 7u) / 8u;
    *layout = SampleLayout{channels * sampleBytes, sampleBytes - 1, static_cast<BYTE>(sampleBytes > 1 ? 0x80 : 0)};
}
