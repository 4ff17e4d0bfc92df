#pragma once
// How the window layer takes over the display-dependent USER services. Without a backend the
// console forms are used.

#include "platform/windef.h"

namespace platform {

struct UserBackend {
    int (*messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
    void (*beep)(UINT type);
    HCURSOR (*loadCursor)(HINSTANCE instance, LPCSTR name);
    void (*showCursor)(HCURSOR cursor);
};

// Installs the backend for the rest of the run; nullptr goes back to the console forms.
void InstallUserBackend(const UserBackend* backend);

}
