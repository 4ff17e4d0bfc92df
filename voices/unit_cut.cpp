#include "voices/unit_cut.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "rules/phoneset.h"

namespace voices {

namespace {

constexpr double pauseReach = 0.030;  // seconds of pause kept beside a sound
constexpr double snapReach = 0.004;   // how far a cut may move to meet a zero crossing

std::string FlitePhone(std::string_view name) {
    if (name == phoneset::silence) return "pau";
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsPause(std::string_view name) { return name == phoneset::silence; }

// Indexes of the unit's two sides in the carrier: leading pause, [ax], left, right, [ax], pause.
struct CarrierLayout {
    std::vector<std::string> phones;
    std::size_t left;
    std::size_t right;
};

CarrierLayout Layout(const UnitSpec& unit) {
    CarrierLayout layout;
    layout.phones.push_back("pau");
    if (!IsPause(unit.left)) {
        layout.phones.push_back("ax");
        layout.phones.push_back(FlitePhone(unit.left));
    }
    layout.left = layout.phones.size() - 1;
    if (!IsPause(unit.right)) {
        layout.phones.push_back(FlitePhone(unit.right));
        layout.phones.push_back("ax");
    }
    layout.phones.push_back("pau");
    layout.right = IsPause(unit.right) ? layout.phones.size() - 1 : layout.left + 1;
    return layout;
}

std::string Join(const std::vector<std::string>& phones) {
    std::string text;
    for (const std::string& phone : phones) {
        if (!text.empty()) text += ' ';
        text += phone;
    }
    return text;
}

double Middle(const Segment& segment) { return (segment.start + segment.end) / 2.0; }

// Cutting where the wave rises through zero keeps the joined waves continuous.
std::size_t SnapToZeroCrossing(const std::vector<std::int16_t>& samples, std::size_t at, int rate) {
    const std::size_t reach = static_cast<std::size_t>(snapReach * rate);
    for (std::size_t distance = 0; distance <= reach; ++distance) {
        for (std::size_t candidate : {at + distance, at - distance}) {
            if (candidate < 1 || candidate >= samples.size() || distance > at) continue;
            if (samples[candidate - 1] < 0 && samples[candidate] >= 0) return candidate;
        }
    }
    return at;
}

}

std::string CarrierPhones(const UnitSpec& unit) { return Join(Layout(unit).phones); }

bool CutUnit(const UnitSpec& unit, const Utterance& utt, std::vector<float>& out) {
    const CarrierLayout layout = Layout(unit);
    if (utt.segments.size() != layout.phones.size()) return false;
    for (std::size_t i = 0; i < layout.phones.size(); ++i)
        if (utt.segments[i].name != layout.phones[i]) return false;

    const Segment& left = utt.segments[layout.left];
    const Segment& right = utt.segments[layout.right];
    const double from = IsPause(unit.left) ? left.end - pauseReach : Middle(left);
    const double to = IsPause(unit.right) ? right.start + pauseReach : Middle(right);
    const auto toSample = [&](double seconds) {
        const long index = std::lround(seconds * utt.sampleRate);
        return static_cast<std::size_t>(std::clamp<long>(index, 0, static_cast<long>(utt.samples.size())));
    };
    std::size_t begin = toSample(from);
    std::size_t end = toSample(to);
    if (!IsPause(unit.left)) begin = SnapToZeroCrossing(utt.samples, begin, utt.sampleRate);
    if (!IsPause(unit.right)) end = SnapToZeroCrossing(utt.samples, end, utt.sampleRate);
    if (end <= begin) return false;
    out.clear();
    for (std::size_t i = begin; i < end; ++i) out.push_back(utt.samples[i] / 32768.0f);
    return true;
}

std::string CalibrationPhones(std::string_view vowel) {
    return "pau " + FlitePhone(vowel) + " pau";
}

double VowelRms(const Utterance& utt) {
    if (utt.segments.size() != 3) return 0.0;
    const Segment& vowel = utt.segments[1];
    const std::size_t begin = static_cast<std::size_t>(vowel.start * utt.sampleRate);
    const std::size_t end = std::min(utt.samples.size(), static_cast<std::size_t>(vowel.end * utt.sampleRate));
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += (utt.samples[i] / 32768.0) * (utt.samples[i] / 32768.0);
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

}
