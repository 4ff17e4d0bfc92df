#pragma once
// Inside the window layer: a window's paint event hands WM_PAINT to the window's procedure, and
// BeginPaint opens a painter on the widget only while that is going on.

#include "platform/windef.h"

class QWidget;

namespace platform {

// Sends WM_PAINT to the window from inside the widget's paint event; a paint that the procedure
// began and did not end is ended here.
void PaintWindow(HWND window, QWidget* widget);

}
