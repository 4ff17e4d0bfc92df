// A stand-in rules library that counts its scans: each call adds a line to scans.log in the
// working folder. The phoneme string is one "[SP-HH HH-AX AX-L L-OW OW-SP]" for each character of
// the text, or a hundred for each when the text starts with "!", more than any real text needs.
#include <cstdio>
#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) int TextScan(const char* text, char* phonemes, int capacity)
{
    if (std::FILE* log = std::fopen("scans.log", "a")) {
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
