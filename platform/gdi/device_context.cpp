/*
 * Gives device contexts their handles through a HandleTable and sets their background mode.
 * Callers hold only the HDC and look the context up for each use, so SetBkMode can answer 0 for a
 * handle that is no longer known.
 */
#include "platform/gdi/device_context.h"
#include "platform/gdi.h"

#include "platform/kernel/handle_table.h"

#include <QPainter>

namespace {

platform::HandleTable<HDC, platform::DeviceContext>& Contexts()
{
    static platform::HandleTable<HDC, platform::DeviceContext> contexts;
    return contexts;
}

}

namespace platform {

HDC AddDeviceContext(std::unique_ptr<DeviceContext> context) { return Contexts().Add(std::move(context)); }

void ReleaseDeviceContext(HDC dc) { Contexts().Remove(dc); }

DeviceContext* FindDeviceContext(HDC dc) { return Contexts().Find(dc); }

// Registers a context for the scope and releases it at the end, while the painter stays its
// creator's.
ScopedDeviceContext::ScopedDeviceContext(QPainter& painter, HWND window)
{
    auto context = std::make_unique<DeviceContext>();
    context->painter = &painter;
    context->window = window;
    handle_ = AddDeviceContext(std::move(context));
}

ScopedDeviceContext::~ScopedDeviceContext() { ReleaseDeviceContext(handle_); }

}

int SetBkMode(HDC dc, int mode)
{
    platform::DeviceContext* context = platform::FindDeviceContext(dc);
    if (!context)
        return 0;
    int previous = context->backgroundMode;
    context->backgroundMode = mode;
    // A context can be without a painter, and the mode is then only recorded.
    if (context->painter)
        context->painter->setBackgroundMode(mode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    return previous;
}
