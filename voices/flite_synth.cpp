#include "voices/flite_synth.h"

#include <cstdlib>

extern "C" {
#include <flite/cst_cg.h>
#include <flite/flite.h>
}

namespace voices {

namespace {

struct UtteranceDeleter {
    void operator()(cst_utterance* utt) const { delete_utterance(utt); }
};

}

FliteSynth::FliteSynth(const VoiceSet& set, bool withFormantShift, unsigned seed) : seed_(seed)
{
    flite_init();
    voice_ = set.registerVoice(nullptr);
    const double factor = withFormantShift ? set.formantFactor : 1.0;
    // A voice with an accent model takes its pitch from that model and ignores the targets. The
    // model lies in the voice's read-only data, so the voice is given a copy without it.
    const cst_cg_db* model = val_cg_db(feat_val(voice_->features, "cg_db"));
    if (model->spamf0) {
        plainModel_ = std::make_unique<cst_cg_db>(*model);
        plainModel_->spamf0 = 0;
        plainModel_->freeable = 0;
        feat_set(voice_->features, "cg_db", cg_db_val(plainModel_.get()));
    }
    feat_set_float(voice_->features, "int_f0_target_mean", static_cast<float>(set.f0Mean));
    feat_set_float(voice_->features, "int_f0_target_stddev", static_cast<float>(set.f0Range));
    feat_set_float(voice_->features, "duration_stretch", static_cast<float>(set.durationFactor * factor));
}

FliteSynth::~FliteSynth() = default;

bool FliteSynth::Speak(const std::string& phones, Utterance& out)
{
    // The vocoder draws its noise from rand(): a fresh seed per utterance makes every unit
    // the same whatever was spoken before it.
    std::srand(seed_);
    std::unique_ptr<cst_utterance, UtteranceDeleter> utt(flite_synth_phones(phones.c_str(), voice_));
    if (!utt)
        return false;
    const cst_wave* wave = utt_wave(utt.get());
    if (!wave || wave->num_channels != 1 || wave->num_samples <= 0)
        return false;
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
