// The backup before a run's first write and the change log of every store, through the program
// as a user drives it: each kind of store is logged field by field after the backup of the files
// as they were; a backup that fails is told once on the main menu and the books go on; a log that
// cannot be written is reported after the record is stored.

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "books/data_folder.h"
#include "books/record_tables.h"
#include "newyear/new_year_command.h"
#include "platform/change_log.h"
#include "platform/data_backup.h"
#include "setup/business_saves.h"
#include "setup/set_up.h"
#include "log/change_log_command.h"
#include "support/fault_injection.h"
#include "support/harness.h"
#include "support/kill_points.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFiles[] = {"BANK", "CLASS", "SCREEN", "CONTRACT", "TRANSACT", "CARLOG", "Payck", "company"};

// The demo with every contractor's year total 0, so the totals run stores new values.
void DemoWithZeroTotals(TestProgram& t) {
    CopyDemo(t);
    std::string contract = t.readFile("CONTRACT");
    for (std::size_t at = 0; at + 118 <= contract.size(); at += 118) contract.replace(at + 110, 8, std::string(8, '\0'));
    t.writeFile("CONTRACT", contract);
}

// 29 Dec 2023, 14:03:51 local time: every line and backup of these tests is stamped with it.
std::time_t Now() {
    std::tm t{};
    t.tm_year = 123;
    t.tm_mon = 11;
    t.tm_mday = 29;
    t.tm_hour = 14;
    t.tm_min = 3;
    t.tm_sec = 51;
    t.tm_isdst = -1;
    return std::mktime(&t);
}
constexpr const char* kStamp = "20231229-140351";
constexpr const char* kTime = "2023-12-29 14:03:51";
// What a settled mark leaves at the end of a record write's line.
const std::string kSettled(kIntendedMark.size(), ' ');

void StartSafekeeping(TestProgram& t, int backupsKept = kDefaultBackupsKept) {
    tallybook::StartSafekeeping(t.p.platform.safekeeping, t.p.platform.drives, DataFilesToBackUp(t.p.platform.drives),
                                backupsKept);
    t.p.platform.safekeeping.fixedNow = Now();
}

std::string Line(const char* file, const char* record, const char* field, const char* before, const char* after) {
    return ChangeLogLine(kTime, file, record, field, before, after);
}

std::vector<std::string> Backups(const TestProgram& t) {
    return BackupNames(t.dir.path.string());
}

struct Store {
    const char* name;
    void (*prepare)(TestProgram&);
    const char* keys;  // from the splash screen to the key that stores
    std::vector<std::string> lines;  // the change log afterwards, whole
};

