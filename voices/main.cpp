// parlox-voicebuild: makes one phoneme set from a Flite voice.
//   parlox-voicebuild --set male|female|child --out DIR [--no-formant-shift] [--stamp FILE] [UNIT...]
// Without units it makes every unit of the set. The stamp file is written last, on success only,
// so that the build knows the set is complete.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "voices/set_builder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: parlox-voicebuild --set male|female|child --out DIR [--no-formant-shift] "
                 "[--stamp FILE] [UNIT...]\n");
    return 2;
}

}

int main(int argc, char** argv) {
    const voices::VoiceSet* set = nullptr;
    std::string dir;
    std::string stamp;
    voices::BuildOptions options;
    std::vector<voices::UnitSpec> units;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--set" && hasValue) {
            set = voices::FindVoiceSet(argv[++i]);
            if (!set) return Usage();
        } else if (arg == "--out" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--stamp" && hasValue) {
            stamp = argv[++i];
        } else if (arg == "--no-formant-shift") {
            options.formantShift = false;
        } else {
            voices::UnitSpec unit;
            if (!voices::ParseUnitName(arg, unit)) {
                std::fprintf(stderr, "parlox-voicebuild: unknown unit \"%s\"\n", arg.c_str());
                return Usage();
            }
            units.push_back(unit);
        }
    }
    if (!set || dir.empty()) return Usage();
    if (units.empty()) units = voices::AllUnits();

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "parlox-voicebuild: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    if (!voices::BuildSet(*set, options, dir, units)) return 1;
    if (!stamp.empty() && !std::ofstream(stamp)) {
        std::fprintf(stderr, "parlox-voicebuild: cannot write %s\n", stamp.c_str());
        return 1;
    }
    return 0;
}
