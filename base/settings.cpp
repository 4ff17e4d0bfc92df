#include "base/settings.h"

#include "base/voices.h"
#include "platform/kernel.h"

UserSettingsRecord UserSettings = {};

namespace {

constexpr const char* SECTION = "Parlox";

} // namespace

void DeriveVoiceIndex()
{
    int index = VoiceIndexOfLetter(UserSettings.voice[0]);
    if (index >= 0)
        UserSettings.voiceIndex = static_cast<short>(index);
}

void DeriveUseDictFlag()
{
    UserSettings.useDictFlag = (UserSettings.useDict[0] == 'Y' || UserSettings.useDict[0] == 'y') ? 1 : 0;
}

void LoadSettings()
{
    GetProfileString(SECTION, "Voice", "Male", UserSettings.voice, SETTING_WORD_SIZE);
    DeriveVoiceIndex();
    GetProfileString(SECTION, "Use Dict", "No", UserSettings.useDict, SETTING_WORD_SIZE);
    DeriveUseDictFlag();
    GetProfileString(SECTION, "Wave Editor", "soundrec.exe", UserSettings.waveEditor, PATH_SIZE);
    GetProfileString(SECTION, "Dictionary", "parlox.dic", UserSettings.dictionaryPath, PATH_SIZE);
    GetProfileString(SECTION, "Def Wave", "parlox.wav", UserSettings.defaultWave, PATH_SIZE);
    GetProfileString(SECTION, "Phoneme Dir", "", UserSettings.phonemeDir, PATH_SIZE);
}

void SaveSettings()
{
    WriteProfileString(SECTION, "Voice", UserSettings.voice);
    DeriveVoiceIndex();
    WriteProfileString(SECTION, "Use Dict", UserSettings.useDict);
    DeriveUseDictFlag();
    WriteProfileString(SECTION, "Wave Editor", UserSettings.waveEditor);
    WriteProfileString(SECTION, "Dictionary", UserSettings.dictionaryPath);
    WriteProfileString(SECTION, "Def Wave", UserSettings.defaultWave);
    WriteProfileString(SECTION, "Phoneme Dir", UserSettings.phonemeDir);
}
