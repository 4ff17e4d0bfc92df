#pragma once
// Records the message boxes shown while it lives, in place of the console form, so a test can
// check what the user was told. Answers as OK (or Yes) would. Tests using it link platform_base.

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
};

class MessageLog {
public:
    MessageLog()
    {
        shown().clear();
        platform::InstallUserBackend(&backend);
    }
    ~MessageLog() { platform::InstallUserBackend(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<ShownMessage>& messages() const { return shown(); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const ShownMessage& message : shown())
            result.push_back(message.text);
        return result;
    }
    void clear() { shown().clear(); }

private:
    static std::vector<ShownMessage>& shown()
    {
        static std::vector<ShownMessage> messages;
        return messages;
    }
    static int Show(HWND, LPCSTR text, LPCSTR caption, UINT style)
    {
        shown().push_back({text ? text : "", caption ? caption : "", style});
        return (style & 0x000F) == MB_YESNO ? IDYES : IDOK;
    }
    static void Beep(UINT) {}
    static HCURSOR Load(HINSTANCE, LPCSTR name)
    {
        return IS_INTRESOURCE(name) ? static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF) : 0;
    }
    static void ShowCursor(HCURSOR) {}
    static constexpr platform::UserBackend backend = {Show, Beep, Load, ShowCursor};
};

}
