#pragma once
// Inside the window layer: the objects behind HGDIOBJ handles. Each kind of object (bitmap,
// pen) decides how it is selected into a device context; the table gives out the handles.

#include "platform/windef.h"

#include <memory>

namespace platform {

class GdiObject {
public:
    virtual ~GdiObject() = default;
    // Makes the object current in the context and returns the handle of the object of its kind
    // it replaced; 0 when it cannot be selected there.
    virtual HGDIOBJ SelectInto(HDC dc, HGDIOBJ self) = 0;

    // Device contexts holding the object; it is not deleted while any does.
    int selections = 0;
    // Stock objects live for the whole run.
    bool stock = false;
};

// Gives the object a handle until DeleteObject; 0 when no handle is free.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
// nullptr for a handle that names no live object.
GdiObject* FindGdiObject(HGDIOBJ object);

}
