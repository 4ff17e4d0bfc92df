#include "tests/faults/fault_sweep.h"

#include "platform/testing/mmio_faults.h"
#include "platform/user.h"
#include "tests/faults/posix_faults.h"
#include "tests/support/message_log.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace faults {

using platform::MmioOperation;

namespace {

// One kind of call that can be made to fail: its name, how to arm its nth call, how many calls
// were made since the last reset, and the second line its report must give: the reason the
// system gives for such a failure, none for a service made to fail without one.
struct FaultPoint {
    const char* name;
    std::function<void(int)> arm;
    std::function<int()> count;
    const char* reason = nullptr;
};

FaultPoint Mmio(const char* name, MmioOperation operation, const char* reason = nullptr)
{
    return {name, [operation](int nth) { platform::FailMmioCall(operation, nth); },
            [operation] { return platform::MmioCallCount(operation); }, reason};
}

FaultPoint Posix(const char* name, posix_faults::Call call, const char* reason)
{
    return {name, [call](int nth) { posix_faults::FailCall(call, nth); },
            [call] { return posix_faults::CallCount(call); }, reason};
}

const FaultPoint faultPoints[] = {
    Mmio("open", MmioOperation::Open),
    Mmio("close", MmioOperation::Close),
    Mmio("read", MmioOperation::Read),
    Mmio("write", MmioOperation::Write),
    Mmio("seek", MmioOperation::Seek),
    Mmio("descend", MmioOperation::Descend),
    Mmio("ascend", MmioOperation::Ascend),
    Mmio("create chunk", MmioOperation::CreateChunk),
    Mmio("get info", MmioOperation::GetInfo),
    Mmio("set info", MmioOperation::SetInfo),
    Mmio("advance", MmioOperation::Advance),
    Mmio("disk read", MmioOperation::DiskRead, "Input/output error."),
    Mmio("disk write", MmioOperation::DiskWrite, "Disk full."),
    Mmio("disk seek", MmioOperation::DiskSeek, "Input/output error."),
    Posix("close(2)", posix_faults::Call::Close, "Input/output error."),
    Posix("fsync(2)", posix_faults::Call::Fsync, "Input/output error."),
    Posix("fchmod(2)", posix_faults::Call::Fchmod, "Input/output error."),
    Posix("rename(2)", posix_faults::Call::Rename, "Disk full."),
};

void ResetFaults()
{
    platform::ResetMmioFaults();
    posix_faults::Reset();
}

// The messages of the file-operation report: the text before the label (or before the path when
// there is none) and the text between the label and the path; the first line of every message
// ends in "!".
struct FileMessage {
    const char* opening;
    const char* afterLabel;
};
constexpr FileMessage fileMessages[] = {
    {"Can't open ", nullptr},
    {"Can't create ", " chunk in "},
    {"Can't write ", " chunk to "},
    {"Can't read ", " chunk in "},
    {"Can't ascend ", " chunk in "},
    {"Can't descend ", " chunk in "},
    {"Can't close ", nullptr},
    {"File format '", "' error in "},
    {"Can't advance read in ", nullptr},
    {"Can't advance write in ", nullptr},
    {"Unknown error of '", "' in "},
};

// The path the first line of a file-operation message names, or nothing for any other text.
std::optional<std::string> NamedPath(const std::string& text)
{
    if (text.empty() || text.back() != '!')
        return std::nullopt;
    for (const FileMessage& message : fileMessages) {
        std::string opening = message.opening;
        if (text.compare(0, opening.size(), opening) != 0)
            continue;
        std::size_t pathStart = opening.size();
        if (message.afterLabel) {
            std::size_t at = text.find(message.afterLabel, pathStart);
            if (at == std::string::npos)
                continue;
            pathStart = at + std::strlen(message.afterLabel);
        }
        return text.substr(pathStart, text.size() - 1 - pathStart);
    }
    return std::nullopt;
}

// A message's first line and the reason on the line after it ("" when there is none).
std::pair<std::string, std::string> SplitReason(const std::string& text)
{
    std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return {text, ""};
    return {text.substr(0, end), text.substr(end + 1)};
}

// A failure the system has a reason for gives that reason, and only that, unless the routine
// found the file itself wanting, for which the system has nothing to say.
std::string ExpectedReason(const FaultPoint& point, const std::string& operation)
{
    return point.reason && !operation.starts_with("File format '") ? point.reason : "";
}

// Every file under the folders of the files concerned, with its bytes.
std::map<std::string, std::string> Snapshot(const Routine& routine)
{
    std::set<std::filesystem::path> folders;
    for (const std::string& file : routine.keptFiles)
        folders.insert(std::filesystem::path(file).parent_path());
    for (const std::string& file : routine.mayChange)
        folders.insert(std::filesystem::path(file).parent_path());
    std::map<std::string, std::string> files;
    for (const auto& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = testing_support::ReadFileBytes(entry.path().string());
    return files;
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

void ExpectFailedSafely(const Routine& routine, const FaultPoint& point,
                        const std::map<std::string, std::string>& before, const std::set<std::string>& openBefore,
                        const std::vector<testing_support::ShownMessage>& shown)
{
    EXPECT_EQ(testing_support::OpenFiles(), openBefore) << "a file stayed open";
    EXPECT_EQ(GetCursor(), HCURSOR{77}) << "the cursor was not put back";
    std::map<std::string, std::string> after = Snapshot(routine);
    for (const auto& [path, bytes] : after) {
        if (Contains(routine.mayChange, path))
            continue;
        auto old = before.find(path);
        EXPECT_TRUE(old != before.end()) << "left behind: " << path;
        EXPECT_TRUE(old == before.end() || old->second == bytes) << "damaged: " << path;
    }
    for (const auto& [path, bytes] : before) {
        if (!Contains(routine.mayChange, path)) {
            EXPECT_TRUE(after.count(path)) << "lost: " << path;
        }
    }

    if (!routine.reports) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    if (routine.silentWhenOpenFails && point.name == std::string("open") && shown.empty())
        return;
    ASSERT_FALSE(shown.empty()) << "a failure without a message";
    ASSERT_LE(shown.size(), 2u);
    auto [operation, reason] = SplitReason(shown[0].text);
    std::optional<std::string> path = NamedPath(operation);
    ASSERT_TRUE(path.has_value()) << "not a file-operation message: " << shown[0].text;
    EXPECT_TRUE(Contains(routine.namedPaths, *path)) << "names " << *path;
    EXPECT_EQ(shown[0].style, MB_OK | MB_ICONHAND);
    EXPECT_EQ(reason, ExpectedReason(point, operation));
    if (shown.size() == 2) {
        auto [closing, closingReason] = SplitReason(shown[1].text);
        EXPECT_EQ(closing, "Can't close " + *path + "!");
        EXPECT_EQ(closingReason, ExpectedReason(point, closing));
    }
}

struct Outcome {
    int result;
    std::map<std::string, std::string> files;
};

// Runs the prepared routine, with the one call failing when a fault is given.
Outcome RunOnce(const Routine& routine, testing_support::MessageLog& log, const FaultPoint* point, int nth)
{
    log.clear();
    SetCursor(77);
    ResetFaults();
    if (point)
        point->arm(nth);
    int result = routine.run();
    ResetFaults();
    return {result, Snapshot(routine)};
}

}

void SweepFaults(const Routine& routine)
{
    testing_support::MessageLog log;
    platform::MmioFaultScope scope;

    // A clean run gives the files a success leaves; a second one counts the calls.
    routine.prepare();
    Outcome clean = RunOnce(routine, log, nullptr, 0);
    ASSERT_EQ(clean.result, 1) << routine.name << " fails without a fault";
    ASSERT_TRUE(log.messages().empty());
    routine.prepare();
    ResetFaults();
    routine.run();
    std::vector<int> calls;
    for (const FaultPoint& point : faultPoints)
        calls.push_back(point.count());
    ResetFaults();

    int failures = 0;
    for (std::size_t p = 0; p < std::size(faultPoints); ++p)
        for (int nth = 1; nth <= calls[p]; ++nth) {
            const FaultPoint& point = faultPoints[p];
            SCOPED_TRACE(routine.name + ", " + point.name + " #" + std::to_string(nth) + " of " +
                         std::to_string(calls[p]) + " failing");
            std::set<std::string> openBefore = testing_support::OpenFiles();
            routine.prepare();
            std::map<std::string, std::string> before = Snapshot(routine);
            Outcome outcome = RunOnce(routine, log, &point, nth);
            if (outcome.result == 1) {
                // A failure the routine could step round: then it must have done the whole job.
                EXPECT_TRUE(log.messages().empty());
                EXPECT_EQ(outcome.files, clean.files) << "a success that is not the clean result";
                continue;
            }
            ++failures;
            EXPECT_EQ(outcome.result, 0);
            ExpectFailedSafely(routine, point, before, openBefore, log.messages());
        }
    EXPECT_GT(failures, 0);

    // Nothing of the failures lingers: the next clean run succeeds as the first did.
    routine.prepare();
    EXPECT_EQ(RunOnce(routine, log, nullptr, 0).files, clean.files);
}

}
