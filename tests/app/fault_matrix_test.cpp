// Failing disks and printers, whole flows from the splash screen: every store of the program
// (a new register entry, a correction, a cleared mark in the register and in the payroll, the
// contractor totals, a car-log entry) meets a full disk, a write that lands only partly, a failing
// write and a failing sync; every printout (a check, a scan listing, the 1099 forms, the
// reconciliation report) meets a printer that stops in the middle. Each time the error screen
// names the failure and the step, the next key starts the program again at the splash screen,
// and every file holds, record by record, either its bytes from before or those of the completed
// write: never a torn record, never a changed neighbour.

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "books/data_folder.h"
#include "books/record_tables.h"
#include "platform/change_log.h"
#include "platform/safekeeping.h"
#include "screens/backup_notice.h"
#include "reconcile/reconcile_fixture.h"
#include "support/fault_injection.h"
#include "support/harness.h"
#include "support/program_screens.h"

namespace tallybook::test {
namespace {

// ---- Data directories -----------------------------------------------------------------------

// The demo business with every contractor's year total set to 0, so that working out the totals
// writes new bytes into each record.
void DemoWithZeroTotals(TestProgram& t) {
    CopyDemo(t);
    std::string contract = t.readFile("CONTRACT");
    for (std::size_t at = 0; at + 118 <= contract.size(); at += 118) contract.replace(at + 110, 8, std::string(8, '\0'));
    t.writeFile("CONTRACT", contract);
}

// The demo business with a small January register of bank 1 (checks 101, 102 and 103 not cleared)
// and three payroll checks, for the reconciliation.
void SmallReconciliation(TestProgram& t) {
    CopyDemo(t);
    t.writeFile("TRANSACT", RegisterBytes({
                                MakeTransaction(1, 2, "Opening deposit", "", 1250, 1, 1, 0, 1250, 0),
                                MakeTransaction(1, 10, "Seed order", "Green Supply", 100, 2, 1, 101, 1150, 0),
                                MakeTransaction(1, 20, "Fuel", "Valley Oil", 50, 2, 1, 102, 1100, 0),
                                MakeTransaction(1, 25, "Mower repair", "Ace Small Engine", 100, 2, 1, 103, 1000, 0),
                                MakeTransaction(2, 3, "Lawn service", "", 300, 1, 1, 0, 1300, 0),
                            }));
    t.writeFile("Payck", PayrollRecord(1, 15, 501, 50, 1) + PayrollRecord(1, 31, 502, 75, 2) +
                             PayrollRecord(2, 15, 503, 40, 3));
}

// Every file of the data directory but the printer's spool file, by name.
std::map<std::string, std::string> Files(const TestProgram& t) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "PRINTER.TXT") files[name] = t.readFile(name);
    }
    return files;
}

int RecordLengthOf(const std::string& name) {
    if (name == "TRANSACT") return 80;
    if (name == "CONTRACT") return 118;
    if (name == "CARLOG") return 64;
    if (name == "Payck") return 90;
    return 0;  // a text file: whole or nothing
}

// Whether every file is, record by record, as before or as the run without a failure left it.
::testing::AssertionResult WholeOrUnchanged(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& completed,
                                            const std::map<std::string, std::string>& after) {
    for (const auto& [name, bytes] : after) {
        const std::string old = before.count(name) ? before.at(name) : std::string();
        const std::string done = completed.count(name) ? completed.at(name) : std::string();
        if (bytes == old || bytes == done) continue;
        const std::size_t length = static_cast<std::size_t>(RecordLengthOf(name));
        if (length == 0) return ::testing::AssertionFailure() << name << " changed";
        if (bytes.size() != old.size() && bytes.size() != done.size()) {
            return ::testing::AssertionFailure() << name << " is " << bytes.size() << " bytes, neither "
                                                 << old.size() << " nor " << done.size();
        }
        for (std::size_t at = 0; at < bytes.size(); at += length) {
            const std::string piece = bytes.substr(at, length);
            if (piece != old.substr(std::min(at, old.size()), length) &&
                piece != done.substr(std::min(at, done.size()), length)) {
                return ::testing::AssertionFailure() << name << " record " << at / length + 1 << " is torn";
            }
        }
    }
    for (const auto& [name, bytes] : before) {
        if (!after.count(name)) return ::testing::AssertionFailure() << name << " is gone";
    }
    return ::testing::AssertionSuccess();
}

// ---- The flows and the faults -----------------------------------------------------------------

