/*
 * Finds, in one folder, the entry whose name equals the last part of a path once both are turned
 * to ANSI upper case; the folders before it must match exactly.
 */
#include "platform/mmio_path.h"

#include "platform/kernel.h"
#include "platform/text_codec.h"

#include <dirent.h>
#include <memory>

namespace platform {

namespace {

std::string FoldedName(const std::string& utf8Name)
{
    std::string ansi = AnsiFromUtf8(utf8Name);
    for (char& c : ansi)
        c = AnsiUpperChar(c);
    return ansi;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}

std::string FindNameIgnoringCase(const std::string& utf8Path)
{
    std::string::size_type slash = utf8Path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : utf8Path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? utf8Path : utf8Path.substr(slash + 1);
    if (name.empty())
        return {};
    std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory)
        return {};
    std::string wanted = FoldedName(name);
    std::string best;
    while (const dirent* entry = ::readdir(directory.get())) {
        std::string candidate = entry->d_name;
        // Of several matches the smallest by byte value wins, whatever order readdir gives: asked
        // for a/Song.wav with SONG.WAV and song.wav present, it returns a/SONG.WAV.
        if (FoldedName(candidate) == wanted && (best.empty() || candidate < best))
            best = candidate;
    }
    if (best.empty())
        return {};
    return slash == std::string::npos ? best : folder + best;
}

}
