/*
 * Describes the menu bar as nested tables: each popup points to its items, and parloxMenu names
 * the whole. An item carries the command id it sends.
 */
#include "platform/user.h"
#include "resources/parlox.h"

namespace {

// Grayed items cannot be chosen until code enables them. The text after the tab only shows a
// shortcut and binds no key. Access letters must differ within a menu, so Save As takes A because
// Save has S.
const platform::MenuItemTemplate fileItems[] = {
    {"&New", IDM_NEW, MF_ENABLED, {}},
    {"&Save\tCtrl+S", IDM_SAVE, MF_GRAYED, {}},
    {"S&ave As...", IDM_SAVEAS, MF_GRAYED, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"&Test Wave...", IDM_TESTWAVE, MF_GRAYED, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"E&xit\tCtrl+Q", IDM_EXIT, MF_ENABLED, {}},
};

const platform::MenuItemTemplate processItems[] = {
    {"&Text...", IDM_TEXT, MF_ENABLED, {}},
    {"P&hrases...", IDM_PHRASES, MF_ENABLED, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"&Dictionary...", IDM_DICTIONARY, MF_ENABLED, {}},
    {"&Wave Editor...", IDM_WAVEEDITOR, MF_GRAYED, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"&Settings...", IDM_SETTINGS, MF_ENABLED, {}},
};

const platform::MenuItemTemplate helpItems[] = {
    {"&Index\tF1", IDM_HELPINDEX, MF_ENABLED, {}},
    {"&Commands", IDM_HELPCOMMANDS, MF_ENABLED, {}},
    {"&Overview", IDM_HELPOVERVIEW, MF_ENABLED, {}},
    {"&Using Help", IDM_HELPUSING, MF_ENABLED, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"&About...", IDM_ABOUT, MF_ENABLED, {}},
};

// These entries open a popup and send no command, hence the id 0.
const platform::MenuItemTemplate menuBar[] = {
    {"&File", 0, MF_POPUP, fileItems},
    {"&Process", 0, MF_POPUP, processItems},
    {"&Help", 0, MF_POPUP, helpItems},
};

}

const platform::MenuTemplate parloxMenu{"PARLOX", menuBar};
