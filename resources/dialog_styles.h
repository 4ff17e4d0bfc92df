/*
 * Names the style sets that the dialog tables share.
 */
#pragma once
// The styles the dialog templates are written with.

#include "platform/user.h"

namespace dialog_styles {

constexpr DWORD MODAL_DIALOG = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD CONTROL = WS_CHILD | WS_VISIBLE;
constexpr DWORD LABEL = CONTROL | SS_LEFT;
constexpr DWORD CENTRED_LABEL = CONTROL | SS_CENTER;
// Holds no WS_TABSTOP: a table adds it for each button that Tab should reach.
constexpr DWORD BUTTON = CONTROL | BS_PUSHBUTTON;
constexpr DWORD LINE_EDIT = CONTROL | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;

}
