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

// Colours as Windows packs them: red in the low byte, then green, then blue.
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}

// Mapping modes. MM_TEXT maps one logical unit to one pixel, y down. MM_ANISOTROPIC maps the
// window (origin and extent, logical units) onto the viewport (origin and extent, pixels):
// device = (logical - window origin) * viewport extent / window extent + viewport origin, in
// integers rounded to the nearest pixel; a negative viewport extent turns the axis round.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// Returns the previous mode, 0 for an unknown context or mode.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Each returns the previous pair packed as MAKELONG(x, y) of 16-bit values. The extents are taken
// only in MM_ANISOTROPIC and never as 0; a call that is not taken returns 0.
DWORD SetWindowExt(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
// Converts points in place from logical units to pixels by the context's mapping.
BOOL LPtoDP(HDC dc, POINT* points, int count);

// Lines with the selected pen from the current position, which MoveTo sets (returning the old
// one packed as above) and LineTo moves to the line's end.
DWORD MoveTo(HDC dc, int x, int y);
BOOL LineTo(HDC dc, int x, int y);
// Draws count characters of text with the top left of the first at (x, y), in the text colour;
// the box behind it is filled white unless the background mode is TRANSPARENT.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// The colour TextOut draws in, black at first; returns the previous one, CLR_INVALID for an
// unknown context.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF SetTextColor(HDC dc, COLORREF color);
// The width and height of count characters of text as TextOut draws them, in logical units,
// packed as MAKELONG(width, height); 0 for an unknown context.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);

// Pens, selected with SelectObject. A width of 0 or 1 is one pixel whatever the mapping. Every
// context starts with the stock black pen.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int BLACK_PEN = 7;
HPEN CreatePen(int style, int width, COLORREF color);
// The stock objects offered: BLACK_PEN; 0 for any other.
HGDIOBJ GetStockObject(int object);