TEST(Safekeeping, EveryStoreIsLoggedAfterABackupOfTheFilesBeforeIt) {
    const Store stores[] = {
        {"new register entry", CopyDemo, "AAAFuel<Enter>Valley Oil<Enter>45.5<Enter><Enter><Enter><Enter>0<Enter>",
         {Line("TRANSACT", "262", "month", "(new)", "1"), Line("TRANSACT", "262", "day", "(new)", "5"),
          Line("TRANSACT", "262", "description", "(new)", "\"Fuel\""),
          Line("TRANSACT", "262", "payee", "(new)", "\"Valley Oil\""),
          Line("TRANSACT", "262", "amount", "(new)", "45.50"), Line("TRANSACT", "262", "class", "(new)", "0"),
          Line("TRANSACT", "262", "contractor", "(new)", "0"),
          Line("TRANSACT", "262", "check_number", "(new)", "0"), Line("TRANSACT", "262", "cleared", "(new)", "N"),
          Line("TRANSACT", "262", "bank", "(new)", "0"),
          // The running balance as the register's binary arithmetic left it, exactly.
          Line("TRANSACT", "262", "bank1_balance", "(new)", "25085.520000000008"),
          Line("TRANSACT", "262", "bank2_balance", "(new)", "20542.95")}},
        // The field opens on the stored text, and typing overwrites.
        {"correction of a description", CopyDemo, "AAB12<Enter>C1<Enter>X<Enter>",
         {Line("TRANSACT", "12", "description", "\"Electric, shop\"", "\"Xlectric, shop\"")}},
        {"car-log entry", CopyDemo, "CAKent<Enter>9<Enter>",
         {Line("CARLOG", "9", "description", "(new)", "\"Kent\""), Line("CARLOG", "9", "miles", "(new)", "9")}},
        {"contractor totals", DemoWithZeroTotals, "DAAA",
         {Line("CONTRACT", "1", "year_total", "0.00", "4250.00"), Line("CONTRACT", "2", "year_total", "0.00", "1725.50"),
          Line("CONTRACT", "3", "year_total", "0.00", "960.00"), Line("CONTRACT", "4", "year_total", "0.00", "2445.00")}},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(store.name);
        TestProgram t;
        store.prepare(t);
        std::vector<std::string> before;
        for (const char* name : kDataFiles) before.push_back(t.readFile(name));
        StartSafekeeping(t);
        t.keys(std::string(" y") + store.keys);
        EXPECT_TRUE(t.run(StartUp));
        ASSERT_EQ(Backups(t), std::vector<std::string>{kStamp});
        for (std::size_t i = 0; i < std::size(kDataFiles); ++i) {
            EXPECT_EQ(t.readFile(std::string("backups/") + kStamp + "/" + kDataFiles[i]), before[i]) << kDataFiles[i];
        }
        std::string expected;
        for (const std::string& line : store.lines) expected += line;
        // Settled: each line keeps the blanks its mark left.
        EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(expected, kSettled));
    }
}

TEST(Safekeeping, AFailedBackupIsToldOnceAtTheMainMenuAndTheBooksGoOn) {
    TestProgram t;
    DemoWithZeroTotals(t);
    StartSafekeeping(t);
    t.terminal.recordScreens = true;
    // The totals on screen only, a key back to the main menu, then 0 and n: the main menu again.
    t.keys(" yDAAA 0n");
    {
        FaultInjection noRoom(Fault{FaultCall::Write, 1, ENOSPC, 0});
        EXPECT_TRUE(t.run(StartUp));
        EXPECT_TRUE(noRoom.fired());
    }
    ASSERT_GE(t.terminal.screens.size(), 2u);
    const std::string& firstMenu = t.terminal.screens[t.terminal.screens.size() - 3];
    EXPECT_NE(firstMenu.find(" TALLYBOOK-PRO"), std::string::npos);
    EXPECT_NE(firstMenu.find("\nNo backup made (copying TRANSACT: No space left on device); the books go on.\n"),
              std::string::npos)
        << firstMenu;
    EXPECT_EQ(t.terminal.screens.back().find("No backup"), std::string::npos) << t.terminal.screens.back();
    EXPECT_TRUE(Backups(t).empty());
    EXPECT_TRUE(fs::is_empty(t.dir.path / "backups"));
    // The totals were stored and logged all the same.
    EXPECT_NE(t.readFile("CONTRACT"), "");
    EXPECT_NE(t.readFile("CHANGES.LOG").find("\tCONTRACT\t1\tyear_total\t0.00\t"), std::string::npos);
}

