#pragma once
// The window layer's application: a program's main() makes one before anything else and keeps
// it for as long as it runs.

#include "platform/windef.h"

#include <memory>
#include <string>

namespace platform {

class Application {
public:
    // Starts the display connection under the program's name and installs the window layer.
    Application(int argc, char** argv, const char* programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The arguments after the program's name, joined by single spaces, as WinMain takes them.
    LPSTR CommandLine();

private:
    struct State;
    std::unique_ptr<State> state;
};

}
