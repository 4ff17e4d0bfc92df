/*
 * Lets the dialog work on the shared UserSettings and puts five texts back from a local copy when
 * it returns 0. Loading comes before copying, so that a Cancel restores what the profile holds.
 */
#include "shell/editsettings.h"

#include "base/globals.h"
#include "base/settings.h"
#include "dialogs/settings.h"
#include "platform/kernel.h"

namespace {

// The texts a Cancel gives back; the voice is only rewritten by OK, so it needs no copy.
struct KeptTexts {
    char defaultWave[PATH_SIZE];
    char waveEditor[PATH_SIZE];
    char dictionaryPath[PATH_SIZE];
    char useDict[SETTING_WORD_SIZE];
    char phonemeDir[PATH_SIZE];
};

}

void EditSettings(HWND owner)
{
    LoadSettings();
    KeptTexts kept;
    lstrcpy(kept.defaultWave, UserSettings.defaultWave);
    lstrcpy(kept.waveEditor, UserSettings.waveEditor);
    lstrcpy(kept.dictionaryPath, UserSettings.dictionaryPath);
    lstrcpy(kept.useDict, UserSettings.useDict);
    lstrcpy(kept.phonemeDir, UserSettings.phonemeDir);
    // Only 0 counts as a Cancel; any other result leaves the texts as they then stand.
    if (DialogBox(hInstance, "Settings", owner, SETTINGSMSGPROC) == 0) {
        lstrcpy(UserSettings.defaultWave, kept.defaultWave);
        lstrcpy(UserSettings.waveEditor, kept.waveEditor);
        lstrcpy(UserSettings.dictionaryPath, kept.dictionaryPath);
        lstrcpy(UserSettings.useDict, kept.useDict);
        lstrcpy(UserSettings.phonemeDir, kept.phonemeDir);
    }
    // After a Cancel this writes the restored texts.
    SaveSettings();
}
