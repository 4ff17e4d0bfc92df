#pragma once
// Runs one of the build's programs as the user runs it from a shell in a folder of the test's
// own: its profile under the folder's config/, its data under data/, its temporary files under
// runtime/, nothing on standard input unless the arguments redirect it, and no sound server.

#include "tests/support/temp_dir.h"

#include <string>

namespace testing_support {

struct FolderRun {
    int status; // the exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

// arguments are shell words, quoted as a shell needs them.
FolderRun RunInFolder(const TempDir& folder, const std::string& program, const std::string& arguments);

}
