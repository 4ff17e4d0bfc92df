#include "voices/flite_synth.h"

#include <cstdlib>

extern "C" {
#include <flite/flite.h>
}

namespace voices {

namespace {

struct UtteranceDeleter {
    void operator()(cst_utterance* utt) const { delete_utterance(utt); }
};

}

FliteSynth::FliteSynth(const VoiceSet& set, bool withFormantShift) {
    flite_init();
    voice_ = set.registerVoice(nullptr);
    const double factor = withFormantShift ? set.formantFactor : 1.0;
    if (set.f0Mean > 0.0) feat_set_float(voice_->features, "int_f0_target_mean", static_cast<float>(set.f0Mean));
    if (set.f0Range > 0.0) feat_set_float(voice_->features, "int_f0_target_stddev", static_cast<float>(set.f0Range));
    feat_set_float(voice_->features, "duration_stretch", static_cast<float>(factor));
}

bool FliteSynth::Speak(const std::string& phones, Utterance& out) {
    // The vocoder draws its noise from rand(): a fresh seed per utterance makes every unit
    // the same whatever was spoken before it.
    std::srand(1);
    std::unique_ptr<cst_utterance, UtteranceDeleter> utt(flite_synth_phones(phones.c_str(), voice_));
    if (!utt) return false;
    const cst_wave* wave = utt_wave(utt.get());
    if (!wave || wave->num_channels != 1 || wave->num_samples <= 0) return false;
    out.sampleRate = wave->sample_rate;
    out.samples.assign(wave->samples, wave->samples + wave->num_samples);
    out.segments.clear();
    double start = 0.0;
    for (cst_item* seg = relation_head(utt_relation(utt.get(), "Segment")); seg; seg = item_next(seg)) {
        const double end = item_feat_float(seg, "end");
        out.segments.push_back({item_feat_string(seg, "name"), start, end});
        start = end;
    }
    return !out.segments.empty();
}

}
