#pragma once
// A PulseAudio server of the test's own, with one null sink, so that sound tests never reach the
// machine's sound server and can record exactly what was played. Everything the server keeps
// (socket, runtime folder, home) lives in a temporary folder removed with it.
//
//   testing_support::PulseServer server({"s16le", 22050, 1});   // starts it, sets PULSE_SERVER
//   testing_support::MonitorRecording recording(server);        // records the sink's monitor
//   sndPlaySound(path, SND_SYNC);
//   std::string heard = recording.Stop();                       // raw samples, sink's format
//
// Make the sink in the played wave's own format, rate and channels: the samples then reach the
// recording unchanged and can be found in it byte for byte.

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace testing_support {

struct NullSinkFormat {
    std::string format; // a PulseAudio sample format name: u8, s16le, s24le, s32le, float32le, alaw, ulaw
    unsigned rate;
    unsigned channels;
};

class PulseServer {
public:
    // Starts the server and points this process's PULSE_SERVER at it; throws when it cannot start.
    explicit PulseServer(NullSinkFormat sink = {"s16le", 22050, 1});
    // Stops the server and points PULSE_SERVER at a socket where nothing listens.
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    const std::string& Address() const { return address_; }
    const NullSinkFormat& Sink() const { return sink_; }
    static constexpr const char* SINK_NAME = "parlox_test";
    // Ends the server at once, as a crash would.
    void Kill();
    // What the server wrote to its log, for a failing test's message.
    std::string Log() const;

private:
    TempDir folder_;
    NullSinkFormat sink_;
    std::string address_;
    pid_t pid_ = -1;
};

// One server for all the tests of a test program, whose playing goes wherever PULSE_SERVER
// points: it runs from before the first test to after the last, and not while tests are listed.
class PulseServerForAllTests : public ::testing::Environment {
public:
    // Registers the server with the test program; call it from a namespace-scope initializer.
    static const PulseServerForAllTests& Register(NullSinkFormat sink = {"s16le", 22050, 1});

    void SetUp() override { server_.emplace(sink_); }
    void TearDown() override { server_.reset(); }
    const PulseServer& Server() const { return *server_; }

private:
    explicit PulseServerForAllTests(NullSinkFormat sink) : sink_(std::move(sink)) {}
    NullSinkFormat sink_;
    std::optional<PulseServer> server_;
};

// Points PULSE_SERVER at a socket where nothing listens, for the tests of a machine without
// sound; restores nothing, as no test may fall back to the machine's own server.
void UseNoPulseServer();

// Records the monitor of the server's null sink until Stop. The recording grows in steps of
// about its latency, which is also how finely BytesSoFar tells time.
class MonitorRecording {
public:
    explicit MonitorRecording(const PulseServer& server, int latencyMilliseconds = 10);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Ends the recording and returns its raw bytes.
    std::string Stop();
    // How many bytes have been recorded so far: a clock in the sink's samples, for timing when a
    // sound starts against a moment of the caller's.
    std::uintmax_t BytesSoFar() const;

private:
    TempDir folder_;
    std::string file_;
    unsigned bytesPerSecond_;
    pid_t pid_ = -1;
};

}
