#pragma once
// Records what the user would have been shown while it lives: message boxes with their owner,
// caption and style, and beeps. Cursors keep the console behaviour: system cursors are their
// numbers, resource cursors 0. Answers as OK (or Yes) would. Tests using it link platform_base.

#include "platform/user.h"
#include "platform/user_backend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};

class RecordedUser {
public:
    RecordedUser()
    {
        Boxes().clear();
        Beeps().clear();
        platform::InstallUserBackend(&backend);
    }
    ~RecordedUser() { platform::InstallUserBackend(nullptr); }
    RecordedUser(const RecordedUser&) = delete;
    RecordedUser& operator=(const RecordedUser&) = delete;

    const std::vector<RecordedBox>& boxes() const { return Boxes(); }
    const std::vector<UINT>& beeps() const { return Beeps(); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const RecordedBox& box : Boxes())
            result.push_back(box.text);
        return result;
    }
    void clear()
    {
        Boxes().clear();
        Beeps().clear();
    }

private:
    static std::vector<RecordedBox>& Boxes()
    {
        static std::vector<RecordedBox> boxes;
        return boxes;
    }
    static std::vector<UINT>& Beeps()
    {
        static std::vector<UINT> beeps;
        return beeps;
    }
    static int Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
    {
        Boxes().push_back({owner, text ? text : "", caption ? caption : "", style});
        return (style & 0x000F) == MB_YESNO || (style & 0x000F) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    static void Beep(UINT type) { Beeps().push_back(type); }
    static HCURSOR Load(HINSTANCE instance, LPCSTR name)
    {
        return instance == 0 && IS_INTRESOURCE(name) ? static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF) : 0;
    }
    static void ShowCursor(HCURSOR) {}
    static constexpr platform::UserBackend backend = {Show, Beep, Load, ShowCursor};
};

}
