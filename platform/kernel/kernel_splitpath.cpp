/*
 * Splits a path at its last slash and at the last dot of the name after it, so "/a/b.tar.gz" gives
 * "/a/", "b.tar" and ".gz", with the drive left empty.
 */
#include "platform/splitpath.h"

#include <string_view>

namespace {

// A null part is one the caller does not want; longer text is cut to leave room for the
// terminator.
void CopyPart(LPSTR part, std::string_view text)
{
    if (!part)
        return;
    std::size_t length = text.size() < SPLIT_PART_SIZE ? text.size() : SPLIT_PART_SIZE - 1;
    text.copy(part, length);
    part[length] = '\0';
}

}

void SplitPath(LPCSTR path, LPSTR drive, LPSTR folder, LPSTR baseName, LPSTR extension)
{
    std::string_view text = path ? path : "";
    std::size_t nameStart = text.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::string_view name = text.substr(nameStart);
    // Searching the name alone keeps a dot in a folder from counting.
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        dot = name.size();

    CopyPart(drive, "");
    CopyPart(folder, text.substr(0, nameStart));
    CopyPart(baseName, name.substr(0, dot));
    CopyPart(extension, name.substr(dot));
}
