/*
 * Keeps the live device contexts in a map that owns them and finds them by handle.
 * AddDeviceContext takes ownership, FindDeviceContext lends a pointer that is valid until
 * ReleaseDeviceContext destroys the context, and SetBkMode works on such a loan.
 */
#include "platform/device_context.h"
#include "platform/gdi.h"

#include <QPainter>

#include <map>

namespace {

std::map<HDC, std::unique_ptr<platform::DeviceContext>>& Contexts()
{
    static std::map<HDC, std::unique_ptr<platform::DeviceContext>> contexts;
    return contexts;
}

HDC lastContext = 0;

}

namespace platform {

HDC AddDeviceContext(std::unique_ptr<DeviceContext> context)
{
    auto& contexts = Contexts();
    // The search goes on from the last handle given, so a released one is not reused at once.
    // After 0xFFFF comes 1, which keeps 0 free to mean failure, and 0xFFFF tries visit each value
    // once.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        lastContext = static_cast<HDC>(lastContext == 0xFFFF ? 1 : lastContext + 1);
        if (!contexts.contains(lastContext)) {
            contexts[lastContext] = std::move(context);
            return lastContext;
        }
    }
    return 0;
}

void ReleaseDeviceContext(HDC dc) { Contexts().erase(dc); }

DeviceContext* FindDeviceContext(HDC dc)
{
    auto found = Contexts().find(dc);
    return found == Contexts().end() ? nullptr : found->second.get();
}

ScopedDeviceContext::ScopedDeviceContext(QPainter& painter, HWND window)
{
    auto context = std::make_unique<DeviceContext>();
    // The painter is borrowed and must outlive this scope.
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
    if (context->painter)
        context->painter->setBackgroundMode(mode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
    return previous;
}