// A store's lines go to the log, marked intended, before the record, and are settled after it.
// A log that cannot take them stops the store before the record is touched: the error screen's
// report is the whole truth, the entry is not in the register. A failure after the record is
// stored (its lines cannot be settled) is reported with a line saying the entry is stored, and the
// restart settles them.
TEST(Safekeeping, AFailingLogStopsTheStoreOrTheScreenSaysTheEntryIsStored) {
    // Without a backup, the log's write is the run's first write call and its sync the first sync
    // (the log is there already); the record's pwrite is the first pwrite, its sync the second,
    // and the settling marks the pwrites after it.
    const struct {
        const char* name;
        Fault fault;
        const char* report;
        bool stored;
        bool tried;  // the lines reached the log, and the record's write failed
    } cases[] = {
        {"disk full", Fault{FaultCall::Write, 1, ENOSPC, 0}, "DISK FULL   61  ON LINE  320", false, false},
        {"disk full part-way through the lines", Fault{FaultCall::Write, 1, ENOSPC, 30}, "DISK FULL   61  ON LINE  320",
         false, false},
        {"the lines' sync fails", Fault{FaultCall::Fdatasync, 1, EIO, 0}, "DISK MEDIA ERROR   72  ON LINE  320", false,
         false},
        {"the record's write fails", Fault{FaultCall::Pwrite, 1, ENOSPC, 0}, "DISK FULL   61  ON LINE  320", false, true},
        {"the record's sync fails", Fault{FaultCall::Fdatasync, 2, EIO, 0}, "DISK MEDIA ERROR   72  ON LINE  320", false,
         true},
        {"the lines cannot be settled", Fault{FaultCall::Pwrite, 2, EIO, 0}, "DISK MEDIA ERROR   72  ON LINE  320", true,
         false},
        {"the last line cannot be settled", Fault{FaultCall::Pwrite, 13, ENOSPC, 0}, "DISK FULL   61  ON LINE  320",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        CopyDemo(t);
        t.writeFile("CHANGES.LOG", "earlier line\n");
        StartSafekeeping(t, 0);
        const std::size_t records = t.readFile("TRANSACT").size() / 80;
        t.terminal.recordScreens = true;
        t.keys(" yAAAFuel<Enter><Enter>5<Enter><Enter><Enter><Enter>0<Enter>");
        {
            FaultInjection full(c.fault, [&] {
                t.terminal.script.clear();
                t.keys(" ");
            });
            EXPECT_TRUE(t.run(StartUp));
            EXPECT_TRUE(full.fired());
        }
        const std::string& report = t.terminal.screens[t.terminal.screens.size() - 2];
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        const bool saysStored = report.find("\n THE ENTRY IS STORED: RECORD 262 OF TRANSACT\n PRESS ANY KEY") !=
                                std::string::npos;
        EXPECT_EQ(saysStored, c.stored) << report;
        EXPECT_EQ(t.readFile("TRANSACT").size() / 80, records + (c.stored ? 1 : 0));
        // What the log held stays. After the restart, the entry stored has its lines settled; one
        // not stored has none, or lines saying it was not done.
        const std::string log = t.readFile("CHANGES.LOG");
        EXPECT_EQ(log.rfind("earlier line\n", 0), 0u);
        EXPECT_EQ(log.find(kIntendedMark), std::string::npos) << log;
        const std::string description = Line("TRANSACT", "262", "description", "(new)", "\"Fuel\"");
        if (c.stored) {
            EXPECT_NE(log.find(WithMark(description, kSettled)), std::string::npos) << log;
        } else if (c.tried) {
            EXPECT_NE(log.find(WithMark(description, kNotDoneMark)), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "earlier line\n");
        }
        EXPECT_FALSE(fs::exists(t.dir.path / "backups"));
    }
}

// The start settles what a killed run left: a record write whose record is in the file as its
// lines say is settled, one whose record is not is marked not done; a line written before marks
// existed, and every settled line, stay as they are. `tallybook log` only reads: it shows an
// unsettled line with its mark, and a settled one without the blanks its mark left.
TEST(Safekeeping, TheStartSettlesWhatAKilledRunLeftAndLogShowsEachLinesState) {
    TestProgram t;
    CopyDemo(t);
    const std::string register_ = t.readFile("TRANSACT");
    const std::string old = Line("BANK", "-", "items", "4", "7") + Line("TRANSACT", "3", "amount", "1.00", "2.00");
    // Record 12 is "Electric, shop" (stored), record 262 does not exist (not stored), and the
    // drive B register the line names is not there at all.
    const std::string stored = Line("TRANSACT", "12", "description", "\"Xlectric, shop\"", "\"Electric, shop\"");
    const std::string lost = Line("TRANSACT", "262", "description", "(new)", "\"Fuel\"") +
                             Line("TRANSACT", "262", "amount", "(new)", "45.50");
    const std::string elsewhere = Line("B:TRANSACT", "1", "cleared", "N", "Y");
    const std::string settledEarlier = WithMark(Line("CARLOG", "9", "miles", "(new)", "9"), kSettled);
    t.writeFile("CHANGES.LOG", old + WithMark(stored, kIntendedMark) + settledEarlier + WithMark(lost, kIntendedMark) +
                                   WithMark(elsewhere, kIntendedMark));

    std::ostringstream before, err;
    ASSERT_EQ(RunChangeLogCommand({"--data", t.dir.path.string(), "--record", "262"}, before, err), 0);
    EXPECT_EQ(before.str(), WithMark(lost, kIntendedMark));

    StartSafekeeping(t);
    t.keys(" ");
    EXPECT_TRUE(t.run(StartUp));
    EXPECT_EQ(t.readFile("CHANGES.LOG"), old + WithMark(stored, kSettled) + settledEarlier +
                                             WithMark(lost, kNotDoneMark) + WithMark(elsewhere, kNotDoneMark));
    EXPECT_EQ(t.readFile("TRANSACT"), register_);
    EXPECT_FALSE(fs::exists(t.dir.path / "backups"));

    std::ostringstream after;
    ASSERT_EQ(RunChangeLogCommand({"--data", t.dir.path.string()}, after, err), 0);
    EXPECT_EQ(after.str(), old + stored + Line("CARLOG", "9", "miles", "(new)", "9") + WithMark(lost, kNotDoneMark) +
                               WithMark(elsewhere, kNotDoneMark));
}

// Set-up's saves log each changed item, settled as a record's lines are once the file is in place.
TEST(Safekeeping, ASetUpRewriteIsBackedUpAndLoggedItemByItem) {
    TestProgram t;
    t.writeFile("BANK", "2\r\n\"Checking\",0,0\r\n\"Savings\",0,0\r\n");
    t.writeFile("CLASS", "2\r\n\"Rent\",1,0\r\n\"Sales\",2,0\r\n");
    StartSafekeeping(t);
    Business b;
    b.banks = ParseBankFile(t.readFile("BANK"));
    b.classes = ParseClassFile(t.readFile("CLASS"));

    // A bank renamed and one added: each changed item with its old and new text.
    b.banks[1].bankName = "Citizens \"Savings\"";
    b.banks.push_back(b.banks[0]);
    b.banks[2].bankName = "Petty cash";
    SaveBankFile(t.p, b);
    SaveBankFile(t.p, b);  // no change: no line
    std::string log = Line("BANK", "2", "name", "\"Savings\"", "\"Citizens \\\"Savings\\\"\"") +
                      Line("BANK", "3", "name", "(new)", "\"Petty cash\"");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(log, kSettled));

    // The last bank removed; a class's kind changed and a class added.
    b.banks.pop_back();
    SaveBankFile(t.p, b);
    b.classes[0].classKind = WholeNumberItem(3);
    b.classes.push_back(MakeClassItem("Caf\x82", 1));
    SaveClassFile(t.p, b);
    log += Line("BANK", "3", "name", "\"Petty cash\"", "(removed)") + Line("CLASS", "1", "kind", "1", "3") +
           Line("CLASS", "3", "name", "(new)", "\"Caf\u00e9\"") + Line("CLASS", "3", "kind", "(new)", "1");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(log, kSettled));

    // A file written for the first time lists every item as new.
    b.companyInfo[0] = "Oak Hill";
    SaveCompanyFile(t.p, b);
    log += Line("company", "1", "line", "(new)", "\"Oak Hill\"");
    for (const char* n : {"2", "3", "4", "5"}) log += Line("company", n, "line", "(new)", "\"\"");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(log, kSettled));
    b.companyInfo[1] = "12 Elm St";
    SaveCompanyFile(t.p, b);
    log += Line("company", "2", "line", "\"\"", "\"12 Elm St\"");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(log, kSettled));

    // A file the business files' reader cannot take is logged by its counts of items.
    t.writeFile("SCREEN", "\"one\"\r\n");
    SaveClassMenuFile(t.p, b);
    log += Line("SCREEN", "-", "items", "1", "12");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), WithMark(log, kSettled));
    EXPECT_EQ(t.readFile(std::string("backups/") + kStamp + "/BANK"), "2\r\n\"Checking\",0,0\r\n\"Savings\",0,0\r\n");
}

