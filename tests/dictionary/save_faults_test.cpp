/*
 * Makes one file call at a time fail while a two-entry dictionary is saved over a three-entry one,
 * and checks that the save returns 0, shows a message and leaves the old file byte for byte. The
 * table of steps drives one sweep, and a separate test compares its number of rows per operation
 * with the calls a good save makes. Disk writes and seeks are not listed but counted in a trial
 * save. Each round resets the faults before arming one and again before checking, because the
 * checks load the file themselves.
 */
#include "platform/testing/mmio_faults.h"
#include "platform/user.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/open_files.h"

#include <filesystem>

using namespace dictionary_testing;
using platform::MmioOperation;
using testing_support::ReadFileBytes;

namespace {

// The nth call is counted from 1 within its own operation, not over the whole save: CreateChunk 3
// is the first entry's chunk, after those for RIFF and INFO. The %s in the message is filled in by
// WithPath.
struct StepFailure {
    MmioOperation operation;
    int nth;
    const char* message;
};

// Every call a save of the two-entry example makes, in order, with the message its failure shows.
const StepFailure saveSteps[] = {
    {MmioOperation::Open, 1, "Can't open %s!"},
    {MmioOperation::CreateChunk, 1, "Can't create RIFF chunk in %s!"},
    {MmioOperation::CreateChunk, 2, "Can't create INFO chunk in %s!"},
    {MmioOperation::Write, 1, "Can't write INFO chunk to %s!"},
    {MmioOperation::Ascend, 1, "Can't ascend INFO chunk in %s!"},
    {MmioOperation::CreateChunk, 3, "Can't create W0 chunk in %s!"},
    {MmioOperation::Write, 2, "Can't write W0 chunk to %s!"},
    {MmioOperation::Ascend, 2, "Can't ascend W0 chunk in %s!"},
    {MmioOperation::CreateChunk, 4, "Can't create W1 chunk in %s!"},
    {MmioOperation::Write, 3, "Can't write W1 chunk to %s!"},
    {MmioOperation::Ascend, 3, "Can't ascend W1 chunk in %s!"},
    {MmioOperation::Ascend, 4, "Can't ascend RIFF chunk in %s!"},
    {MmioOperation::Close, 1, "Can't close %s!"},
};

class SaveFaultTest : public DictionaryTest {
protected:
    void SetUp() override
    {
        // Differs from the new dictionary in both words and count, so a file replaced even in part
        // would show.
        ASSERT_EQ(Save(Path(), {"OLD ONE", "OLD TWO", "OLD THREE"}), 1);
        oldBytes = ReadFileBytes(Path());
        log.clear();
    }

    // The old dictionary is still there, whole and alone in its folder, and nothing is open.
    void ExpectOldDictionaryKept(const std::set<std::string>& openBefore)
    {
        EXPECT_EQ(ReadFileBytes(Path()), oldBytes);
        // Entries come back sorted, which puts THREE before TWO although it was saved last.
        EXPECT_EQ(Load(Path()), (std::vector<std::string>{"OLD ONE", "OLD THREE", "OLD TWO"}));
        // Exactly one directory entry may remain; an unfinished output left beside the dictionary
        // would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
        EXPECT_EQ(testing_support::OpenFiles(), openBefore);
    }

    std::string oldBytes;
    platform::MmioFaultScope faults;
};

TEST_F(SaveFaultTest, TheStepsAreTheOnesListed)
{
    // The save in SetUp has already made calls, which must not be counted here.
    platform::ResetMmioFaults();
    ASSERT_EQ(Save(Path(), {"GIF JIF", "TOMATO TOMAHTO"}), 1);
    for (MmioOperation operation : {MmioOperation::Open, MmioOperation::CreateChunk, MmioOperation::Write,
                                    MmioOperation::Ascend, MmioOperation::Close}) {
        int listed = 0;
        // Each matching row adds 1, so CreateChunk comes to 4: RIFF, INFO, W0 and W1.
        for (const StepFailure& step : saveSteps)
            listed += step.operation == operation;
        EXPECT_EQ(platform::MmioCallCount(operation), listed) << static_cast<int>(operation);
    }
}

TEST_F(SaveFaultTest, AFailureAtAnyStepKeepsTheOldDictionary)
{
    for (const StepFailure& step : saveSteps) {
        SCOPED_TRACE(step.message);
        log.clear();
        auto openBefore = testing_support::OpenFiles();
        HCURSOR before = GetCursor();
        platform::ResetMmioFaults();
        platform::FailMmioCall(step.operation, step.nth);

        EXPECT_EQ(Save(Path(), {"GIF JIF", "TOMATO TOMAHTO"}), 0);
        platform::ResetMmioFaults();
        ASSERT_FALSE(log.messages().empty());
        // Only the first message is compared, which leaves room for a further one shown while the
        // failed save is wound up.
        EXPECT_EQ(log.messages()[0].text, WithPath(step.message, Path()));
        EXPECT_EQ(log.messages()[0].style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(GetCursor(), before);
        // Also what lets the next round start without saving the old dictionary again.
        ExpectOldDictionaryKept(openBefore);
    }
}

// Disk errors under the file services: whatever the message, the old dictionary stands.
TEST_F(SaveFaultTest, ADiskErrorAtAnyPointKeepsTheOldDictionary)
{
    for (MmioOperation operation : {MmioOperation::DiskWrite, MmioOperation::DiskSeek}) {
        platform::ResetMmioFaults();
        // Saved under another name so that counting the calls does not replace the old dictionary.
        ASSERT_EQ(Save(Path("probe.dic"), {"GIF JIF", "TOMATO TOMAHTO"}), 1);
        int calls = platform::MmioCallCount(operation);
        EXPECT_GT(calls, 0);
        // Has to go before the sweep, since ExpectOldDictionaryKept allows a single file in the
        // folder.
        std::filesystem::remove(Path("probe.dic"));
        for (int nth = 1; nth <= calls; ++nth) {
            // Packs both numbers into one: the last three digits are the call, those before them
            // the operation, as long as there are fewer than 1000 calls.
            SCOPED_TRACE(static_cast<int>(operation) * 1000 + nth);
            log.clear();
            auto openBefore = testing_support::OpenFiles();
            platform::ResetMmioFaults();
            platform::FailMmioCall(operation, nth);
            EXPECT_EQ(Save(Path(), {"GIF JIF", "TOMATO TOMAHTO"}), 0);
            platform::ResetMmioFaults();
            EXPECT_FALSE(log.messages().empty());
            ExpectOldDictionaryKept(openBefore);
        }
    }
}

}
