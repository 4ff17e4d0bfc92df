#pragma once
// The file descriptors this process holds, read from /proc/self/fd, so a test can show that a
// routine closed everything it opened.

#include <set>
#include <string>

namespace testing_support {

std::set<std::string> OpenFiles();

}
