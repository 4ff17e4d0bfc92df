#pragma once
// The help engine: a help window of the program's own, showing the topics installed in
// <prefix>/share/parlox/help.

#include "platform/windef.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_HELPONHELP = 0x0004;

// HELP_CONTEXT shows the topic of the context number in the help file, among the help topics of
// the registered program identity (platform/identity.h); HELP_HELPONHELP shows how to use the
// help window; HELP_QUIT closes it. An unknown file or topic is reported in a message box owned by the window, and gives 0.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);
