#pragma once
// Points the temporary folder and the profile at fresh folders of their own and records the
// messages shown, so no test touches the user's files or prints to the console.

#include "platform/user.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", runtime.path().c_str(), 1);
        // An arrow to start from, so that a routine that leaves its wait cursor shows.
        SetCursor(LoadCursor(0, IDC_ARROW));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::string ScratchFile() const { return runtime.file("parlox/~PLX0014.TMP"); }

    testing_support::TempDir runtime;
    testing_support::MessageLog log;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
