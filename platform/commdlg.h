#pragma once
// The common Open and Save file dialogs, on the desktop's file chooser.

#include "platform/windef.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// The request, field for field as the 16-bit common dialogs take it (72 bytes there).
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of description and pattern, each NUL-terminated, then an empty text
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based pair shown first
    LPSTR lpstrFile; // in: the name to start with; out: the chosen full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset; // left 0: the program takes the whole path
    UINT nFileExtension; // left 0
    LPCSTR lpstrDefExt; // appended, after a dot, to a name typed without an extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

// Nonzero when the user confirmed a file, whose full path is then in lpstrFile; 0 when the user
// cancelled or the dialog could not run. The dialog is modal over hwndOwner.
BOOL GetOpenFileName(LPOPENFILENAME request);
BOOL GetSaveFileName(LPOPENFILENAME request);

// The desktop's folder chooser, modal over owner, opening on the folder in folder (a buffer of
// size bytes): nonzero with the chosen folder's full path in it, 0 with it unchanged when the
// user cancelled or the path does not fit.
BOOL ChooseFolder(HWND owner, LPCSTR title, LPSTR folder, DWORD size);
