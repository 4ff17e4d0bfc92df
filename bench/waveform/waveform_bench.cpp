// Paints a 100 MB output wave and reads the same file straight through, in one run, so the cost of
// the picture can be set against the cost of the read alone. Target: painting takes no more than
// twice the read. The wave is made in a temporary folder and removed afterwards.
//
//   waveform_bench [megabytes]   (default 100; QT_QPA_PLATFORM=offscreen when there is no display)

#include "platform/gdi.h"
#include "platform/gdi/device_context.h"
#include "platform/testing/window_layer.h"
#include "platform/user.h"
#include "platform/user_backend.h"
#include "wave/waveform.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Odd, so that after sorting the element at ROUNDS / 2 is the true median: index 2 of five.
constexpr int ROUNDS = 5;

// Appends the low byte first, as RIFF files hold their numbers, whatever the byte order of the
// machine.
void Put32(std::vector<char>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A 16-bit mono wave at 22050 Hz, as the voices make them, with a wave of its own in the data.
bool WriteWave(const std::string& path, std::uint32_t dataBytes)
{
    std::vector<char> header;
    for (char c : std::string("RIFF"))
        header.push_back(c);
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk with its
    // header and 8 for the data chunk's header, so 100000000 data bytes give 100000036.
    Put32(header, 4 + 24 + 8 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        header.push_back(c);
    Put32(header, 16);
    // The first and last values hold two 16-bit fields, low half first: PCM and one channel, then
    // 2 bytes a sample and 16 bits. 44100 is the byte rate, 22050 * 2.
    for (std::uint32_t value : {0x00010001u, 22050u, 44100u, 0x00100002u})
        Put32(header, value);
    for (char c : std::string("data"))
        header.push_back(c);
    Put32(header, dataBytes);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); i += 2) {
        // A sawtooth of 200 samples climbing from -30000 to 29700 in steps of 300, which stays
        // within 16 bits.
        auto sample = static_cast<std::int16_t>(((i / 2) % 200) * 300 - 30000);
        block[i] = static_cast<char>(sample & 0xFF);
        block[i + 1] = static_cast<char>((sample >> 8) & 0xFF);
    }
    for (std::uint32_t done = 0; written && done < dataBytes;) {
        std::size_t run = std::min<std::size_t>(block.size(), dataBytes - done);
        written = std::fwrite(block.data(), 1, run, file) == run;
        done += static_cast<std::uint32_t>(run);
    }
    // The file is closed even after a failed write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The plain read: the whole file through a buffer as large as the view's I/O buffer.
double TimeRead(const std::string& path)
{
    auto start = std::chrono::steady_clock::now();
    int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(64 * 1024);
    unsigned sum = 0;
    ssize_t got;
    while (fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0)
        sum += static_cast<unsigned char>(buffer[0]);
    if (fd >= 0)
        ::close(fd);
    double seconds = Seconds(std::chrono::steady_clock::now() - start);
    // Gives the sum a use, so that the loop's work has a visible result. The value is out of
    // reach: 4000 MB is about 61,000 full buffers, each adding at most 255.
    if (sum == 0xFFFFFFFFu)
        std::puts("");
    return seconds;
}

// Counted by CountMessage; main turns a count above zero into exit status 1.
int messages = 0;
int CountMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    ++messages;
    std::fprintf(stderr, "message: %s\n", text);
    return IDOK;
}
void NoBeep(UINT) {}
HCURSOR NoCursor(HINSTANCE, LPCSTR) { return 0; }
void ShowNoCursor(HCURSOR) {}
constexpr platform::UserBackend quietUser = {CountMessage, NoBeep, NoCursor, ShowNoCursor};

LRESULT BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

double TimePaint(HWND window, const std::string& path, QImage& image)
{
    // Clearing the image and setting up the painter stay outside the timed span, which covers
    // DrawWaveform alone.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Declared after the painter it draws through, so it is destroyed first.
    platform::ScopedDeviceContext dc(painter, window);
    SetBkMode(dc.handle(), TRANSPARENT);
    auto start = std::chrono::steady_clock::now();
    int result = DrawWaveform(window, dc.handle(), path.c_str());
    double seconds = Seconds(std::chrono::steady_clock::now() - start);
    if (result != 1)
        std::fprintf(stderr, "the wave did not draw\n");
    return seconds;
}

}

int main(int argc, char** argv)
{
    // Text that is no number gives 0 and is refused below. The limit of 4000 keeps the byte count,
    // 4000000000, and the RIFF size within 32 bits.
    std::uint32_t megabytes = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100;
    if (megabytes == 0 || megabytes > 4000) {
        std::fprintf(stderr, "usage: waveform_bench [megabytes, 1 to 4000]\n");
        return 2;
    }
    // Qt picks its platform when QApplication is constructed, so the variable has to be set before
    // that.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    platform::InstallWindowLayer();
    platform::InstallUserBackend(&quietUser);

    // mkdtemp writes the unique name over the X's in place, so the string must be a writable one.
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "parlox-bench-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    std::filesystem::path folder = folderTemplate;
    std::string path = (folder / "parlox.wav").string();
    std::uint32_t dataBytes = megabytes * 1000000u;
    int status = 0;
    if (!WriteWave(path, dataBytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        status = 1;
    } else {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = BenchWindowProc;
        windowClass.lpszClassName = "WAVEBENCH";
        RegisterClass(&windowClass);
        HWND window = CreateWindow("WAVEBENCH", "Parlox", WS_POPUP, 0, 0, 800, 400, 0, 0, 0, nullptr);
        RECT client;
        GetClientRect(window, &client);
        QImage image(client.right, client.bottom, QImage::Format_RGB32);

        TimeRead(path); // both measures start from a warm page cache
        std::vector<double> reads, paints;
        // Reads and paints take turns, so that a slow spell of the machine weighs on both and not
        // on one alone.
        for (int round = 0; round < ROUNDS; ++round) {
            reads.push_back(TimeRead(path));
            paints.push_back(TimePaint(window, path, image));
        }
        std::sort(reads.begin(), reads.end());
        std::sort(paints.begin(), paints.end());
        double read = reads[ROUNDS / 2];
        double paint = paints[ROUNDS / 2];
        std::printf("wave: %u data bytes (16-bit mono), %d rounds, medians\n", dataBytes, ROUNDS);
        std::printf("plain sequential read: %8.1f ms  (%.0f MB/s)\n", read * 1000, dataBytes / read / 1e6);
        std::printf("DrawWaveform:          %8.1f ms  (%.0f MB/s)\n", paint * 1000, dataBytes / paint / 1e6);
        // A missed target is only printed; it leaves the exit status as it is.
        std::printf("paint / read: %.2f (target: at most 2.00) %s\n", paint / read,
                    paint <= 2 * read ? "met" : "MISSED");
        if (messages != 0)
            status = 1;
        DestroyWindow(window);
    }
    // With an error code remove_all reports a failure instead of throwing, and the status of the
    // measurement stands.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
