// A whole year round: books kept through a year, the year closed with `tallybook newyear`, and
// January's bank statement reconciled in the new year. Two of December's checks clear in January
// and one does not, one December payroll check clears and one does not; the reconciliation asks
// about them before January's own check, stores their marks in the closed year's files, and the
// difference is $0.00. The marks are backed up and logged under the closed year's file names.

#include <sstream>

#include <gtest/gtest.h>

#include "newyear/new_year_command.h"
#include "books/data_folder.h"
#include "platform/data_backup.h"
#include "platform/safekeeping.h"
#include "log/change_log_command.h"
#include "platform/change_log.h"
#include "reconcile/reconcile_fixture.h"
#include "screens/screen_helpers.h"

namespace tallybook::test {
namespace {

TransactionRecord Cleared(TransactionRecord t) {
    t.cleared = 'Y';
    return t;
}

TEST(NewYearCycle, DecembersChecksAreReconciledInJanuary) {
    TestProgram t;
    FillMonthNames(t.p.tables);
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) t.writeFile(name, ReadDemoFile(name));
    t.writeFile("TRANSACT", RegisterBytes({
                                Cleared(MakeTransaction(1, 2, "Opening deposit", "", 5000, 1, 1, 0, 5000, 0)),
                                Cleared(MakeTransaction(6, 9, "Seed order", "Green Supply", 400, 2, 1, 100, 4600, 0)),
                                MakeTransaction(12, 5, "Mower repair", "Ace Small Engine", 300, 2, 1, 101, 4300, 0),
                                MakeTransaction(12, 18, "Fuel", "Valley Oil", 125.5, 2, 1, 102, 4174.5, 0),
                                MakeTransaction(12, 28, "Gloves", "Farm Store", 80, 2, 1, 103, 4094.5, 0),
                                Cleared(MakeTransaction(12, 31, "Payroll December", "Payroll account", 350, 2, 1,
                                                        999, 3744.5, 0)),
                                Cleared(MakeTransaction(12, 20, "Savings", "", 1000, 3, 2, 0, 3744.5, 1000)),
                            }));
    t.writeFile("Payck", PayrollRecord(12, 15, 701, 250, 1) + PayrollRecord(12, 31, 702, 100, 2));
    t.writeFile("CARLOG", std::string(64, 'x'));
    const std::string decemberPayroll = t.readFile("Payck");

    std::ostringstream out, err;
    ASSERT_EQ(RunNewYearCommand({"--data", t.dir.path.string(), "--year", "2023"}, out, err), 0) << err.str();
    EXPECT_EQ(t.readFile("Payck"), "");
    EXPECT_EQ(t.readFile("CARLOG"), "");

    // January in the new register: a deposit and a check, from the opening balances on.
    std::string january = t.readFile("TRANSACT");
    ASSERT_EQ(january.size(), 160u);
    january += RegisterBytes({
        MakeTransaction(1, 10, "Spring contracts", "", 600, 1, 1, 0, 4344.5, 1000),
        MakeTransaction(1, 20, "Stamps", "Post office", 45, 2, 1, 104, 4299.5, 1000),
    });
    t.writeFile("TRANSACT", january);

    // The run keeps its backup and change log as the program's entry starts them.
    StartSafekeeping(t.p.platform.safekeeping, t.p.platform.drives, DataFilesToBackUp(t.p.platform.drives),
                     kDefaultBackupsKept);
    const std::vector<std::string> backupsBefore = BackupNames(t.dir.path.string());
    const std::string closedBefore = t.readFile("2023/TRANSACT");
    const std::string logBefore = t.readFile("CHANGES.LOG");

    // The bank: 5000 - 400 - 300 - 125.50 (101 and 102 clear) - 250 (payroll 701) + 600 - 45 = 4479.50;
    // check 103 ($80.00) and payroll check 702 ($100.00) are still out.
    // Answers: 101 y, 102 y, 103 n (the closed year), 104 y (January), payroll y, 701 y, 702 n.
    // The script ends at the key the summary waits for.
    ASSERT_TRUE(Reconcile(t, "1<Enter>31<Enter>4479.50<Enter>1<Enter> yynyyyn"));

