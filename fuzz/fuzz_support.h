#pragma once
// What every fuzz target shares: a private folder for the files it hands to the readers, the
// user's profile and temporary folders moved into it, and message boxes that say nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// Creates the folder on first use, points XDG_CONFIG_HOME, XDG_RUNTIME_DIR and XDG_DATA_HOME
// into it, silences message boxes and beeps, and removes the folder at exit.
const std::string& FuzzDir();

// Puts the quiet message boxes back, after something (the window layer) installed its own.
void InstallQuietMessages();

// FuzzDir() + "/" + name.
std::string FuzzPath(const std::string& name);

// Replaces the file at path with the given bytes; aborts when it cannot, so that a full disk
// is never mistaken for a finding of the reader.
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);

// Message boxes shown since the last call; reading the count resets it.
int TakeMessageCount();

// The number of file descriptors the process holds, so a target can show that a reader closed
// everything it opened, on every path out.
int OpenDescriptorCount();

// Traps, so that libFuzzer keeps the input, when a property of the reader does not hold.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}
