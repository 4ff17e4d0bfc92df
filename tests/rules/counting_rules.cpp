// A stand-in rules library that counts its scans: each call adds a line to scans.log beside
// the library. The phoneme string is one "[SP-HH HH-AX AX-L L-OW OW-SP]" for each character of
// the text, or a hundred for each when the text starts with "!", more than any real text needs.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) int TextScan(const char* text, char* phonemes, int capacity)
{
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&TextScan), &library);
    std::string path = library.dli_fname ? library.dli_fname : "";
    path = path.substr(0, path.rfind('/') + 1) + "scans.log";
    if (std::FILE* log = std::fopen(path.c_str(), "a")) {
        std::fputs("scan\n", log);
        std::fclose(log);
    }
    std::size_t groups = std::strlen(text) * (text[0] == '!' ? 100 : 1);
    const std::string group = "[SP-HH HH-AX AX-L L-OW OW-SP]";
    std::string whole;
    std::size_t fits = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        whole += (i ? " " : "") + group;
        if (whole.size() < static_cast<std::size_t>(capacity))
            fits = whole.size();
    }
    if (capacity > 0) {
        std::memcpy(phonemes, whole.data(), fits);
        phonemes[fits] = '\0';
    }
    return static_cast<int>(whole.size());
}
