// The program's entry: the Qt application around the program's own WinMain.

#include "platform/kernel.h"
#include "platform/window_layer.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName("Parlox");
    platform::InstallWindowLayer();
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    // Started from the desktop's menu or a terminal alike: the voices and the data folder first.
    PrepareFirstStart();
    HINSTANCE instance = platform::RegisterModule(&programResources);
    return WinMain(instance, 0, commandLine.data(), SW_SHOWNORMAL);
}
