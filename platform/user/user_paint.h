#pragma once
// Inside the window layer: windows paint into a canvas of their own. WM_PAINT reaches the
// window's procedure from the event loop, never from inside a Qt paint event, and BeginPaint
// draws on the canvas; the widget's paint event only shows the canvas. So a procedure may show a
// message box while it paints, and a paint request that comes meanwhile waits for that paint to
// end instead of starting another one.

#include "platform/windef.h"

class QWidget;

namespace platform {

// From the widget's paint event: shows what the window last painted, and asks for a paint when
// the canvas is out of date (never painted, or the window changed size).
void ShowCanvas(HWND window, QWidget* widget);
// Marks the window for painting; WM_PAINT follows from the event loop.
void RequestPaint(HWND window);
// Paints now if the window is marked.
void PaintIfMarked(HWND window);
void ForgetCanvas(HWND window);

}
