#pragma once
// Records what the user would have been shown while it lives, in place of the console form:
// message boxes with their owner, caption and style, and beeps, so a test can check what the
// user was told. Answers as OK (or Yes) would. Cursors keep the console behaviour: system
// cursors are their numbers, resource cursors 0. Tests using it link platform_base.

#include "platform/user.h"
#include "platform/user_backend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT style;
    HWND owner;
};

class MessageLog {
public:
    MessageLog()
    {
        clear();
        platform::InstallUserBackend(&backend);
    }
    ~MessageLog() { platform::InstallUserBackend(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<ShownMessage>& messages() const { return shown(); }
    const std::vector<UINT>& beeps() const { return beeped(); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const ShownMessage& message : shown())
            result.push_back(message.text);
        return result;
    }
    void clear()
    {
        shown().clear();
        beeped().clear();
    }

private:
    static std::vector<ShownMessage>& shown()
    {
        static std::vector<ShownMessage> messages;
        return messages;
    }
    static std::vector<UINT>& beeped()
    {
        static std::vector<UINT> beeps;
        return beeps;
    }
    static int Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
    {
        shown().push_back({text ? text : "", caption ? caption : "", style, owner});
        return (style & 0x000F) == MB_YESNO || (style & 0x000F) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    static void Beep(UINT type) { beeped().push_back(type); }
    static HCURSOR Load(HINSTANCE instance, LPCSTR name)
    {
        return instance == 0 && IS_INTRESOURCE(name)
            ? static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF)
            : 0;
    }
    static void ShowCursor(HCURSOR) {}
    static constexpr platform::UserBackend backend = {Show, Beep, Load, ShowCursor};
};

}
