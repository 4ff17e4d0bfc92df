// How long a person waits once the sound has ended: from the last sample of a wave reaching the
// sound server's sink to sndPlaySound returning, beside paplay playing the same file to the same
// sink, and against the latency the server reports for each stream while it plays.
//
// The sink is the null sink of a PulseAudio server of the benchmark's own; its monitor is
// recorded throughout, and the number of bytes recorded when the player returns is its place in
// the recording. The recorder's own latency (2 ms asked) counts against both players alike and
// is how finely the wait is told.
//
// Target: Parlox's wait no longer than the server's latency for its stream, and no longer than
// paplay's.

#include "base/identity.h"
#include "platform/mmsystem.h"
#include "platform/mmsystem/sound_wait.h"
#include "tests/support/pulse_server.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_dir.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned rate = 16000;
constexpr double soundSeconds = 1.0;
constexpr int runs = 8;
constexpr int silenceLimit = 200;
// The recording tells time in steps of its latency.
constexpr int recorderLatency = 2;

std::string Tone()
{
    std::string data;
    for (unsigned k = 0; k < static_cast<unsigned>(rate * soundSeconds); ++k) {
        auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * k / rate));
        data += static_cast<char>(sample & 0xFF);
        data += static_cast<char>((sample >> 8) & 0xFF);
    }
    return testing_support::WaveFile(testing_support::PcmFormat(1, rate, 16), data);
}

// The byte just after the last sound in the recording, 0 when none came.
std::uintmax_t EndOfSound(const std::string& recording)
{
    std::uintmax_t end = 0;
    for (std::size_t at = 0; at + 1 < recording.size(); at += 2) {
        int sample = static_cast<std::int16_t>(static_cast<unsigned char>(recording[at]) |
                                               (static_cast<unsigned char>(recording[at + 1]) << 8));
        if (std::abs(sample) > silenceLimit)
            end = at + 2;
    }
    return end;
}

// The stream's buffer and the sink's latency as the server reports them, in milliseconds.
struct Latency {
    double buffer = -1;
    double sink = -1;
};

Latency StreamLatency()
{
    Latency latency;
    FILE* pipe = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (!pipe)
        return latency;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        double usec = 0;
        if (std::sscanf(line, " Buffer Latency: %lf usec", &usec) == 1)
            latency.buffer = usec / 1000;
        else if (std::sscanf(line, " Sink Latency: %lf usec", &usec) == 1)
            latency.sink = usec / 1000;
    }
    pclose(pipe);
    return latency;
}

struct Run {
    double wait; // ms from the end of the sound in the recording to the player's return
    double call; // ms of the whole play, its sound included
    Latency latency;
};

// Asked for once, halfway through the sound, while the player plays.
Latency askedLatency;
Clock::time_point playStarted;
bool latencyAsked = false;

void AskLatencyOnce()
{
    if (latencyAsked || Clock::now() - playStarted < std::chrono::milliseconds(500))
        return;
    latencyAsked = true;
    askedLatency = StreamLatency();
}

Run Measure(const testing_support::PulseServer& server, const std::function<void()>& play)
{
    testing_support::MonitorRecording recording(server, recorderLatency);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    latencyAsked = false;
    askedLatency = {};
    playStarted = Clock::now();
    play();
    Clock::time_point returned = Clock::now();
    std::uintmax_t returnedAt = recording.BytesSoFar();
    std::string heard = recording.Stop();
    double bytesPerMs = 2.0 * rate / 1000;
    return {(static_cast<double>(returnedAt) - static_cast<double>(EndOfSound(heard))) / bytesPerMs,
            std::chrono::duration<double, std::milli>(returned - playStarted).count(), askedLatency};
}

void PlayWithPaplay(const std::string& path)
{
    std::vector<std::string> arguments = {"paplay", path};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return;
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        AskLatencyOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const char* player, const std::vector<Run>& measured)
{
    std::vector<double> waits, calls, buffers, sinks;
    for (const Run& run : measured) {
        waits.push_back(run.wait);
        calls.push_back(run.call - soundSeconds * 1000);
        buffers.push_back(run.latency.buffer);
        sinks.push_back(run.latency.sink);
    }
    std::printf("%-8s wait after the sound: median %6.1f ms (best %6.1f, worst %6.1f); "
                "whole play beyond the sound %6.1f ms; server's latency: buffer %6.1f ms + sink %6.1f ms\n",
                player, Median(waits), *std::min_element(waits.begin(), waits.end()),
                *std::max_element(waits.begin(), waits.end()), Median(calls), Median(buffers), Median(sinks));
}

}

int main()
{
    platform::RegisterProgramIdentity(parloxIdentity);
    testing_support::PulseServer server({"s16le", rate, 1});
    testing_support::TempDir folder;
    std::string path = folder.file("tone.wav");
    testing_support::WriteFileBytes(path, Tone());
    platform::InstallSoundWaitHook(AskLatencyOnce);

    std::vector<Run> parlox;
    std::vector<Run> paplay;
    // The players take turns, so that a change in the machine's load falls on both alike.
    for (int i = 0; i < runs; ++i) {
        parlox.push_back(Measure(server, [&] { sndPlaySound(path.c_str(), SND_SYNC | SND_NODEFAULT); }));
        paplay.push_back(Measure(server, [&] { PlayWithPaplay(path); }));
    }
    std::printf("a %.1f s tone at %u Hz, %d plays each:\n", soundSeconds, rate, runs);
    Report("Parlox", parlox);
    Report("paplay", paplay);
    return 0;
}
