// A disk that fails under the program's reads: the register, the contractors and the car log
// read as a screen opens them. Each time the error screen names a disk error and nothing in the
// data folder changes.

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "support/fault_injection.h"
#include "support/harness.h"
#include "support/program_screens.h"

namespace tallybook::test {
namespace {

std::map<std::string, std::string> Files(const TestProgram& t) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = t.readFile(entry.path().filename().string());
    }
    return files;
}

// The reads the program makes for `keys` from the splash screen.
int ReadsFor(const std::string& keys) {
    TestProgram t;
    CopyDemo(t);
    const CallCounter reads(FaultCall::Read);
    t.keys(keys);
    t.run(StartUp);
    return reads.count();
}

// Each case's keys up to a step that reads a record file, and the step's keys: the first read of
// the step fails.
TEST(FaultsOfReading, AFailingReadIsADiskErrorAndChangesNothing) {
    const struct {
        const char* name;
        const char* before;
        const char* step;
    } cases[] = {
        {"a record viewed", " yAA", "B5<Enter>"},
        {"the contractor totals", " yDA", "A"},
        {"the car log", " y", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int readsBefore = ReadsFor(c.before);
        TestProgram t;
        CopyDemo(t);
        const auto before = Files(t);
        {
            FaultInjection failingDisk(Fault{FaultCall::Read, readsBefore + 1, EIO, 0});
            t.keys(std::string(c.before) + c.step);
            EXPECT_TRUE(t.run(StartUp));
            EXPECT_TRUE(failingDisk.fired());
        }
        EXPECT_NE(t.screen().find("DISK MEDIA ERROR   72  ON LINE"), std::string::npos) << t.screen();
        EXPECT_EQ(Files(t), before);
    }
}

}  // namespace
}  // namespace tallybook::test
