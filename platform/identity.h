#pragma once
// Who the program is, as the services need to know it: the name of its folders, the profile
// section its first start fills in, and its help topics. A program registers its identity in its
// entry, before it calls any of those services; until then they have no folders and no topics,
// and fail as they do for a user without a home folder.

#include "platform/windef.h"

#include <span>

namespace platform {

// A null help file matches any file: how to use help does not depend on the file asked for.
struct HelpTopic {
    const char* helpFile;
    UINT command;
    DWORD context;
    const char* page;
};

struct ProgramIdentity {
    // The program's name as the desktop shows it: its sound streams and its file messages.
    const char* name;
    // The one folder name of the program: the profile $XDG_CONFIG_HOME/<folder>/<folder>.ini, the
    // temporary folder, the data folder $XDG_DATA_HOME/<folder>, and <prefix>/share/<folder>, with
    // the installed voices, sounds and help pages.
    const char* folder;
    // The first start writes the installed voices' folder under this key of this section.
    const char* profileSection;
    const char* voicesKey;
    const char* helpCaption;
    const char* helpContents;
    std::span<const HelpTopic> helpTopics;
};

// Keeps a copy of the identity; the texts and topics it points at must outlive every call.
void RegisterProgramIdentity(const ProgramIdentity& identity);
const ProgramIdentity& RegisteredProgramIdentity();

}
