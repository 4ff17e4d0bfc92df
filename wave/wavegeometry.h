#pragma once
// Where the waveform view puts a wave: the logical space the whole wave is fitted into, and which
// byte of each frame gives a sample's height. Uses no window services.

#include "platform/windef.h"

constexpr short WAVE_TOP = 255; // the plot box runs from (0, 0) to (width, WAVE_TOP)
constexpr short WAVE_SILENCE = 128; // the height of silence
constexpr short WAVE_LABEL_SIZE = 256; // the label's buffer, its NUL included
constexpr int WAVE_LABEL_MARGIN = 4; // pixels between the frame and the label inside it

struct WaveGeometry {
    float scale; // logical x of sample k: k * scale
    DWORD step; // every step-th sample is joined to the trace; 0 draws no trace
    short width; // d, the plot's logical width, at most 30000
    short windowWidth; // W, never 0
    short windowHeight; // H
    short originX; // x0
    short originY; // y0
};

// The geometry for a wave of that many samples (frames).
void ComputeWaveGeometry(DWORD samples, WaveGeometry* geometry);
// The logical x of sample k, truncated toward zero.
short SampleX(const WaveGeometry* geometry, DWORD k);

// How the samples lie in the data: frames of frameBytes, the height taken from the byte at
// valueOffset of each (the first channel's most significant byte), flipped from signed to the
// 0 to 255 scale when the samples are wider than 8 bits.
struct SampleLayout {
    DWORD frameBytes;
    DWORD valueOffset;
    BYTE valueFlip;
};

// From the 16 bytes of the "fmt " chunk: channels at offset 2, bits per sample at 14. A format
// naming no channels or no bits is drawn byte by byte as 8-bit mono.
void ReadSampleLayout(const char format[16], SampleLayout* layout);
