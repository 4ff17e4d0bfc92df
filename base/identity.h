#pragma once
// Who Parlox is to the services below it. Each program's entry registers it before anything else
// (platform::RegisterProgramIdentity), and so do the tests' entries.

#include "platform/identity.h"

// The help file, and the contexts of the topics the main window's Help menu asks it for.
constexpr const char* PARLOX_HELP_FILE = "parlox.hlp";
constexpr DWORD HELP_INDEX_CONTEXT = 5;
constexpr DWORD HELP_COMMANDS_CONTEXT = 8;
constexpr DWORD HELP_OVERVIEW_CONTEXT = 13;

extern const platform::ProgramIdentity parloxIdentity;
