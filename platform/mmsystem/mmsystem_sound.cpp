#include "platform/identity.h"
#include "platform/kernel/xdg_folders.h"
#include "platform/mmsystem.h"
#include "platform/mmsystem/mmio_path.h"
#include "platform/mmsystem/sound_pulse.h"
#include "platform/mmsystem/sound_wait.h"
#include "platform/mmsystem/sound_wave_reader.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds WAIT_STEP{20};
// How far playback writes ahead of what is heard: also how late a stop takes effect at most.
constexpr milliseconds WRITE_AHEAD{200};

platform::SoundWaitHook waitHook = nullptr;
// Every play and every stop takes the next number; a playback ends when its number is no longer
// the latest, so a stop requested from the wait hook, or a new sound, cuts it short.
unsigned playbackNumber = 0;

pa_sample_format_t PulseFormat(platform::SampleEncoding encoding)
{
    constexpr pa_sample_format_t formats[] = {PA_SAMPLE_U8,        PA_SAMPLE_S16LE, PA_SAMPLE_S24LE, PA_SAMPLE_S32LE,
                                              PA_SAMPLE_FLOAT32LE, PA_SAMPLE_ALAW,  PA_SAMPLE_ULAW};
    return formats[static_cast<int>(encoding)];
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// The file itself or, as file names are case-insensitive for the program, one whose last
// component differs from it only in case.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& path)
{
    if (Exists(path))
        return path;
    std::filesystem::path match = platform::FindNameIgnoringCase(path.string());
    if (!match.empty() && Exists(match))
        return match;
    return std::nullopt;
}

// A bare sound name is looked for in the current folder, then among the program's installed data.
std::optional<std::filesystem::path> LocateSound(LPCSTR soundName)
{
    std::filesystem::path name = platform::Utf8FromAnsi(soundName);
    if (name.empty())
        return std::nullopt;
    if (name.has_parent_path())
        return FindIgnoringCase(name);
    if (std::optional<std::filesystem::path> here = FindIgnoringCase(name))
        return here;
    std::string installed = platform::InstalledDataFolder();
    if (installed.empty())
        return std::nullopt;
    return FindIgnoringCase(std::filesystem::path(installed) / name);
}

class PlaybackStream {
public:
    PlaybackStream(pa_context* context, const platform::SoundFormat& format)
    {
        spec_ = {PulseFormat(format.encoding), format.rate, format.channels};
        stream_ = pa_stream_new(context, (std::string(platform::RegisteredProgramIdentity().name) + " sound").c_str(),
                                &spec_, nullptr);
    }
    ~PlaybackStream()
    {
        if (drain_) {
            pa_operation_cancel(drain_);
            pa_operation_unref(drain_);
        }
        if (stream_) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
    }
    PlaybackStream(const PlaybackStream&) = delete;
    PlaybackStream& operator=(const PlaybackStream&) = delete;

    bool Connect()
    {
        if (!stream_)
            return false;
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(
            pa_usec_to_bytes(static_cast<pa_usec_t>(std::chrono::microseconds(WRITE_AHEAD).count()), &spec_));
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        return pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) ==
            0;
    }
    pa_stream_state_t State() const { return pa_stream_get_state(stream_); }
    std::size_t Writable() const
    {
        std::size_t size = pa_stream_writable_size(stream_);
        return size == static_cast<std::size_t>(-1) ? 0 : size;
    }
    bool Write(const void* data, std::size_t size)
    {
        return pa_stream_write(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE) == 0;
    }
    // Asks the server to report when everything written has been heard.
    bool StartDrain()
    {
        drain_ = pa_stream_drain(
            stream_,
            [](pa_stream*, int success, void* self) {
                static_cast<PlaybackStream*>(self)->drained_ = success ? 1 : -1;
            },
            this);
        return drain_ != nullptr;
    }
    int Drained() const { return drained_; }
    double BytesPerSecond() const { return static_cast<double>(pa_bytes_per_second(&spec_)); }

private:
    pa_sample_spec spec_{};
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    int drained_ = 0; // 1 when heard to the end, -1 when the server refused
};

// Plays the sound to its end, calling the wait hook between steps. False when the server fails or
// stops answering; true also when the sound is cut short by a stop.
bool PlayToEnd(platform::WaveSound& sound, unsigned number)
{
    platform::PulseConnection connection;
    if (!connection.Connect())
        return false;
    PlaybackStream stream(connection.Context(), sound.Format());
    if (!stream.Connect())
        return false;
    auto ready = [&] { return stream.State() != PA_STREAM_CREATING; };
    if (!connection.StepUntil(ready, Clock::now() + platform::PULSE_ANSWER_TIME) || stream.State() != PA_STREAM_READY)
        return false;

    // The sound takes as long as it takes; beyond that a server gets the usual time to answer.
    auto length = std::chrono::duration<double>(static_cast<double>(sound.Remaining()) / stream.BytesPerSecond());
    Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(length) + WRITE_AHEAD + platform::PULSE_ANSWER_TIME;
    std::vector<unsigned char> buffer;
    bool draining = false;
    while (stream.Drained() == 0) {
        if (number != playbackNumber)
            return true;
        if (Clock::now() > deadline || stream.State() != PA_STREAM_READY)
            return false;
        if (!draining) {
            std::size_t writable = std::min<std::size_t>(stream.Writable(), 1 << 16);
            if (sound.Remaining() == 0) {
                if (!stream.StartDrain())
                    return false;
                draining = true;
            } else if (writable > 0) {
                buffer.resize(writable);
                std::size_t got = sound.Read(buffer.data(), writable);
                if (got == 0 || !stream.Write(buffer.data(), got))
                    return false;
                continue;
            }
        }
        if (!connection.Step(WAIT_STEP))
            return false;
        if (waitHook)
            waitHook();
    }
    return stream.Drained() == 1;
}

} // namespace

namespace platform {

void InstallSoundWaitHook(SoundWaitHook hook) { waitHook = hook; }

}

BOOL sndPlaySound(LPCSTR soundName, UINT flags)
{
    unsigned number = ++playbackNumber;
    if (!soundName)
        return TRUE;
    // Every caller waits for its sound; playing in the background is not offered.
    if (flags & SND_ASYNC)
        return FALSE;
    std::optional<std::filesystem::path> path = LocateSound(soundName);
    if (!path)
        return FALSE;
    std::optional<platform::WaveSound> sound = platform::WaveSound::Open(path->string());
    if (!sound)
        return FALSE;
    return PlayToEnd(*sound, number) ? TRUE : FALSE;
}

UINT waveOutGetNumDevs()
{
    platform::PulseConnection connection;
    if (!connection.Connect())
        return 0;
    struct Count {
        unsigned sinks = 0;
        bool done = false;
    } count;
    pa_operation* operation = pa_context_get_sink_info_list(
        connection.Context(),
        [](pa_context*, const pa_sink_info* info, int last, void* data) {
            auto* count = static_cast<Count*>(data);
            if (last)
                count->done = true;
            else if (info)
                ++count->sinks;
        },
        &count);
    if (!operation)
        return 0;
    bool answered = connection.StepUntil([&] { return count.done; }, Clock::now() + platform::PULSE_ANSWER_TIME);
    if (!answered)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    if (!answered)
        return 0;
    return static_cast<UINT>(std::min<unsigned>(count.sinks, std::numeric_limits<UINT>::max()));
}
