/*
 * Holds the one identity the whole program shares; registering replaces it entirely and turns a
 * null in its six plain texts into an empty string.
 */
#include "platform/identity.h"

namespace platform {

namespace {

// Before a registration: no name, no folder, no section, no topics.
constinit ProgramIdentity registered = {"", "", "", "", "", "", {}};

const char* TextOrEmpty(const char* text) { return text ? text : ""; }

}

void RegisterProgramIdentity(const ProgramIdentity& identity)
{
    // Only the text pointers are copied, so the caller's strings must outlive the registration.
    registered = identity;
    for (const char** text : {&registered.name, &registered.folder, &registered.profileSection, &registered.voicesKey,
                              &registered.helpCaption, &registered.helpContents})
        *text = TextOrEmpty(*text);
}

const ProgramIdentity& RegisteredProgramIdentity() { return registered; }

}
