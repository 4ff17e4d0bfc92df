#include "base/identity.h"

#include "base/settings.h"
#include "platform/help.h"

namespace {

// The main window asks for these contexts of parlox.hlp; how to use help is asked of any file.
constexpr platform::HelpTopic helpTopics[] = {
    {"parlox.hlp", HELP_CONTEXT, 5, "index.html"},
    {"parlox.hlp", HELP_CONTEXT, 8, "commands.html"},
    {"parlox.hlp", HELP_CONTEXT, 13, "overview.html"},
    {nullptr, HELP_HELPONHELP, 0, "usinghelp.html"},
};

}

const platform::ProgramIdentity parloxIdentity = {
    "Parlox", "parlox", SETTINGS_SECTION, PHONEME_DIR_KEY, "Parlox Help", "index.html", helpTopics,
};
