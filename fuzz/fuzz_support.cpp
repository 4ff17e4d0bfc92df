/*
 * Gives the fuzz targets a process-wide setting that is made once, when FuzzDir is first called: a
 * new temporary folder, environment variables pointing into it and a user backend that counts
 * message boxes instead of showing them. FuzzPath goes through FuzzDir, so asking for a path is
 * enough to set all this up.
 */
#include "fuzz/fuzz_support.h"

#include "base/identity.h"
#include "platform/user_backend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz_support {

namespace {

int messageCount = 0;

int QuietMessageBox(HWND, LPCSTR, LPCSTR, UINT)
{
    ++messageCount;
    return 1;
}
void QuietBeep(UINT) {}
HCURSOR StandInCursor(HINSTANCE, LPCSTR) { return 1; }
void HiddenCursor(HCURSOR) {}

const platform::UserBackend quietBackend = {QuietMessageBox, QuietBeep, StandInCursor, HiddenCursor};

class Folder {
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "parlox-fuzz-XXXXXX").string();
        // Replaces the X's in pattern itself, so the string holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("parlox-fuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
        // The 1 makes setenv replace a value that is already set.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, path.c_str(), 1);
        platform::RegisterProgramIdentity(parloxIdentity);
        platform::InstallUserBackend(&quietBackend);
    }
    ~Folder()
    {
        // Takes the error instead of letting remove_all throw out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}

const std::string& FuzzDir()
{
    static Folder folder;
    return folder.path;
}

void InstallQuietMessages() { platform::InstallUserBackend(&quietBackend); }

std::string FuzzPath(const std::string& name) { return FuzzDir() + "/" + name; }

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so the check after it also catches a write that fails
    // only then.
    out.close();
    if (!out) {
        std::fprintf(stderr, "parlox-fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

int OpenDescriptorCount()
{
    int count = 0;
    // The iterator's own open descriptor is counted too, so compare two calls rather than take one
    // as exact.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

int TakeMessageCount()
{
    int count = messageCount;
    messageCount = 0;
    return count;
}

}
