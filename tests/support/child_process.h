#pragma once
// Starting and ending the servers and tools a test runs beside itself.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// Starts the program (found on PATH) with exactly this environment, standard input from
// /dev/null and its output and errors into the files named; throws when it cannot start.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& output, const std::string& errors);

// Asks the child to end with the signal, and makes it end if it does not within a few seconds.
void Finish(pid_t pid, int signal);

// 1 when a server accepts connections on the Unix socket.
bool Listening(const std::string& socketPath);

// The value of a variable of this process's environment, empty when it is not set.
std::string EnvironmentValue(const char* name);

}
