// The program runs on the offscreen platform in this process, with message boxes in their window
// form, and plays on a sound server of its own.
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
    testing_support::PulseServer sound({"s16le", 16000, 1});
    return RUN_ALL_TESTS();
}
