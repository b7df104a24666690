// Set-up's saves under failing calls: a company line, a bank added, a class added (CLASS, then
// the SCREEN laid out from it), a new business (all four files) and a contractor added (a record
// of CONTRACT) meet a failing open, a disk that fills part-way through the text or the record, a
// failing sync and a failing rename, one call at a time.
// Each time the error screen reports it and set-up starts again at its title screen; every file
// is wholly as before or wholly as the completed save left it, no NAME.tmp is left, the program
// can start from the files of a business that was whole before, and the next set-up finds the
// class menu laid out from the classes in CLASS.

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "setup/class_menu_layout.h"
#include "setup/setup_fixture.h"
#include "shell/config_files.h"
#include "support/fault_injection.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

void DemoBusiness(TestProgram& t) {
    for (const char* name : {"CLASS", "SCREEN", "company", "BANK", "CONTRACT"}) t.writeFile(name, ReadDemoFile(name));
}

void NoBusiness(TestProgram&) {}

struct SaveFlow {
    const char* name;
    void (*prepare)(TestProgram&);
    const char* keys;  // from the title screen to the key that saves
    bool wholeBefore;  // whether the business was whole before the save
    bool recordFile;   // the save writes a record file (CONTRACT), not a text file
};

const SaveFlow kSaves[] = {
    {"company line", DemoBusiness, "xA5<Enter>Fifth line<Enter>", true, false},
    {"bank added", DemoBusiness, "xB3<Enter>Citizens Savings<Enter>", true, false},
    {"class added", DemoBusiness, "xC15<Enter>Fuel and oil<Enter>1<Enter>", true, false},
    {"class removed", DemoBusiness, "xC-1<Enter>y", true, false},
    {"new business", NoBusiness, "xy", false, false},
    {"contractor added", DemoBusiness, "xD5<Enter>Hillside Irrigation<Enter>9 Pump Road<Enter>Kent, OH 44240<Enter>"
                                       "34-5678901<Enter>", true, true},
};

void PrintTo(const SaveFlow& flow, std::ostream* out) { *out << flow.name; }

struct CallFault {
    const char* name;
    FaultCall call;
    int error;
    long bytesFirst;
    bool textFiles;    // a fault for the saves of text files
    bool recordFiles;  // a fault for the saves of records
};

const CallFault kFaults[] = {
    {"open for writing refused", FaultCall::Open, EACCES, 0, true, true},
    {"disk full part-way through the text", FaultCall::Write, ENOSPC, 9, true, false},
    {"disk full part-way through the record", FaultCall::Pwrite, ENOSPC, 40, false, true},
    {"sync error", FaultCall::Fdatasync, EIO, 0, true, true},
    {"rename error", FaultCall::Rename, EIO, 0, true, false},
};

std::map<std::string, std::string> FilesOf(const TestProgram& t) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(t.dir.path)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = t.readFile(entry.path().filename().string());
    }
    return files;
}

// Runs the flow without a fault; the number of calls of `call` it made.
int CountCalls(TestProgram& t, const SaveFlow& flow, FaultCall call) {
    flow.prepare(t);
    t.keys(flow.keys);
    CallCounter counter(call);
    t.run(SetUp);
    return counter.count();
}

// Runs the flow with the fault; the keys still to come are dropped as it strikes and one key is
// typed for the error screen, so the run ends at the title screen set-up starts again with.
bool RunUnderFault(TestProgram& t, const SaveFlow& flow, const Fault& fault) {
    flow.prepare(t);
    t.keys(flow.keys);
    FaultInjection injection(fault, [&] {
        t.terminal.script.clear();
        t.keys(" ");
    });
    t.run(SetUp);
    return injection.fired();
}

// The class menu laid out from the classes in CLASS, as SCREEN holds it.
std::string LaidOutMenu(TestProgram& t) {
    const std::optional<ClassMenuLines> lines = LayOutClassMenu(ReadClassFile(t.p.platform.drives));
    return lines ? ClassMenuFileText(*lines) : std::string();
}

void CheckSaveUnderFault(const SaveFlow& flow, const CallFault& kind) {
    TestProgram clean;
    const int calls = CountCalls(clean, flow, kind.call);
    ASSERT_GT(calls, 0) << flow.name << " makes no " << FaultCallName(kind.call) << " call";
    const auto completed = FilesOf(clean);
    for (int nth = 1; nth <= calls; ++nth) {
        SCOPED_TRACE(std::string(flow.name) + ", " + kind.name + ", call " + std::to_string(nth) + " of " +
                     std::to_string(calls));
        TestProgram untouched;
        flow.prepare(untouched);
        const auto before = FilesOf(untouched);
        TestProgram t;
        EXPECT_TRUE(RunUnderFault(t, flow, Fault{kind.call, nth, kind.error, kind.bytesFirst}));
        EXPECT_EQ(t.row(1), Padded("                  TALLYBOOK-PRO  SET-UP PROGRAM"));
        for (const auto& [name, bytes] : FilesOf(t)) {
            EXPECT_FALSE(name.ends_with(".tmp")) << name << " is left behind";
            const bool old = before.count(name) && before.at(name) == bytes;
            const bool done = completed.count(name) && completed.at(name) == bytes;
            EXPECT_TRUE(old || done) << name << " is neither as before nor as saved";
        }
        if (!flow.wholeBefore) continue;
        // The program starts from what is left.
        for (void (*load)(Program&) : {LoadClassMenuText, LoadBankTable, LoadClassTable, LoadCompanyInfo}) {
            EXPECT_EQ(FailureCode([&] { load(t.p); }), 0);
        }
        // Set-up opened again finishes a class menu the failure left behind its classes.
        EXPECT_TRUE(RunSetUp(t, "x"));
        EXPECT_EQ(t.readFile("SCREEN"), LaidOutMenu(t));
    }
}

class SetUpSaveUnderFault : public ::testing::TestWithParam<SaveFlow> {};

TEST_P(SetUpSaveUnderFault, ReportsRestartsAndLeavesEveryFileWholeOldOrNew) {
    for (const CallFault& kind : kFaults) {
        if (GetParam().recordFile ? kind.recordFiles : kind.textFiles) CheckSaveUnderFault(GetParam(), kind);
    }
}

std::string SaveName(const ::testing::TestParamInfo<SaveFlow>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, SetUpSaveUnderFault, ::testing::ValuesIn(kSaves), SaveName);

// The class menu lags behind its classes only when the save of SCREEN failed after CLASS was
// saved; the program still starts (it reads each file on its own), and set-up lays the menu out
// anew when it next opens the business, since SCREEN is then the layout of CLASS.bak.
TEST(SetUpSaveUnderFault, AMenuLeftBehindItsClassesIsLaidOutAnewAtTheNextOpening) {
    TestProgram t;
    // The renames: CLASS.bak, CLASS, SCREEN.bak, SCREEN. The fourth fails.
    ASSERT_TRUE(RunUnderFault(t, kSaves[2], Fault{FaultCall::Rename, 4, EIO, 0}));
    EXPECT_NE(t.readFile("CLASS").find("\"Fuel and oil\",1,0"), std::string::npos);
    EXPECT_EQ(t.readFile("SCREEN"), ReadDemoFile("SCREEN"));
    EXPECT_TRUE(RunSetUp(t, "x"));
    EXPECT_EQ(t.readFile("SCREEN"), LaidOutMenu(t));
    EXPECT_NE(t.readFile("SCREEN").find("15 Fuel and oil"), std::string::npos);
    EXPECT_EQ(t.readFile("SCREEN.bak"), ReadDemoFile("SCREEN"));
}

}  // namespace
}  // namespace tallybook::test
