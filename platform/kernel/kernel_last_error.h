#pragma once
// Setting the last error from inside the file services.

namespace platform {

// Keeps errno, just set by a failing system call, as the last error.
void KeepSystemError();

}
