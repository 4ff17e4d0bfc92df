#pragma once
// What the rewriting of a file whole shares with the profile and the update lock.

#include <filesystem>

namespace platform {

// The file that a write to path really changes: a symbolic link is followed, also one that
// leads nowhere yet, so the link stays and the file it names is written.
std::filesystem::path WrittenFile(const std::filesystem::path& path);

// Removes the named replacement files ("NAME.~XXXXXX") that a writer of file killed before it
// finished left beside it. Only the holder of the file's update lock may call it: no other
// writer of the file is at work then.
void RemoveStaleReplacements(const std::filesystem::path& file);

}
