// Test programs that drive real widgets run them on the offscreen platform, with message boxes in
// their window form as the program shows them, for the program's registered identity. Their Text
// dialogs predict from the tests' small stock model.
#include "base/identity.h"
#include "platform/testing/window_layer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The offscreen platform says so for every window that asks it to move or raise itself.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        qt_message_output(type, context, message);
}

}

int main(int argc, char** argv)
{
    platform::RegisterProgramIdentity(parloxIdentity);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("PARLOX_STOCK_MODEL", TEST_STOCK_MODEL, 1);
    qInstallMessageHandler(QuietOffscreenNotices);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