// A set-up save killed at any change of the disk leaves, once the next start has settled the log,
// lines that are true of the file: settled when the new text is in place, marked not done when
// it is not, and none still intended.
TEST(Safekeeping, ASetUpSaveKilledAnywhereLeavesItsLinesTrueOfTheFile) {
    const std::string oldBank = "2\r\n\"Checking\",0,0\r\n\"Savings\",0,0\r\n";
    const std::string line = Line("BANK", "2", "name", "\"Savings\"", "\"Citizens\"");
    int kills = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        TestProgram t;
        t.writeFile("BANK", oldBank);
        StartSafekeeping(t);
        Business b;
        b.banks = ParseBankFile(oldBank);
        b.banks[1].bankName = "Citizens";
        const bool killed = RunKilledAt(at, [&] {
            SaveBankFile(t.p, b);
            return true;
        });
        Safekeeping next;
        tallybook::StartSafekeeping(next, t.p.platform.drives, {}, 0);
        SettleChangeLog(next, kRecordTables);
        const std::string log = t.readFile("CHANGES.LOG");
        const bool saved = t.readFile("BANK") != oldBank;
        if (saved) {
            EXPECT_EQ(log, WithMark(line, kSettled));
        } else {
            EXPECT_TRUE(log.empty() || log == WithMark(line, kNotDoneMark)) << log;
        }
        if (!killed) {
            EXPECT_TRUE(saved);
            break;
        }
        ++kills;
        ASSERT_LT(at, 100);
    }
    EXPECT_GT(kills, 3);
}

