/*
 * Runs a window's WM_PAINT inside its widget's paint event. PaintWindow puts a record on a stack
 * and sends the message; BeginPaint finds that record and opens the painter and device context on
 * it, and EndPaint closes them. Without such a record BeginPaint returns 0.
 */
#include "platform/user_paint.h"
#include "platform/device_context.h"
#include "platform/user_windows.h"

#include <QPainter>

#include <vector>

namespace {

struct PaintInProgress {
    HWND window;
    QWidget* widget;
    std::unique_ptr<QPainter> painter;
    HDC dc = 0;
};

// Paints nest when a window's procedure makes another window paint (a message box over it).
std::vector<PaintInProgress>& Paints()
{
    static std::vector<PaintInProgress> paints;
    return paints;
}

PaintInProgress* FindPaint(HWND window)
{
    // Searched from the newest, so that a window painting again inside its own paint finds the
    // inner record.
    for (auto paint = Paints().rbegin(); paint != Paints().rend(); ++paint)
        if (paint->window == window)
            return &*paint;
    return nullptr;
}

void Finish(PaintInProgress& paint)
{
    // The device context holds a bare pointer to the painter, so it is released first.
    if (paint.dc)
        platform::ReleaseDeviceContext(paint.dc);
    paint.dc = 0;
    paint.painter.reset();
}

}

namespace platform {

void PaintWindow(HWND window, QWidget* widget)
{
    Paints().push_back(PaintInProgress{window, widget, nullptr});
    SendMessage(window, WM_PAINT, 0, 0);
    // Nested paints may have moved the vector's storage, so the record is fetched again; theirs
    // are popped by now, which leaves this one last.
    Finish(Paints().back());
    Paints().pop_back();
}

}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    platform::Window* entry = platform::FindWindowEntry(window);
    if (!entry)
        return FALSE;
    // Only schedules a repaint, which Qt may merge with others; the whole client area is repainted
    // whatever the rectangle.
    entry->ClientWidget()->update();
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) { return IsWindow(window); }

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    PaintInProgress* current = FindPaint(window);
    // A second BeginPaint before EndPaint gets 0, so the open painter is not replaced.
    if (!current || current->dc != 0 || !paint)
        return 0;
    current->painter = std::make_unique<QPainter>(current->widget);
    auto context = std::make_unique<platform::DeviceContext>();
    context->painter = current->painter.get();
    context->window = window;
    current->dc = platform::AddDeviceContext(std::move(context));
    QSize size = current->widget->size();
    *paint = PAINTSTRUCT{current->dc, FALSE, RECT{0, 0, size.width(), size.height()}};
    return current->dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    PaintInProgress* current = FindPaint(window);
    if (current && paint && current->dc == paint->hdc)
        Finish(*current);
}
