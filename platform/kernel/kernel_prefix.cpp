#include "platform/kernel.h"

#include <filesystem>
#include <string>

const char* InstallPrefix()
{
    // Found once from the running executable, which lives in <prefix>/bin.
    static const std::string prefix = [] {
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string{} : program.parent_path().parent_path().string();
    }();
    return prefix.c_str();
}
