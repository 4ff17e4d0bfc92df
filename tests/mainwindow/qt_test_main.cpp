// The main window's tests run the program on the offscreen platform, in this process.
#include "platform/window_layer.h"
#include "tests/mainwindow/main_window_run.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    mainwindow_testing::RecordUser();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
