// The Dictionary dialog's tests drive its real widgets on the offscreen platform, with message
// boxes in their window form, and play on a sound server of their own whose sink takes the
// voices' format, so that what Test plays can be found in the recording byte for byte.
#include "platform/window_layer.h"
#include "tests/support/pulse_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
testing_support::PulseServer* server = nullptr;
}

namespace dictdialog_testing {
const testing_support::PulseServer& SoundServer() { return *server; }
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    testing::InitGoogleTest(&argc, argv);
    testing_support::PulseServer sound({"s16le", 16000, 1});
    server = &sound;
    return RUN_ALL_TESTS();
}
