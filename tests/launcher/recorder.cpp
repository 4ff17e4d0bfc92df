// Stands in for a wave editor: writes the arguments it was given, one per line after its own
// descriptor list, to the file named by PARLOX_RECORD; then, when PARLOX_HOLD names a file,
// waits (at most ten seconds) until that file exists, and removes it as it ends.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const char* record = std::getenv("PARLOX_RECORD");
    if (!record)
        return 2;
    std::string descriptors;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        descriptors += entry.path().filename().string() + " ";
    std::string partial = std::string(record) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "fds: " << descriptors << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    std::filesystem::rename(partial, record);

    if (const char* hold = std::getenv("PARLOX_HOLD")) {
        for (int i = 0; i < 1000 && !std::filesystem::exists(hold); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::filesystem::remove(hold);
    }
    return 0;
}
