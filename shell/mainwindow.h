#pragma once
// The program's entry and its main window: the window class "PARLOX", the menu commands and the
// routines that gray and enable groups of them.

#include "base/globals.h"
#include "platform/user.h"

extern char saveName[PATH_SIZE];
extern char commandLine[PATH_SIZE];

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLineText, int showState);
// 0 when the class was registered, -1 when registration failed.
int RegisterMainClass();
void UnregisterMainClass();
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Grays Save As, then Save.
void DisableSaveCommands(HMENU menu);
// Enables New, Save, Save As, Test Wave and Wave Editor.
void EnableWaveCommands(HMENU menu);
// Grays New, Save, Save As, Test Wave, Wave Editor, Text, Phrases and Dictionary.
void DisableAllCommands(HMENU menu);

// Runs one of the dialogs that make the output wave modally over the window: the Text command
// with "GetText" and GETTEXTMSGPROC, the Phrases command with "PHRASES" and PHRASESMSGPROC, the
// Dictionary command with "dictionary" and DICTMSGPROC.
// A nonzero result enables the wave commands and shows the new wave.
void RunWaveDialog(HWND window, LPCSTR templateName, DLGPROC procedure);
