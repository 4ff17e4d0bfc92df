/*
 * Turns resource names and numbers into the program's resource data and gives out small integers
 * as handles. A module's handle is its place in a registration list plus one, and the lookups
 * resolve it before searching that module's lists with one shared name comparison. LoadIcon keeps
 * the icons it finds in a second list, whose places IconOfHandle turns back into images. Nothing
 * here removes an entry, so a handle keeps its meaning; the lists hold bare pointers, so a
 * resource set must outlive its handles.
 */
#include "platform/kernel.h"
#include "platform/resource.h"
#include "platform/user.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<const platform::ResourceSet*>& Modules()
{
    static std::vector<const platform::ResourceSet*> modules;
    return modules;
}

std::vector<const platform::ImageResource*>& IconHandles()
{
    static std::vector<const platform::ImageResource*> icons;
    return icons;
}

// Handles of the program's icons start above the numbers of the system icons' ids.
constexpr HICON firstIconHandle = 0x100;

// Keeps the low 16 bits of the pointer, so the result means something only for a name that passes
// IS_INTRESOURCE.
WORD ResourceNumber(LPCSTR name) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)); }

// A name given as "#123" names resource number 123, as MAKEINTRESOURCE(123) does.
bool SameName(LPCSTR resourceName, LPCSTR wanted)
{
    // Null passes IS_INTRESOURCE as number 0, so without this test a null name would match "#0".
    if (!resourceName || !wanted)
        return false;
    bool resourceIsNumber = IS_INTRESOURCE(resourceName);
    bool wantedIsNumber = IS_INTRESOURCE(wanted);
    if (resourceIsNumber || wantedIsNumber) {
        auto Number = [](LPCSTR name) -> long {
            if (IS_INTRESOURCE(name))
                return ResourceNumber(name);
            // At least one side is a real number here, from 0 to 65535, so the -1 of a plain text
            // name matches nothing.
            return name[0] == '#' ? std::strtol(name + 1, nullptr, 10) : -1;
        };
        return Number(resourceName) == Number(wanted);
    }
    return lstrcmpi(resourceName, wanted) == 0;
}

template <typename Item>
const Item* FindNamed(std::span<const Item> items, LPCSTR name)
{
    for (const Item& item : items)
        if (SameName(item.name, name))
            return &item;
    return nullptr;
}

}

namespace platform {

HINSTANCE RegisterModule(const ResourceSet* resources)
{
    auto& modules = Modules();
    // Registering the same set again gives the handle it already has. The first set gets 1, which
    // leaves 0 free to mean no module.
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == resources)
            return static_cast<HINSTANCE>(i + 1);
    modules.push_back(resources);
    return static_cast<HINSTANCE>(modules.size());
}

const ResourceSet* ModuleResources(HINSTANCE instance)
{
    auto& modules = Modules();
    return instance >= 1 && instance <= modules.size() ? modules[instance - 1] : nullptr;
}

const MenuTemplate* FindMenu(HINSTANCE instance, LPCSTR name)
{
    const ResourceSet* set = ModuleResources(instance);
    return set ? FindNamed(set->menus, name) : nullptr;
}

const DialogTemplate* FindDialog(HINSTANCE instance, LPCSTR name)
{
    const ResourceSet* set = ModuleResources(instance);
    if (!set)
        return nullptr;
    // This list holds pointers to templates, not templates, so FindNamed does not fit it.
    for (const DialogTemplate* dialog : set->dialogs)
        if (SameName(dialog->name, name))
            return dialog;
    return nullptr;
}

const ImageResource* FindIcon(HINSTANCE instance, LPCSTR name)
{
    const ResourceSet* set = ModuleResources(instance);
    return set ? FindNamed(set->icons, name) : nullptr;
}

const ImageResource* FindCursor(HINSTANCE instance, LPCSTR name)
{
    const ResourceSet* set = ModuleResources(instance);
    return set ? FindNamed(set->cursors, name) : nullptr;
}

const ImageResource* FindBitmap(HINSTANCE instance, LPCSTR name)
{
    const ResourceSet* set = ModuleResources(instance);
    return set ? FindNamed(set->bitmaps, name) : nullptr;
}

const ImageResource* IconOfHandle(HICON icon)
{
    auto& icons = IconHandles();
    // Below 0x100 the subtraction wraps to a huge index, which the range test rejects. Handle
    // 0x102 gives index 2.
    std::size_t index = static_cast<std::size_t>(icon) - firstIconHandle;
    return icon >= firstIconHandle && index < icons.size() ? icons[index] : nullptr;
}

}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    const platform::ResourceSet* set = platform::ModuleResources(instance);
    if (!set)
        return 0;
    for (const auto& string : set->strings)
        if (string.id == id) {
            // Text that does not fit is cut, and the count is that of the copy: "Welcome" with
            // size 5 gives "Welc" and 4.
            lstrcpyn(buffer, string.text, size);
            return lstrlen(buffer);
        }
    return 0;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    // Instance 0 asks for a system icon, whose handle is its own number; a text name finds nothing
    // there.
    if (instance == 0)
        return IS_INTRESOURCE(name) ? static_cast<HICON>(ResourceNumber(name)) : 0;
    const platform::ImageResource* icon = platform::FindIcon(instance, name);
    if (!icon)
        return 0;
    // An icon loaded before gets its old handle back, so repeated loads do not lengthen the list.
    auto& icons = IconHandles();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i] == icon)
            return static_cast<HICON>(firstIconHandle + i);
    icons.push_back(icon);
    return static_cast<HICON>(firstIconHandle + icons.size() - 1);
}
