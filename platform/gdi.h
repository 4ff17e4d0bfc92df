#pragma once
// GDI services: drawing on the device context that BeginPaint gives.

#include "platform/windef.h"

// Background modes: TRANSPARENT draws text without filling the box behind it.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Returns the previous mode, 0 for an unknown device context.
int SetBkMode(HDC dc, int mode);
