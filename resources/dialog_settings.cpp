/*
 * Lays out the Settings dialog: three voice buttons, the dictionary check box, four path edits and
 * the buttons. The voices' words and ids come from the voice catalogue, so a change there shows
 * here without an edit.
 */
#include "base/voices.h"
#include "resources/dialog_styles.h"
#include "resources/parlox.h"
#include "resources/settings_controls.h"

using namespace dialog_styles;

namespace {

// The radio buttons form one group, which ends where the check box sets WS_GROUP; choosing one
// clears the others. A fourth voice needs a row of its own here. The Phoneme Dir edit stands last,
// so Tab reaches it after Browse although it lies above the buttons.
const platform::DialogItemTemplate items[] = {
    {"BUTTON", "Voice", 101, 23, 10, 144, 29, CONTROL | BS_GROUPBOX | WS_GROUP},
    {"BUTTON", voiceCatalogue[0].profileWord, voiceCatalogue[0].settingsControl, 34, 23, 39, 10,
     CONTROL | BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", voiceCatalogue[1].profileWord, voiceCatalogue[1].settingsControl, 76, 23, 39, 10,
     CONTROL | BS_AUTORADIOBUTTON},
    {"BUTTON", voiceCatalogue[2].profileWord, voiceCatalogue[2].settingsControl, 125, 23, 39, 10,
     CONTROL | BS_AUTORADIOBUTTON},
    {"BUTTON", "Use Dictionary", ID_USE_DICTIONARY, 54, 48, 62, 10, CONTROL | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"STATIC", "Wave Editor:", 110, 9, 70, 45, 8, LABEL},
    {"EDIT", "", ID_WAVE_EDITOR, 54, 69, 126, 12, LINE_EDIT | WS_TABSTOP},
    {"STATIC", "Dictionary:", 108, 9, 87, 45, 8, LABEL},
    {"EDIT", "", ID_DICTIONARY, 54, 86, 126, 12, LINE_EDIT | WS_TABSTOP},
    {"STATIC", "Default wav:", 113, 9, 103, 45, 8, LABEL},
    {"EDIT", "", ID_DEFAULT_WAVE, 54, 102, 126, 12, LINE_EDIT | WS_TABSTOP},
    {"BUTTON", "&OK", 1, 17, 138, 40, 14, BUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "&Cancel", 2, 73, 138, 40, 14, BUTTON | WS_TABSTOP},
    {"BUTTON", "&Browse", ID_BROWSE, 129, 138, 40, 14, BUTTON | WS_TABSTOP},
    {"STATIC", "Phoneme Dir:", 116, 9, 120, 45, 8, LABEL},
    {"EDIT", "", ID_PHONEME_DIR, 54, 119, 126, 12, LINE_EDIT | WS_TABSTOP},
};

}

const platform::DialogTemplate settingsDialog{"SETTINGS", MODAL_DIALOG,      51,     23, 187,
                                              158,        "Parlox Settings", "Helv", 8,  items};
