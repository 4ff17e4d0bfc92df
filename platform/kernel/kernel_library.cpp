#include "platform/kernel.h"
#include "platform/kernel/handle_table.h"
#include "platform/testing/kernel_library_folder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {

// The results Windows gives for a missing library file and for a file that is not a library.
constexpr HINSTANCE errorFileNotFound = 2;
constexpr HINSTANCE errorBadFormat = 11;
// Results above 32 are handles.
constexpr HINSTANCE firstHandle = 33;

UINT errorMode = 0;
std::string testFolder;

struct LoadedLibraries {
    std::mutex lock;
    std::map<HINSTANCE, void*> byHandle;
    HINSTANCE last = 0;
};

LoadedLibraries& Loaded()
{
    static LoadedLibraries loaded;
    return loaded;
}

// "RULES.DLL" is lib/librules.so. Names that carry a folder are refused, so nothing but the
// program's own library folder is ever read.
std::string LibraryFileName(LPCSTR name)
{
    std::string base = name ? name : "";
    if (base.empty() || base.find_first_of("/\\") != std::string::npos || base == "." || base == "..")
        return {};
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (base.size() > 4 && base.ends_with(".dll"))
        base.resize(base.size() - 4);
    return "lib" + base + ".so";
}

std::filesystem::path LibraryFolder()
{
    if (!testFolder.empty())
        return testFolder;
    std::string prefix = InstallPrefix();
    if (prefix.empty())
        return {};
    return std::filesystem::path(prefix) / PARLOX_LIB_SUBDIR;
}

// The library's new handle; 0, Windows' result for no room left, with the library closed again
// when every handle is taken.
HINSTANCE NewHandle(LoadedLibraries& loaded, void* library)
{
    HINSTANCE handle = platform::NextFreeHandle(loaded.last, loaded.byHandle, firstHandle);
    if (handle == 0) {
        dlclose(library);
        return 0;
    }
    loaded.byHandle[handle] = library;
    return handle;
}

}

void SetLibraryFolderForTesting(const char* folder) { testFolder = folder ? folder : ""; }

UINT SetErrorMode(UINT mode)
{
    UINT previous = errorMode;
    errorMode = mode;
    return previous;
}

HINSTANCE LoadLibrary(LPCSTR name)
{
    std::string fileName = LibraryFileName(name);
    std::filesystem::path folder = LibraryFolder();
    if (fileName.empty() || folder.empty())
        return errorFileNotFound;
    std::filesystem::path path = folder / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return errorFileNotFound;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return errorBadFormat;
    LoadedLibraries& loaded = Loaded();
    std::lock_guard guard(loaded.lock);
    return NewHandle(loaded, library);
}

FARPROC GetProcAddress(HINSTANCE library, LPCSTR name)
{
    LoadedLibraries& loaded = Loaded();
    std::lock_guard guard(loaded.lock);
    auto found = loaded.byHandle.find(library);
    if (found == loaded.byHandle.end() || !name)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(found->second, name));
}

void FreeLibrary(HINSTANCE library)
{
    LoadedLibraries& loaded = Loaded();
    std::lock_guard guard(loaded.lock);
    auto found = loaded.byHandle.find(library);
    if (found == loaded.byHandle.end())
        return;
    dlclose(found->second);
    loaded.byHandle.erase(found);
}
