#include "tests/support/dialog_items.h"
#include "platform/window_layer.h"
#include "platform/window_table.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

namespace {

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

}

HINSTANCE ProgramInstance() { return platform::RegisterModule(&programResources); }

HWND DialogOwner()
{
    static HWND owner = [] {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = OwnerProcedure;
        windowClass.hInstance = ProgramInstance();
        windowClass.lpszClassName = "DIALOGTESTOWNER";
        RegisterClass(&windowClass);
        HWND window = CreateWindow("DIALOGTESTOWNER", "Owner", WS_OVERLAPPEDWINDOW, 10, 10, 600, 400, 0, 0,
            ProgramInstance(), nullptr);
        ShowWindow(window, SW_SHOW);
        return window;
    }();
    return owner;
}

std::string ItemText(HWND dialog, int id)
{
    std::vector<char> text(70000);
    GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void Click(HWND dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(platform::WidgetOf(GetDlgItem(dialog, id)));
    ASSERT_TRUE(button) << "no button " << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

}
