// The program's entry: the window layer's application around the main window's WinMain.

#include "base/identity.h"
#include "base/settings.h"
#include "dictionary/dictfile.h"
#include "platform/application.h"
#include "platform/kernel.h"
#include "resources/parlox.h"
#include "shell/mainwindow.h"

namespace {

int NoEntries(void*) { return 0; }

// A fresh account starts with an empty dictionary in the data folder, so that its first
// Dictionary command meets no error.
void MakeMissingDictionary()
{
    LoadSettings();
    if (DictionaryExists(UserSettings.dictionaryPath))
        return;
    const DictEntryList none{nullptr, NoEntries, nullptr, nullptr};
    SaveDictionary(0, &none, UserSettings.dictionaryPath);
}

}

int main(int argc, char** argv)
{
    platform::RegisterProgramIdentity(parloxIdentity);
    platform::Application application(argc, argv, parloxIdentity.name);
    // Started from the desktop's menu or a terminal alike: the voices and the data folder first.
    if (PrepareFirstStart())
        MakeMissingDictionary();
    HINSTANCE instance = platform::RegisterModule(&programResources);
    return WinMain(instance, 0, application.CommandLine(), SW_SHOWNORMAL);
}
