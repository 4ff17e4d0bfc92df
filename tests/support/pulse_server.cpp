#include "tests/support/pulse_server.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& output, const std::string& errors)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

// Asks the child to end, and makes it end if it does not within a few seconds.
void Finish(pid_t pid, int signal)
{
    kill(pid, signal);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Listening(const std::string& socketPath)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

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

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

PulseServer::PulseServer(NullSinkFormat sink) : sink_(std::move(sink))
{
    std::filesystem::path root = folder_.path();
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "runtime");
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    std::string socket = (root / "native").string();
    address_ = "unix:" + socket;
    WriteClientConfig(root);

    std::vector<std::string> arguments = {
        "pulseaudio", "-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1", "--disallow-exit",
        "--use-pid-file=no", "--disable-shm=yes", "--realtime=no", "--high-priority=no", "--no-cpu-limit", "--log-target=stderr",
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
    for (int i = 0; i < 1000 && !Listening(socket); ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the PulseAudio server ended at start:\n" + Log());
        }
        std::this_thread::sleep_for(10ms);
    }
    if (!Listening(socket)) {
        Finish(pid_, SIGKILL);
        throw std::runtime_error("the PulseAudio server does not answer:\n" + Log());
    }
    setenv("PULSE_SERVER", address_.c_str(), 1);
}

PulseServer::~PulseServer()
{
    UseNoPulseServer();
    if (pid_ > 0)
        Finish(pid_, SIGTERM);
}

void PulseServer::Kill()
{
    if (pid_ > 0)
        Finish(pid_, SIGKILL);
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
    static TempDir nowhere;
    WriteClientConfig(nowhere.path());
    setenv("PULSE_SERVER", ("unix:" + nowhere.file("no-server-here")).c_str(), 1);
}

MonitorRecording::MonitorRecording(const PulseServer& server) : file_(folder_.file("monitor.raw"))
{
    const NullSinkFormat& sink = server.Sink();
    bytesPerSecond_ = SampleBytes(sink.format) * sink.channels * sink.rate;
    std::vector<std::string> arguments = {
        "parec", "--server=" + server.Address(), "--device=" + std::string(PulseServer::SINK_NAME) + ".monitor",
        "--raw", "--format=" + sink.format, "--rate=" + std::to_string(sink.rate),
        "--channels=" + std::to_string(sink.channels), "--latency-msec=10",
    };
    std::vector<std::string> environment = {"PATH=" + EnvironmentValue("PATH"),
                                            "HOME=" + folder_.path().string(),
                                            "PULSE_CLIENTCONFIG=" + EnvironmentValue("PULSE_CLIENTCONFIG")};
    pid_ = Spawn(arguments, environment, file_, folder_.file("parec.log"));
    // The monitor of an idle null sink carries silence, so the first bytes show the recording runs.
    for (int i = 0; i < 500 && std::filesystem::file_size(file_) == 0; ++i)
        std::this_thread::sleep_for(10ms);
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
    for (int i = 0; i < 500 && std::filesystem::file_size(file_) < enough; ++i)
        std::this_thread::sleep_for(10ms);
    Finish(pid_, SIGINT);
    pid_ = -1;
    return ReadFileBytes(file_);
}

}