struct Flow {
    const char* name;
    void (*prepare)(TestProgram&);
    // From the splash screen to the key that makes the write (or the printout), inclusive.
    const char* keys;
    // The steps the error screen may name, separated by blanks. A store names its own step; a
    // printout the step that was printing when the printer stopped, or the hand-on of the
    // printout when the main menu closes it.
    const char* locations;
};

struct FaultKind {
    const char* name;
    FaultCall call;
    int error;
    long bytesFirst;
    const char* report;  // the error screen's line up to the step
};

std::string TestName(const char* text) {
    std::string name;
    for (const char* c = text; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Whether `line` is the report's line for the kind of failure at one of the flow's steps.
bool IsReport(const std::string& line, const FaultKind& kind, const Flow& flow) {
    std::string steps = std::string(flow.locations) + " ";
    for (std::size_t at = 0, blank; (blank = steps.find(' ', at)) != std::string::npos; at = blank + 1) {
        if (line == Padded(std::string(kind.report) + steps.substr(at, blank - at) + " ")) return true;
    }
    return false;
}

struct Outcome {
    std::map<std::string, std::string> before;
    // The files as the last write that reached the disk whole left them, before the failure.
    std::map<std::string, std::string> lastWhole;
    std::map<std::string, std::string> after;
    std::vector<std::string> screens;  // the screen at each key wait
    bool fired = false;
    int calls = 0;
};

// Runs the flow from the splash screen. With a fault, the keys still to come are dropped as the
// fault strikes and one key is typed for the error screen, so the run ends at the splash screen
// the restart brings. Without one, the calls of `counted` are counted.
Outcome RunFlow(const Flow& flow, const Fault* fault, FaultCall counted) {
    TestProgram t;
    flow.prepare(t);
    Outcome o;
    o.before = Files(t);
    t.keys(std::string(" y") + flow.keys);
    t.terminal.recordScreens = true;
    if (fault != nullptr) {
        o.lastWhole = o.before;
        bool failed = false;
        FaultInjection injection(
            *fault,
            [&] {
                failed = true;
                t.terminal.script.clear();
                t.keys(" ");
            },
            [&] {
                if (!failed) o.lastWhole = Files(t);
            });
        t.run(StartUp);
        o.fired = injection.fired();
    } else {
        CallCounter counter(counted);
        t.run(StartUp);
        o.calls = counter.count();
    }
    o.after = Files(t);
    o.screens = t.terminal.screens;
    return o;
}

// Fails each call of the fault's kind that the flow makes, one run per call, and checks the
// report, the restart and the files.
void CheckFlowUnderFault(const Flow& flow, const FaultKind& kind) {
    const Outcome clean = RunFlow(flow, nullptr, kind.call);
    for (const std::string& screen : clean.screens) ASSERT_EQ(screen.find(" ON LINE "), std::string::npos) << screen;
    if (kind.call == FaultCall::Fallocate && clean.calls == 0) return;  // the flow only rewrites records
    ASSERT_GT(clean.calls, 0) << flow.name << " makes no " << FaultCallName(kind.call) << " call";
    for (int nth = 1; nth <= clean.calls; ++nth) {
        SCOPED_TRACE(std::string(flow.name) + ", " + kind.name + ", call " + std::to_string(nth) + " of " +
                     std::to_string(clean.calls));
        const Fault fault{kind.call, nth, kind.error, kind.bytesFirst};
        const Outcome o = RunFlow(flow, &fault, kind.call);
        EXPECT_TRUE(o.fired);
        ASSERT_GE(o.screens.size(), 2u);
        // The report, and after its key the splash screen.
        const std::string& report = o.screens[o.screens.size() - 2];
        std::string line;
        for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
            if (report.find(" ON LINE ", at) < end) line = Padded(report.substr(at, end - at));
        }
        EXPECT_TRUE(IsReport(line, kind, flow)) << report;
        EXPECT_EQ(o.screens.back(), SplashScreen());
        // The failed write is undone entirely and the writes before it stand whole.
        EXPECT_TRUE(o.after == o.lastWhole);
        EXPECT_TRUE(WholeOrUnchanged(o.before, clean.after, o.after));
    }
}

// Each store of the program, ending with the key that stores.
const Flow kStores[] = {
    {"new register entry", CopyDemo, "AAAFault test<Enter><Enter>5<Enter><Enter><Enter><Enter>0<Enter>", "320"},
    {"correction of a description", CopyDemo, "AAB12<Enter>C1<Enter>X<Enter>", "340"},
    {"cleared mark corrected in the register", CopyDemo, "AAB12<Enter>C8<Enter>n", "340"},
    {"cleared mark of the reconciliation in the register", SmallReconciliation,
     "BA1<Enter>31<Enter>1200<Enter>1<Enter> nny", "720"},
    {"cleared mark of the reconciliation in the payroll", SmallReconciliation,
     "BA1<Enter>31<Enter>1200<Enter>1<Enter> nnnyy", "770"},
    {"contractor totals", DemoWithZeroTotals, "DAAA", "540"},
    {"car-log entry", CopyDemo, "CAKent<Enter>9<Enter>", "620"},
};

const FaultKind kDiskFaults[] = {
    {"disk full part-way through the record", FaultCall::Pwrite, ENOSPC, 37, "DISK FULL   61  ON LINE  "},
    {"disk full before the record", FaultCall::Pwrite, ENOSPC, 0, "DISK FULL   61  ON LINE  "},
    {"no room to reserve for the record", FaultCall::Fallocate, ENOSPC, 0, "DISK FULL   61  ON LINE  "},
    {"write error", FaultCall::Pwrite, EIO, 0, "DISK MEDIA ERROR   72  ON LINE  "},
    {"write error after part of the record", FaultCall::Pwrite, EIO, 11, "DISK MEDIA ERROR   72  ON LINE  "},
    {"sync error", FaultCall::Fdatasync, EIO, 0, "DISK MEDIA ERROR   72  ON LINE  "},
};

class StoreUnderDiskFault : public ::testing::TestWithParam<Flow> {};

TEST_P(StoreUnderDiskFault, ReportsRestartsAndKeepsEveryRecordWhole) {
    for (const FaultKind& kind : kDiskFaults) CheckFlowUnderFault(GetParam(), kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreUnderDiskFault, ::testing::ValuesIn(kStores),
                         [](const auto& testCase) { return TestName(testCase.param.name); });

// The same stores with the backup and the change log on. A store's lines reach the log, marked
// intended, before its record, and are settled once it is stored: whichever write or sync fails,
// once the restart has settled the log, every record that changed has its lines settled, every
// settled line is true of its record, and no line is left intended. The error screen says, in a
// line of its own, when the record of the failed step is stored all the same (its lines could not
// be settled), and only then: a new register entry is in the register exactly when it says so.
const FaultKind kLoggedStoreFaults[] = {
    {"disk full at the log", FaultCall::Write, ENOSPC, 0, "DISK FULL   61  ON LINE  "},
    {"disk full part-way through the log's lines", FaultCall::Write, ENOSPC, 40, "DISK FULL   61  ON LINE  "},
    {"disk full at a record or a settling mark", FaultCall::Pwrite, ENOSPC, 0, "DISK FULL   61  ON LINE  "},
    {"write error at a record or a settling mark", FaultCall::Pwrite, EIO, 0, "DISK MEDIA ERROR   72  ON LINE  "},
    {"sync error", FaultCall::Fdatasync, EIO, 0, "DISK MEDIA ERROR   72  ON LINE  "},
};

// The record n of a file of the folder, "" when the file is shorter.
std::string RecordOf(const std::map<std::string, std::string>& files, const std::string& name, std::int64_t n) {
    const std::size_t length = static_cast<std::size_t>(RecordLengthOf(name));
    if (!files.count(name) || length == 0) return "";
    const std::string& bytes = files.at(name);
    const std::size_t at = static_cast<std::size_t>(n - 1) * length;
    return at + length <= bytes.size() ? bytes.substr(at, length) : "";
}

// Whether the settled log and the files agree: see above.
::testing::AssertionResult LogAgreesWithFiles(const std::map<std::string, std::string>& before,
                                              const std::map<std::string, std::string>& after) {
    const std::string log = after.count("CHANGES.LOG") ? after.at("CHANGES.LOG") : "";
    std::set<std::string> logged;  // "TRANSACT 262" of each record with settled lines
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = log.substr(at, end - at);
        if (StateOfLine(line) == LineState::Intended) return ::testing::AssertionFailure() << "unsettled: " << line;
        LineColumns c;
        if (!SplitLine(line, c)) return ::testing::AssertionFailure() << "not a line: " << line;
        const std::string name(c.file);
        std::span<const RecordField> fields;
        for (const RecordTable& table : kRecordTables) {
            if (table.fileName == name) fields = table.fields;
        }
        const std::string record = RecordOf(after, name, std::stoll(std::string(c.record)));
        std::string value;
        const bool holds = !record.empty() &&
                           LoggedValue(RecordBytesView(reinterpret_cast<const unsigned char*>(record.data()), record.size()),
                                       fields, c.field, value) &&
                           value == c.newValue;
        if (StateOfLine(line) == LineState::Settled) {
            if (!holds) return ::testing::AssertionFailure() << "settled but not in the file: " << line;
            logged.insert(name + " " + std::string(c.record));
        }
    }
    for (const auto& [name, bytes] : after) {
        const std::int64_t length = RecordLengthOf(name);
        if (length == 0) continue;
        for (std::int64_t n = 1; n * length <= static_cast<std::int64_t>(bytes.size()); ++n) {
            if (RecordOf(after, name, n) != RecordOf(before, name, n) && !logged.count(name + " " + std::to_string(n))) {
                return ::testing::AssertionFailure() << name << " record " << n << " changed without a settled line";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class LoggedStoreUnderDiskFault : public ::testing::TestWithParam<Flow> {};

TEST_P(LoggedStoreUnderDiskFault, LeavesTheLogTrueAndSaysWhenTheEntryIsStored) {
    const Flow& flow = GetParam();
    const auto run = [&](const Fault* fault, FaultCall counted, int& calls, bool& fired) {
        TestProgram t;
        flow.prepare(t);
        Outcome o;
        o.before = Files(t);
        StartSafekeeping(t.p.platform.safekeeping, t.p.platform.drives, DataFilesToBackUp(t.p.platform.drives), 0);
        t.keys(std::string(" y") + flow.keys);
        t.terminal.recordScreens = true;
        if (fault != nullptr) {
            FaultInjection injection(*fault, [&] {
                t.terminal.script.clear();
                t.keys(" ");
            });
            t.run(StartUp);
            fired = injection.fired();
        } else {
            CallCounter counter(counted);
            t.run(StartUp);
            calls = counter.count();
        }
        o.after = Files(t);
        o.screens = t.terminal.screens;
        return o;
    };
    for (const FaultKind& kind : kLoggedStoreFaults) {
        int calls = 0;
        bool fired = false;
        run(nullptr, kind.call, calls, fired);
        ASSERT_GT(calls, 0) << flow.name << " makes no " << FaultCallName(kind.call) << " call";
        for (int nth = 1; nth <= calls; ++nth) {
            SCOPED_TRACE(std::string(flow.name) + ", " + kind.name + ", call " + std::to_string(nth) + " of " +
                         std::to_string(calls));
            const Fault fault{kind.call, nth, kind.error, kind.bytesFirst};
            int ignored = 0;
            const Outcome o = run(&fault, kind.call, ignored, fired);
            EXPECT_TRUE(fired);
            ASSERT_GE(o.screens.size(), 2u);
            const std::string& report = o.screens[o.screens.size() - 2];
            EXPECT_NE(report.find(" ON LINE "), std::string::npos) << report;
            EXPECT_EQ(o.screens.back(), SplashScreen());
            EXPECT_TRUE(LogAgreesWithFiles(o.before, o.after));
            const std::string storedLine = "\n THE ENTRY IS STORED: RECORD ";
            const std::size_t notice = report.find(storedLine);
            if (notice != std::string::npos) {
                // The record it names is in its file as its settled lines say.
                std::istringstream named(report.substr(notice + storedLine.size()));
                std::int64_t n = 0;
                std::string of, file;
                named >> n >> of >> file;
                EXPECT_NE(RecordOf(o.after, file, n), RecordOf(o.before, file, n)) << report;
            }
            if (std::string(flow.name) == "new register entry") {
                const bool stored = o.after.at("TRANSACT").size() > o.before.at("TRANSACT").size();
                EXPECT_EQ(notice != std::string::npos, stored) << report;
            }
        }
    }
}

const Flow kLoggedStores[] = {kStores[0], kStores[1], kStores[5], kStores[6]};

INSTANTIATE_TEST_SUITE_P(Faults, LoggedStoreUnderDiskFault, ::testing::ValuesIn(kLoggedStores),
                         [](const auto& testCase) { return TestName(testCase.param.name); });

// Each printout, ending with the key after which it is handed to the printer.
const Flow kPrintouts[] = {
    {"check", CopyDemo, "AAB12<Enter>Eyn<Enter><Enter>", "410"},
    {"scan listing", CopyDemo, "AAC1<Enter>n0B", "370"},
    {"1099 forms", CopyDemo, "DB-1<Enter>", "560"},
    {"reconciliation report", SmallReconciliation, "BA1<Enter>31<Enter>1200<Enter>1<Enter> nnyyny", "730 790"},
};

const FaultKind kPrinterFaults[] = {
    {"printer stops in the middle", FaultCall::Write, EIO, 200, "DEVICE I/O ERROR   57  ON LINE  "},
    {"spool file's disk fills up", FaultCall::Write, ENOSPC, 100, "DISK FULL   61  ON LINE  "},
};

class PrintoutUnderPrinterFault : public ::testing::TestWithParam<Flow> {};

TEST_P(PrintoutUnderPrinterFault, ReportsRestartsAndKeepsTheFiles) {
    for (const FaultKind& kind : kPrinterFaults) CheckFlowUnderFault(GetParam(), kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintoutUnderPrinterFault, ::testing::ValuesIn(kPrintouts),
                         [](const auto& testCase) { return TestName(testCase.param.name); });

// ---- The data directory and the drives ------------------------------------------------------------

// A data directory the program may read but not write (read-only media, a folder shared
// read-only) opens read-only: the main menu says so on row 24, the register is viewed and scanned
// and the contractor totals are shown (not stored, stale as they are here) as usual, and a store
// is refused as on a write-protected disk, before any backup or log line. The error screen
// restarts the program, which opens read-only again. Nothing in the folder changes.
TEST(FaultsOfTheDataDirectory, AReadOnlyDirectoryOpensForReadingAndRefusesEveryStore) {
    const int errors[] = {EROFS, EACCES};
    const std::string store = "AAA" "Entry<Enter><Enter>12<Enter><Enter><Enter><Enter>0<Enter>";
    const struct {
        const char* name;
        std::string keys;  // after the splash screen and the date question
        int row;
        std::string shows;
    } steps[] = {
        {"the main menu", "", 24, std::string(kReadOnlyNoticeNoPrinter)},
        {"the transactions menu", "AA", 1, "Maximum Record Number 261"},
        {"a record viewed", "AAB261<Enter>", 1, "Record Number 261"},
        {"the scan", "AAC259<Enter>n0A", 0, "Dec"},
        {"the contractor totals", "DAAA", 0, "Press any key to continue"},
        {"a new entry stored", store, 0, "DISK WRITE PROTECTED   70  ON LINE"},
        {"the restart after it", store + "  y", 24, std::string(kReadOnlyNoticeNoPrinter)},
        {"a record corrected", "AAB261<Enter>C1<Enter>Fuel<Enter>", 0, "DISK WRITE PROTECTED   70  ON LINE"},
    };
    for (const int error : errors) {
        TestProgram t;
        DemoWithZeroTotals(t);
        const auto before = Files(t);
        FaultInjection readOnly(Fault{FaultCall::Open, 0, error, 0});
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (error == EROFS ? ", read-only file system" : ", no permission"));
            t.keys(" y" + step.keys);
            EXPECT_TRUE(t.run(StartUp));
            const std::string shown = step.row == 0 ? t.screen() : t.row(step.row);
            EXPECT_NE(shown.find(step.shows), std::string::npos) << t.screen();
            if (step.shows.find("ERROR") == std::string::npos && step.shows.find("70") == std::string::npos) {
                EXPECT_EQ(t.screen().find("ERROR"), std::string::npos) << t.screen();
            }
        }
        EXPECT_EQ(Files(t), before);
        EXPECT_FALSE(std::filesystem::exists(t.dir.path / "backups"));
        EXPECT_FALSE(std::filesystem::exists(t.dir.path / "CHANGES.LOG"));
    }
}

// A drive whose directory is missing is a drive without a disk: reported at the opening of the
// register (the same step for every screen that reads it), nothing created, and the program
// starts again.
TEST(FaultsOfTheDataDirectory, AMissingDriveDirectoryIsPathNotFound) {
    const struct {
        const char* name;
        const char* keys;
        const char* report;
    } cases[] = {
        {"register on drive B", " yAB", "PATH NOT FOUND   76  ON LINE  300 "},
        {"register for the contractor totals on drive B", " yDAB", "PATH NOT FOUND   76  ON LINE  300 "},
        {"register for the reconciliation on drive B", " yBB", "PATH NOT FOUND   76  ON LINE  300 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        CopyDemo(t);
        std::filesystem::remove(t.dir.path / "b");
        const auto before = Files(t);
        t.terminal.recordScreens = true;
        t.keys(std::string(c.keys) + " ");
        EXPECT_TRUE(t.run(StartUp));
        const std::vector<std::string>& screens = t.terminal.screens;
        ASSERT_GE(screens.size(), 2u);
        EXPECT_NE(screens[screens.size() - 2].find(TrimRight(c.report) + "\n PRESS ANY KEY TO CONTINUE\n"),
                  std::string::npos)
            << screens[screens.size() - 2];
        EXPECT_EQ(screens.back(), SplashScreen());
        EXPECT_FALSE(std::filesystem::exists(t.dir.path / "b"));
        EXPECT_EQ(Files(t), before);
    }
}

}  // namespace
}  // namespace tallybook::test
