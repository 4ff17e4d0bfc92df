#pragma once
// One client connection to the PulseAudio server, driven by its own main loop in the calling
// thread so that the caller can do other work between steps.

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>

namespace platform {

// How long a server may take to accept a connection or answer a request before it counts as
// missing: a server that never answers must not hang the program.
constexpr std::chrono::milliseconds PULSE_ANSWER_TIME{2000};

class PulseConnection {
public:
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Connects to the server named by the environment or client configuration, never starting one.
    bool Connect();
    pa_context* Context() const { return context_; }
    // Runs the main loop for at most one step of up to the given time.
    bool Step(std::chrono::milliseconds longest);
    // Steps until done() holds, or returns false at the deadline or when the connection fails.
    bool StepUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);

private:
    pa_mainloop* loop_;
    pa_context* context_ = nullptr;
};

}
