// The waveform view drawing a WAVE file of any content into an offscreen window's picture: it
// never leaves a file open, reports at most one failure (and its close) per broken file, and says
// nothing more when the same broken file is painted again.

#include "wave/waveform.h"
#include "fuzz/fuzz_support.h"
#include "platform/gdi.h"
#include "platform/gdi/device_context.h"
#include "platform/testing/window_layer.h"
#include "platform/user.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

using fuzz_support::Require;

namespace {

LRESULT FuzzWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// A shown window of the window layer, on the offscreen platform, whose client area sizes the plot.
HWND MakeWindow()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_waveform";
    static char* argv[] = {name, nullptr};
    // Kept to the end: destroying it among the exit handlers would pull Qt down in the wrong order.
    static QApplication* application = new QApplication(argc, argv);
    Require(application != nullptr);
    platform::InstallWindowLayer();
    // After the window layer, so that message boxes stay quiet instead of waiting for a click.
    fuzz_support::InstallQuietMessages();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = FuzzWindowProc;
    windowClass.lpszClassName = "FUZZWAVEFORM";
    Require(RegisterClass(&windowClass) != 0);
    HWND window = CreateWindow("FUZZWAVEFORM", "", WS_POPUP, 0, 0, 240, 120, 0, 0, 0, nullptr);
    Require(window != 0);
    ShowWindow(window, SW_SHOW);
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    return window;
}

int Draw(HWND window, const std::string& path)
{
    RECT client;
    GetClientRect(window, &client);
    QImage image(std::max(1, client.right), std::max(1, client.bottom), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::ScopedDeviceContext dc(painter, window);
    SetBkMode(dc.handle(), TRANSPARENT);
    return DrawWaveform(window, dc.handle(), path.c_str());
}

// The first text drawn opens the fonts; drawing a valid wave once keeps that out of the count
// of descriptors.
HWND WarmWindow(const std::string& path)
{
    HWND window = MakeWindow();
    const std::string wave("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0"
                           "data\x03\0\0\0\x80\x81\x82\0",
                           48);
    fuzz_support::WriteInput(path, reinterpret_cast<const std::uint8_t*>(wave.data()), wave.size());
    Require(Draw(window, path) == 1);
    return window;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz_support::FuzzPath("parlox.wav");
    static const HWND window = WarmWindow(path);
    fuzz_support::WriteInput(path, data, size);

    int descriptors = fuzz_support::OpenDescriptorCount();
    fuzz_support::TakeMessageCount();
    int result = Draw(window, path);
    int messages = fuzz_support::TakeMessageCount();
    Require(fuzz_support::OpenDescriptorCount() == descriptors);
    Require(result == 1 ? messages == 0 : messages <= 2);

    // The next paint of the same file draws what it can and adds no message.
    Require(Draw(window, path) == result);
    Require(fuzz_support::TakeMessageCount() == 0);
    Require(fuzz_support::OpenDescriptorCount() == descriptors);
    return 0;
}
