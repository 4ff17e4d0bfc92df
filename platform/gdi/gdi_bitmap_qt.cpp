// Bitmaps and memory device contexts: a bitmap is a QImage, and a memory context draws into the
// image of the bitmap selected into it through a painter of its own.
#include "platform/gdi.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resource.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace {

struct MemoryContext {
    HGDIOBJ bitmap = 0;
    std::unique_ptr<QPainter> painter;
};

std::map<HDC, MemoryContext>& MemoryContexts()
{
    static std::map<HDC, MemoryContext> contexts;
    return contexts;
}

class Bitmap : public platform::GdiObject {
public:
    explicit Bitmap(QImage image) : image(std::move(image)) {}

    HGDIOBJ SelectInto(HDC dc, HGDIOBJ self) override;

    QImage image;
};

Bitmap* FindBitmapObject(HGDIOBJ object) { return dynamic_cast<Bitmap*>(platform::FindGdiObject(object)); }

// What a new memory context holds before a bitmap of the program's is selected into it.
HGDIOBJ StockBitmap()
{
    static HGDIOBJ stock = [] {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::white);
        auto bitmap = std::make_unique<Bitmap>(pixel);
        bitmap->stock = true;
        return platform::AddGdiObject(std::move(bitmap));
    }();
    return stock;
}

// Points the context's painter at the bitmap's image; the bitmap it held is released.
void Hold(HDC dc, MemoryContext& memory, HGDIOBJ object)
{
    memory.painter.reset();
    if (Bitmap* previous = FindBitmapObject(memory.bitmap))
        --previous->selections;
    memory.bitmap = object;
    Bitmap* bitmap = FindBitmapObject(object);
    ++bitmap->selections;
    memory.painter = std::make_unique<QPainter>(&bitmap->image);
    platform::FindDeviceContext(dc)->painter = memory.painter.get();
}

HGDIOBJ Bitmap::SelectInto(HDC dc, HGDIOBJ self)
{
    auto memory = MemoryContexts().find(dc);
    if (memory == MemoryContexts().end())
        return 0;
    HGDIOBJ previous = memory->second.bitmap;
    if (previous != self)
        Hold(dc, memory->second, self);
    return previous;
}

QImage ImageOf(const platform::ImageResource& resource)
{
    QImage image = !resource.xpm.empty()
        ? QImage(resource.xpm.data())
        : QImage::fromData(resource.encoded.data(), static_cast<int>(resource.encoded.size()));
    // A painter draws only on images of direct colour, not on the palette images files give.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    const platform::ImageResource* resource = platform::FindBitmap(instance, name);
    if (!resource)
        return 0;
    QImage image = ImageOf(*resource);
    if (image.isNull())
        return 0;
    return platform::AddGdiObject(std::make_unique<Bitmap>(std::move(image)));
}

HDC CreateCompatibleDC(HDC)
{
    auto context = std::make_unique<platform::DeviceContext>();
    HDC dc = platform::AddDeviceContext(std::move(context));
    if (dc == 0)
        return 0;
    Hold(dc, MemoryContexts()[dc], StockBitmap());
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    auto memory = MemoryContexts().find(dc);
    if (memory == MemoryContexts().end())
        return FALSE;
    memory->second.painter.reset();
    if (Bitmap* bitmap = FindBitmapObject(memory->second.bitmap))
        --bitmap->selections;
    MemoryContexts().erase(memory);
    platform::ReleaseDeviceContext(dc);
    return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    platform::DeviceContext* target = platform::FindDeviceContext(dc);
    auto memory = MemoryContexts().find(source);
    if (rop != SRCCOPY || !target || !target->painter || memory == MemoryContexts().end())
        return FALSE;
    const QImage& image = FindBitmapObject(memory->second.bitmap)->image;
    QRect copied = QRect(sourceX, sourceY, width, height).intersected(image.rect());
    if (!copied.isEmpty())
        target->painter->drawImage(QPoint(x + copied.x() - sourceX, y + copied.y() - sourceY), image, copied);
    return TRUE;
}
