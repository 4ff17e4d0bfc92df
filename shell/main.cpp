// The program's entry: the window layer's application around the main window's WinMain.

#include "base/identity.h"
#include "platform/application.h"
#include "platform/kernel.h"
#include "resources/parlox.h"
#include "shell/mainwindow.h"

int main(int argc, char** argv)
{
    platform::RegisterProgramIdentity(parloxIdentity);
    platform::Application application(argc, argv, parloxIdentity.name);
    // Started from the desktop's menu or a terminal alike: the voices and the data folder first.
    PrepareFirstStart();
    HINSTANCE instance = platform::RegisterModule(&programResources);
    return WinMain(instance, 0, application.CommandLine(), SW_SHOWNORMAL);
}
