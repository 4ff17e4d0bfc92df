#pragma once
// Inside the window layer: the Qt widget behind a window handle, for the services (file chooser,
// help window) that open Qt windows of their own over the program's windows.

#include "platform/windef.h"

class QWidget;

namespace platform {

// The top-level widget of the window (a control's dialog), nullptr for an unknown handle.
QWidget* TopLevelWidgetOf(HWND window);
// The widget of the window or control itself, nullptr for an unknown handle.
QWidget* WidgetOf(HWND window);
// The handle of a widget made by the layer, 0 for any other widget.
HWND HandleOf(const QWidget* widget);

}
