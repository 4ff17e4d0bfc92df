/*
 * Starts a PulseAudio server in a temporary folder, waits until its socket answers, and only then
 * points PULSE_SERVER at it. A recording runs parec against that server's monitor and collects the
 * raw samples in a file, so the server must be up before one is made. Both classes hold their
 * child's process id, with -1 meaning there is nothing left to end. The environment variables are
 * process-wide state: the server's constructor and destructor both rewrite them, so two servers
 * alive together would share one setting.
 */
#include "tests/support/pulse_server.h"

#include "tests/support/child_process.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Client settings shared by the test and the tools it starts: never start a server on demand, and
// a cookie of the test's own (the server takes anyone), so no client looks into the user's home.
void WriteClientConfig(const std::filesystem::path& folder)
{
    std::string path = (folder / "client.conf").string();
    std::string cookie = (folder / "cookie").string();
    WriteFileBytes(path, "autospawn = no\ncookie-file = " + cookie + "\n");
    WriteFileBytes(cookie, std::string(256, '\0'));
    setenv("PULSE_CLIENTCONFIG", path.c_str(), 1);
}

// One byte covers u8, alaw and ulaw, and also any name not listed here.
unsigned SampleBytes(const std::string& format)
{
    if (format == "s16le")
        return 2;
    if (format == "s24le")
        return 3;
    if (format == "s32le" || format == "float32le")
        return 4;
    return 1;
}

} // namespace

PulseServer::PulseServer(NullSinkFormat sink) : sink_(std::move(sink))
{
    std::filesystem::path root = folder_.path();
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "runtime");
    // PulseAudio expects its runtime folder to be closed to other users.
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    std::string socket = (root / "native").string();
    address_ = "unix:" + socket;
    WriteClientConfig(root);

    // With -n no default script is read, so the server has just the two modules loaded here and
    // touches no sound hardware.
    std::vector<std::string> arguments = {
        "pulseaudio",
        "-n",
        "--daemonize=no",
        "--system=no",
        "--exit-idle-time=-1",
        "--disallow-exit",
        "--use-pid-file=no",
        "--disable-shm=yes",
        "--realtime=no",
        "--high-priority=no",
        "--no-cpu-limit",
        "--log-target=stderr",
        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
        "--load=module-null-sink sink_name=" + std::string(SINK_NAME) + " format=" + sink_.format +
            " rate=" + std::to_string(sink_.rate) + " channels=" + std::to_string(sink_.channels) +
            // A sink that rewinds rewrites what its monitor has already recorded.
            " norewinds=1",
    };
    std::vector<std::string> environment = {
        "PATH=" + EnvironmentValue("PATH"),
        "HOME=" + (root / "home").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "XDG_CONFIG_HOME=" + (root / "home" / ".config").string(),
        "PULSE_CLIENTCONFIG=" + (root / "client.conf").string(),
    };
    pid_ = Spawn(arguments, environment, "/dev/null", (root / "server.log").string());
    // Waits up to about ten seconds (1000 turns of 10 ms). The non-blocking waitpid notices a
    // server that died early and reaps it, so the wait ends at once with the log.
    for (int i = 0; i < 1000 && !Listening(socket); ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the PulseAudio server ended at start:\n" + Log());
        }
        std::this_thread::sleep_for(10ms);
    }
    // A constructor that throws gets no destructor call, so the child has to be ended here or it
    // would outlive the test.
    if (!Listening(socket)) {
        Finish(pid_, SIGKILL);
        throw std::runtime_error("the PulseAudio server does not answer:\n" + Log());
    }
    setenv("PULSE_SERVER", address_.c_str(), 1);
}

PulseServer::~PulseServer()
{
    // Clients are turned away first, so nothing started from here on is directed at a server that
    // is going down.
    UseNoPulseServer();
    if (pid_ > 0)
        Finish(pid_, SIGTERM);
}

void PulseServer::Kill()
{
    if (pid_ > 0)
        Finish(pid_, SIGKILL);
    // Keeps the destructor from signalling a process id that is already finished with.
    pid_ = -1;
}

std::string PulseServer::Log() const { return ReadFileBytes(folder_.file("server.log")); }

const PulseServerForAllTests& PulseServerForAllTests::Register(NullSinkFormat sink)
{
    // The test program owns what it registers, and deletes it after the last test.
    return *static_cast<PulseServerForAllTests*>(
        ::testing::AddGlobalTestEnvironment(new PulseServerForAllTests(std::move(sink))));
}

void UseNoPulseServer()
{
    // Static, so the folder with the client settings stays until the program exits, after the
    // server's own folder is gone.
    static TempDir nowhere;
    WriteClientConfig(nowhere.path());
    setenv("PULSE_SERVER", ("unix:" + nowhere.file("no-server-here")).c_str(), 1);
}

MonitorRecording::MonitorRecording(const PulseServer& server, int latencyMilliseconds)
    : file_(folder_.file("monitor.raw"))
{
    const NullSinkFormat& sink = server.Sink();
    // For s16le, one channel at 22050 Hz this is 2 * 1 * 22050 = 44100 bytes a second.
    bytesPerSecond_ = SampleBytes(sink.format) * sink.channels * sink.rate;
    std::vector<std::string> arguments = {
        "parec",
        "--server=" + server.Address(),
        "--device=" + std::string(PulseServer::SINK_NAME) + ".monitor",
        "--raw",
        "--format=" + sink.format,
        "--rate=" + std::to_string(sink.rate),
        "--channels=" + std::to_string(sink.channels),
        "--latency-msec=" + std::to_string(latencyMilliseconds),
    };
    std::vector<std::string> environment = {"PATH=" + EnvironmentValue("PATH"), "HOME=" + folder_.path().string(),
                                            "PULSE_CLIENTCONFIG=" + EnvironmentValue("PULSE_CLIENTCONFIG")};
    pid_ = Spawn(arguments, environment, file_, folder_.file("parec.log"));
    // The monitor of an idle null sink carries silence, so the first bytes show the recording runs.
    for (int i = 0; i < 500 && std::filesystem::file_size(file_) == 0; ++i)
        std::this_thread::sleep_for(10ms);
    // After about five seconds without a byte the recorder is killed here, since the destructor
    // will not run once this throws.
    if (std::filesystem::file_size(file_) == 0) {
        Finish(pid_, SIGKILL);
        pid_ = -1;
        throw std::runtime_error("the recording does not start: " + ReadFileBytes(folder_.file("parec.log")));
    }
}

MonitorRecording::~MonitorRecording()
{
    if (pid_ > 0)
        Finish(pid_, SIGKILL);
}

std::uintmax_t MonitorRecording::BytesSoFar() const { return std::filesystem::file_size(file_); }

std::string MonitorRecording::Stop()
{
    // What was played last is through the monitor once a tenth of a second more has come after it.
    std::uintmax_t enough = std::filesystem::file_size(file_) + bytesPerSecond_ / 10;
    // At 44100 bytes a second this waits for 4410 more bytes. It gives up after about five
    // seconds, so a stalled server shortens the recording instead of hanging the test.
    for (int i = 0; i < 500 && std::filesystem::file_size(file_) < enough; ++i)
        std::this_thread::sleep_for(10ms);
    // SIGINT lets parec shut down by itself, where SIGKILL would give it no chance to; the file is
    // read only afterwards.
    Finish(pid_, SIGINT);
    pid_ = -1;
    return ReadFileBytes(file_);
}

}
