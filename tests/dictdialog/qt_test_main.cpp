// The Dictionary dialog's tests drive its real widgets on the offscreen platform, with message
// boxes in their window form, and play on a sound server of their own.
#include "platform/window_layer.h"
#include "tests/support/pulse_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    testing::InitGoogleTest(&argc, argv);
    testing_support::PulseServer server;
    return RUN_ALL_TESTS();
}
