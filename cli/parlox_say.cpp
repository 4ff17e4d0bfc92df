// parlox-say: builds the output wave from phonemes, as the program's Text dialog does, and plays
// it, for scripts and for checking the voices without the window.

#include "cli/say_options.h"
#include "platform/kernel.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "wave/synthesis.h"

#include <cstdio>
#include <string>

namespace {

void ApplyOverrides(const SayRequest& request)
{
    if (!request.output.empty())
        lstrcpy(UserSettings.defaultWave, request.output.c_str());
    if (!request.phonemeDir.empty())
        lstrcpy(UserSettings.phonemeDir, request.phonemeDir.c_str());
    else if (UserSettings.phonemeDir[0] == '\0')
        // Not set up yet: the voices installed with the program.
        wsprintf(UserSettings.phonemeDir, "%s/share/parlox/voices", InstallPrefix());
    if (!request.voice.empty()) {
        lstrcpy(UserSettings.voice, request.voice.c_str());
        DeriveVoiceIndex();
    }
}

}

int main(int argc, char** argv)
{
    SayRequest request;
    std::string error = ParseSayArguments(argc, argv, request);
    if (!error.empty()) {
        std::fprintf(stderr, "parlox-say: %s\n%s", error.c_str(), SayUsage().c_str());
        return 1;
    }
    if (request.help) {
        std::fputs(SayUsage().c_str(), stdout);
        return 0;
    }
    lstrcpy(messageCaption, "Parlox Message...");
    LoadSettings();
    ApplyOverrides(request);
    if (!SynthesizeWave(0, request.phonemes.c_str()))
        return 1;
    if (request.play && !PlayWave(0, UserSettings.defaultWave))
        return 1;
    return 0;
}
