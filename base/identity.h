#pragma once
// Who Parlox is to the services below it. Each program's entry registers it before anything else
// (platform::RegisterProgramIdentity), and so do the tests' entries.

#include "platform/identity.h"

extern const platform::ProgramIdentity parloxIdentity;