    const std::string printed = PrintedLines(t);
    EXPECT_NE(printed.find("Checks Not Cleared:\n 103  28 Dec 2023 Gloves"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Payroll Check Number  702  31 Dec 2023"), std::string::npos) << printed;
    EXPECT_NE(printed.find(Summary({"$4299.50", "$80.00", "$100.00", "$4479.50", "$4479.50", "$0.00", "$0.00",
                                    "$0.00", "$0.00", "$4299.50"})),
              std::string::npos)
        << printed;

    // The marks are in the closed year's files, every other byte as it was.
    const std::string closed = t.readFile("2023/TRANSACT");
    ASSERT_EQ(closed.size(), 7u * 80u);
    EXPECT_EQ(closed[2 * 80 + 62], 'Y');
    EXPECT_EQ(closed[3 * 80 + 62], 'Y');
    EXPECT_EQ(closed[4 * 80 + 62], 'N');
    const std::string closedPayroll = t.readFile("2023/Payck");
    std::string expectedPayroll = decemberPayroll;
    const auto minus701 = static_cast<unsigned>(-701) & 0xFFFF;
    expectedPayroll[88] = static_cast<char>(minus701 & 0xFF);
    expectedPayroll[89] = static_cast<char>(minus701 >> 8);
    EXPECT_EQ(closedPayroll, expectedPayroll);
    // January's check is the new register's own.
    EXPECT_EQ(t.readFile("TRANSACT")[3 * 80 + 62], 'Y');

    // The closed year's marks went the way of every store: the run's backup, taken before the
    // first of them, holds the closed year's files as they were, and each mark has its line in
    // CHANGES.LOG under the file's name with its folder.
    std::vector<std::string> backups = BackupNames(t.dir.path.string());
    ASSERT_EQ(backups.size(), backupsBefore.size() + 1);
    const std::string backup = "backups/" + backups.back() + "/";
    EXPECT_EQ(t.readFile(backup + "2023/TRANSACT"), closedBefore);
    EXPECT_EQ(t.readFile(backup + "2023/Payck"), decemberPayroll);
    EXPECT_EQ(t.readFile(backup + "TRANSACT"), january);
    // Each line as tallybook log shows it: a settled line without the blanks its mark left.
    std::string lines;
    const std::string logged = t.readFile("CHANGES.LOG").substr(logBefore.size());
    for (std::size_t at = 0, end; (end = logged.find('\n', at)) != std::string::npos; at = end + 1) {
        lines += std::string(ShownLine(std::string_view(logged).substr(at, end - at))) + "\n";
    }
    for (const char* line : {"\t2023/TRANSACT\t3\tcleared\tN\tY\n", "\t2023/TRANSACT\t4\tcleared\tN\tY\n",
                             "\tTRANSACT\t4\tcleared\tN\tY\n", "\t2023/Payck\t1\t"}) {
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
    }
    EXPECT_EQ(lines.find("\t2023/TRANSACT\t5\t"), std::string::npos) << lines;
    // tallybook log tells the closed year's record 4 from the new register's.
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> shows;
    } filters[] = {
        {{"--file", "2023/TRANSACT"}, {"\t2023/TRANSACT\t3\tcleared", "\t2023/TRANSACT\t4\tcleared"}},
        {{"--file", "2023/TRANSACT", "--record", "4"}, {"\t2023/TRANSACT\t4\tcleared"}},
        {{"--file=TRANSACT", "--record", "4"}, {"\tTRANSACT\t4\tcleared"}},
    };
    for (const auto& filter : filters) {
        std::vector<std::string> args = {"--data", t.dir.path.string()};
        args.insert(args.end(), filter.options.begin(), filter.options.end());
        std::ostringstream shown, complaints;
        ASSERT_EQ(RunChangeLogCommand(args, shown, complaints), 0) << complaints.str();
        std::string expected;
        for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = lines.substr(at, end - at + 1);
            for (const std::string& part : filter.shows) {
                if (line.find(part) != std::string::npos) expected += line;
            }
        }
        EXPECT_EQ(shown.str(), expected) << filter.options.front();
        EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), static_cast<long>(filter.shows.size()));
    }

    // February: what was answered is not asked again, and the check still out is.
    t.clearPrinted();
    ASSERT_TRUE(Reconcile(t, "2<Enter>28<Enter>4479.50<Enter>1<Enter> "));
    EXPECT_NE(t.screen().find("28 Dec 2023 Gloves"), std::string::npos) << t.screen();
    EXPECT_EQ(t.screen().find("Mower repair"), std::string::npos);
}

}  // namespace
}  // namespace tallybook::test
