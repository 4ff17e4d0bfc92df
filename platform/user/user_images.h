#pragma once
// Inside the window layer: pictures of the resources and the handles given out for them.

#include "platform/resource.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace platform {

QPixmap PixmapOf(const ImageResource& image);
// The icon behind a handle from LoadIcon; a null icon for 0 or an unknown handle.
QIcon IconOf(HICON icon);

}
