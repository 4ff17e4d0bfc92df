// The main of the test programs without widgets: gtest's own, after the registration of the
// program's identity that every program's entry makes, so that the profile, the temporary and data
// folders and the installed files are Parlox's as the tests expect them.
#include "base/identity.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    platform::RegisterProgramIdentity(parloxIdentity);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
