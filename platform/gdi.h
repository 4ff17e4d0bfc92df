#pragma once
// GDI services: drawing on the device context that BeginPaint gives.

#include "platform/windef.h"

// Background modes: TRANSPARENT draws text without filling the box behind it.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Returns the previous mode, 0 for an unknown device context.
int SetBkMode(HDC dc, int mode);

// ---- Objects and bitmaps ----
// Bitmaps (and the other drawing objects) are GDI objects: SelectObject puts one into a device
// context and returns the one it replaced; an object selected into a context is not deleted.
// A bitmap is selected only into a memory context made by CreateCompatibleDC, which starts out
// holding a stock 1 x 1 bitmap.

constexpr DWORD SRCCOPY = 0x00CC0020;

// The bitmap resource of that name (case-insensitive) or MAKEINTRESOURCE number; 0 when missing.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory context; FALSE for any other context.
BOOL DeleteDC(HDC dc);
// 0 when the object cannot be selected into the context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown, stock or selected object.
BOOL DeleteObject(HGDIOBJ object);
// Copies width x height pixels from the source memory context at (sourceX, sourceY) to (x, y);
// only SRCCOPY. The part outside the source bitmap is left as it was.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
