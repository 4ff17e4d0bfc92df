// The waveform view's tests draw into offscreen images through the window layer.
#include "platform/window_layer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
