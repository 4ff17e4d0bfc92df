// What one keystroke costs in the Text dialog: the key reaches the real text field, whose change
// handling reads the text, scans it with the rules library and shows the phonemes and counts.
// Measured at a text of 200 and of 5,000 characters, typing a letter and deleting it again in
// turn so that the length stays put. Prints the median and the 95th percentile.
//
//     keystroke_bench [RULES_FOLDER ...]
//
// Given several folders of the rules library (a build from before a change beside one from after
// it), it types with each in turn, in short alternating rounds, so that both meet the same load.
//
// Targets: under 5 ms median at 200 characters, under 50 ms at 5,000.

#include "base/globals.h"
#include "base/identity.h"
#include "base/settings.h"
#include "dialogs/gettext.h"
#include "platform/kernel.h"
#include "platform/testing/kernel_library_folder.h"
#include "platform/testing/window_layer.h"
#include "platform/user/window_table.h"
#include "tests/support/dialog_items.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int keystrokes = 200;
constexpr int rounds = 10;

std::string Sentence(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "Please bring me a glass of water and my book. ";
    text.resize(length);
    return text;
}

void Type(QLineEdit* field, int count, std::vector<double>& times)
{
    for (int i = 0; i < count; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (i % 2 == 0)
            QTest::keyClick(field, 'a');
        else
            QTest::keyClick(field, Qt::Key_Backspace);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
}

void Measure(HWND dialog, std::size_t length, const std::vector<const char*>& folders)
{
    auto* field = qobject_cast<QLineEdit*>(platform::WidgetOf(GetDlgItem(dialog, 103)));
    SetDlgItemText(dialog, 103, Sentence(length - 1).c_str());
    field->setFocus();
    field->end(false);
    std::vector<std::vector<double>> times(folders.size());
    int perRound = folders.size() > 1 ? keystrokes / rounds : keystrokes;
    for (int round = 0; round * perRound < keystrokes; ++round)
        for (std::size_t f = 0; f < folders.size(); ++f) {
            SetLibraryFolderForTesting(folders[f]);
            Type(field, perRound, times[f]);
        }
    for (std::size_t f = 0; f < folders.size(); ++f) {
        std::vector<double>& sorted = times[f];
        std::sort(sorted.begin(), sorted.end());
        std::printf("%5zu characters: median %7.2f ms, 95th percentile %7.2f ms (%zu keystrokes)%s%s\n",
            length, sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.size(),
            folders.size() > 1 ? "  " : "", folders.size() > 1 ? folders[f] : "");
    }
}

}

int main(int argc, char** argv)
{
    platform::RegisterProgramIdentity(parloxIdentity);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    std::vector<const char*> folders(argv + 1, argv + argc);
    if (folders.empty())
        folders.push_back(RULES_FOLDER);
    // A scratch folder of the benchmark's own, so no earlier text is restored.
    char folder[] = "/tmp/parlox-keystroke-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_RUNTIME_DIR", folder, 1);
    lstrcpy(messageCaption, "Parlox Message...");

    hwndMain = testing_support::DialogOwner();

    QTimer::singleShot(100, [&folders] {
        HWND dialog = platform::HandleOf(QApplication::activeModalWidget());
        for (std::size_t length : {200u, 5000u})
            Measure(dialog, length, folders);
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DialogBox(testing_support::ProgramInstance(), "GETTEXT", hwndMain, GETTEXTMSGPROC);
    std::filesystem::remove_all(folder);
    return 0;
}
