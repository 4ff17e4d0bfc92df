#pragma once
// Inside the window layer: the table of windows behind the handles. Every window, dialog and
// control is an entry with its Qt widget; messages reach the entry's Receive, which calls the
// program's procedure or plays the system control.

#include "platform/resource.h"
#include "platform/user.h"
#include "platform/user/window_table.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

// A message as it travels inside the layer: the messages that carry text bring their pointer.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPCSTR text = nullptr;
    LPSTR buffer = nullptr;
};

class Window {
public:
    virtual ~Window() = default;

    HWND handle = 0;
    HWND parent = 0;
    HINSTANCE instance = 0;
    WORD id = 0;
    DWORD style = 0;
    unsigned long sequence = 0; // creation order, which is also the dialog's tab order

    // The widget of the whole window (the frame of a top-level one).
    virtual QWidget* Widget() const = 0;
    // The widget of its client area: where it paints and where client coordinates start.
    virtual QWidget* ClientWidget() const { return Widget(); }
    virtual LRESULT Receive(const Message& message) = 0;
    virtual HMENU Menu() const { return 0; }
    virtual bool IsDialog() const { return false; }
    // A dialog whose modal loop is running ends the loop instead, and its DialogBox destroys it
    // once the loop is left.
    virtual bool PostponeDestroy() { return false; }
};

// Gives the window a handle (also recorded on its widget); 0 when no handle is free.
HWND AddWindow(std::unique_ptr<Window> window);
Window* FindWindowEntry(HWND window);
// The controls and windows whose parent is the window, in creation order.
std::vector<HWND> ChildrenOf(HWND window);
LRESULT Deliver(HWND window, const Message& message);
// Sends WM_COMMAND with the control's id and the notification code to its parent.
void NotifyParent(HWND control, WORD code);

// A widget whose window is destroyed while one of its own event handlers may still be running
// is hidden at once and deleted at the next safe point (the message loop, the end of a dialog).
void BuryWidget(QWidget* widget);
void DeleteBuriedWidgets();

}
