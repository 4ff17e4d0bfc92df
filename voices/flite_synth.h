#pragma once
// Speaks a string of Flite phone names with one voice and hands back the samples and the
// end time of every phone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "voices/voice_sets.h"

extern "C" {
struct cst_cg_db_struct;
}

namespace voices {

struct Segment {
    std::string name;
    double start; // seconds
    double end;
};

struct Utterance {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    std::vector<Segment> segments;
};

class FliteSynth {
public:
    // The formant factor of the set stretches durations by the same factor, since the
    // resampling that raises the formants shortens the sound again.
    // The seed is the vocoder's, drawn afresh for every utterance.
    FliteSynth(const VoiceSet& set, bool withFormantShift, unsigned seed);
    ~FliteSynth();

    // False when Flite gave no wave or no phones.
    bool Speak(const std::string& phones, Utterance& out);

private:
    // Flite keeps a registered voice for the life of the process.
    cst_voice_struct* voice_;
    // The voice's model without its accent model, for as long as the voice speaks with it.
    std::unique_ptr<cst_cg_db_struct> plainModel_;
    unsigned seed_;
};

}
