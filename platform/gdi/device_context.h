#pragma once
// Inside the window layer: the state behind an HDC. A device context draws through a QPainter
// that the context's creator owns (the painting of a window's canvas, a memory bitmap, a test's
// image).

#include "platform/windef.h"

#include <memory>

class QPainter;

namespace platform {

struct DeviceContext {
    QPainter* painter = nullptr;
    HWND window = 0;
    int backgroundMode = 2; // OPAQUE
    // The mapping from logical units to pixels and the drawing state (see gdi.h); pen 0 is the
    // stock black pen.
    int mapMode = 1; // MM_TEXT
    POINT windowOrg{0, 0};
    POINT windowExt{1, 1};
    POINT viewportOrg{0, 0};
    POINT viewportExt{1, 1};
    POINT position{0, 0};
    HPEN pen = 0;
    DWORD textColor = 0; // black, as a COLORREF
};

// Gives the context a handle until it is released; 0 when no handle is free.
HDC AddDeviceContext(std::unique_ptr<DeviceContext> context);
void ReleaseDeviceContext(HDC dc);
// nullptr for a handle that names no live context.
DeviceContext* FindDeviceContext(HDC dc);

// A device context over a painter for the lifetime of the scope (drawing into an image).
class ScopedDeviceContext {
public:
    ScopedDeviceContext(QPainter& painter, HWND window);
    ~ScopedDeviceContext();
    ScopedDeviceContext(const ScopedDeviceContext&) = delete;
    ScopedDeviceContext& operator=(const ScopedDeviceContext&) = delete;
    HDC handle() const { return handle_; }

private:
    HDC handle_;
};

}
