#pragma once
// A tree configured with PARLOX_BUILD_VOICES=OFF borrows the voice sets of a plain build beside
// it and has none without one: the tests that speak then say they were skipped, and why.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline bool HasVoices(const std::string& folder) { return std::filesystem::exists(folder + "/m_SP.wav"); }

}

#define SKIP_WITHOUT_VOICES(folder)                                                                                    \
    if (!testing_support::HasVoices(folder))                                                                           \
    GTEST_SKIP() << "no voice sets in " << (folder)                                                                    \
                 << ": this tree was configured with PARLOX_BUILD_VOICES=OFF and has no plain build's to use"