// Set-up's opening balances write the register whole: their records are logged as new ones.
TEST(Safekeeping, OpeningBalancesAreLoggedAsNewRecords) {
    TestProgram t;
    for (const char* name : {"CLASS", "SCREEN", "company", "CONTRACT"}) t.writeFile(name, ReadDemoFile(name));
    t.writeFile("BANK", "2\r\n\"Checking\",0,0\r\n\"Savings\",0,0\r\n");
    StartSafekeeping(t);
    t.keys("xEn3<Enter>15<Enter>1234.56<Enter>-20<Enter>y ");
    EXPECT_TRUE(t.run(tallybook::SetUp));
    const std::string log = t.readFile("CHANGES.LOG");
    for (const std::string& line :
         {Line("TRANSACT", "1", "description", "(new)", "\"Opening balances\""), Line("TRANSACT", "1", "bank", "(new)", "1"),
          Line("TRANSACT", "1", "bank1_balance", "(new)", "1234.56"), Line("TRANSACT", "2", "bank", "(new)", "2"),
          Line("TRANSACT", "2", "bank2_balance", "(new)", "-20.00")}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

// The new-year close and other commands without screens: the backup at once, its failure as one
// line for standard error, and their own lines in the log.
TEST(Safekeeping, ACommandWithoutScreensBacksUpAtOnceAndLogsItsChanges) {
    TestProgram t;
    CopyDemo(t);
    const Drives& drives = t.p.platform.drives;
    Safekeeping& s = t.p.platform.safekeeping;
    s.fixedNow = Now();
    EXPECT_EQ(StartSafekeepingWithBackup(s, drives, DataFilesToBackUp(drives), 20), "");
    EXPECT_EQ(Backups(t), std::vector<std::string>{kStamp});
    LogChange(s, "TRANSACT", "-", "moved", "TRANSACT", "2023/TRANSACT");
    EXPECT_EQ(t.readFile("CHANGES.LOG"), Line("TRANSACT", "-", "moved", "TRANSACT", "2023/TRANSACT"));

    TestProgram blocked;
    CopyDemo(blocked);
    blocked.writeFile("backups", "not a folder");
    const Drives& blockedDrives = blocked.p.platform.drives;
    EXPECT_EQ(StartSafekeepingWithBackup(blocked.p.platform.safekeeping, blockedDrives, DataFilesToBackUp(blockedDrives), 20),
              "No backup made (making a folder in backups: Not a directory); the books go on.");
}

// The close of a year: the folder backed up as it was, and the moves, the new register and the
// contractors' totals set to 0 in the log.
TEST(Safekeeping, ANewYearIsBackedUpAndLogged) {
    TestProgram t;
    CopyDemo(t);
    const std::string register_ = t.readFile("TRANSACT");
    std::ostringstream out, err;
    ASSERT_EQ(RunNewYearCommand({"--data", t.dir.path.string(), "--year", "2023"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> backups = Backups(t);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(t.readFile("backups/" + backups[0] + "/TRANSACT"), register_);

    // Each line less its time.
    std::string log;
    const std::string lines = t.readFile("CHANGES.LOG");
    for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1) {
        log += lines.substr(lines.find('\t', at) + 1, end - lines.find('\t', at));
    }
    for (const char* line : {"TRANSACT\t-\tfile\t261 records\tmoved to 2023/TRANSACT\n",
                             "CARLOG\t-\tfile\t8 records\tmoved to 2023/CARLOG\n",
                             "TRANSACT\t1\tdescription\t(new)\t\"Opening balances\"\n",
                             "TRANSACT\t2\tbank\t(new)\t2\n",
                             "CONTRACT\t1\tyear_total\t4250.00\t0.00\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }

    TestProgram off;
    CopyDemo(off);
    ASSERT_EQ(RunNewYearCommand({"--data", off.dir.path.string(), "--year", "2023", "--backups", "0"}, out, err), 0);
    EXPECT_FALSE(fs::exists(off.dir.path / "backups"));
    EXPECT_NE(off.readFile("CHANGES.LOG"), "");
}

TEST(ChangeLogCommand, PrintsTheLogWholeOrForOneRecord) {
    TempDir dir;
    const std::string log = Line("TRANSACT", "12", "amount", "1.00", "2.00") + Line("CLASS", "-", "items", "4", "7") +
                            Line("B:TRANSACT", "12", "cleared", "N", "Y") + Line("CARLOG", "120", "miles", "1", "2");
    std::ofstream(dir.path / "CHANGES.LOG", std::ios::binary) << log;
    std::filesystem::create_directory(dir.path / "empty");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--data", dir.path.string()}, 0, log, ""},
        {{"--data=" + dir.path.string(), "--record", "12"}, 0,
         Line("TRANSACT", "12", "amount", "1.00", "2.00") + Line("B:TRANSACT", "12", "cleared", "N", "Y"), ""},
        {{"--data", dir.path.string(), "--record", "7"}, 0, "", ""},
        {{"--record", "0"}, 2, "", "tallybook log: option --record needs a record number from 1 on\n"},
        {{"--data"}, 2, "", "tallybook log: option --data needs a value\n"},
        {{"--year", "2023"}, 2, "", "tallybook log: this command takes no option --year (try tallybook log --help)\n"},
        {{"--colour"}, 2, "", "tallybook log: unknown option --colour (try tallybook log --help)\n"},
        {{"--data", (dir.path / "empty").string()}, 0, "",
         "tallybook log: no change stored yet in " + (dir.path / "empty").string() + " (no CHANGES.LOG)\n"},
        {{"--data", (dir.path / "none").string()}, 2, "",
         "tallybook log: data directory " + (dir.path / "none").string() + " does not exist\n"},
        {{"--data", (dir.path / "CHANGES.LOG").string()}, 2, "",
         "tallybook log: data directory " + (dir.path / "CHANGES.LOG").string() + " does not exist\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunChangeLogCommand(c.args, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace tallybook::test
