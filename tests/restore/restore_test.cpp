// tallybook restore on the demo books: the list of backups, a restore that undoes a close of the
// year and a later mark in the closed year, its undo, and the refusals that change nothing.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "books/data_folder.h"
#include "books/record_tables.h"
#include "platform/change_log.h"
#include "newyear/new_year_command.h"
#include "newyear/year_fixture.h"
#include "platform/data_backup.h"
#include "platform/data_dir_lock.h"
#include "platform/safekeeping.h"
#include "restore/restore.h"
#include "support/small_business.h"

namespace tallybook::test {
namespace {

struct RestoreRun {
    int status;
    std::string out, err;
};

RestoreRun Restore(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunRestoreCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// The folder less its backups and change log.
FolderState BooksPart(const Books& books) {
    FolderState state;
    for (const auto& [name, bytes] : ReadFolder(books.dir)) {
        if (!name.starts_with("backups/") && name != "CHANGES.LOG") state[name] = bytes;
    }
    return state;
}

TEST(Restore, ListsPutsBackAClosedYearAndIsUndone) {
    Books books;
    const std::string dir = books.path();
    EXPECT_EQ(Restore({"--data", dir}).out, "tallybook restore: no backup in " + dir + "/backups yet\n");
    const FolderState beforeClose = BooksPart(books);
    std::ostringstream out, err;
    ASSERT_EQ(RunNewYearCommand({"--data", dir, "--year", "2023"}, out, err), 0) << err.str();
    // After the close, the reconciliation marks a December check of the closed year cleared.
    std::string closed = ReadFolder(books.dir).at("2023/TRANSACT");
    closed[2 * 80 + 62] = closed[2 * 80 + 62] == 'Y' ? 'N' : 'Y';
    std::FILE* f = std::fopen((books.dir / "2023" / "TRANSACT").c_str(), "wb");
    std::fwrite(closed.data(), 1, closed.size(), f);
    std::fclose(f);
    const FolderState afterMark = BooksPart(books);
    // The mark's line, as a run killed before settling it left it: the restore settles it against
    // the mark on the disk before it puts the old record back.
    const std::string before = ReadFolder(books.dir).at("2023/TRANSACT");
    auto record = [](const std::string& bytes) {
        return RecordBytesView(reinterpret_cast<const unsigned char*>(bytes.data()) + 2 * 80, 80);
    };
    std::string unmarked = before;
    unmarked[2 * 80 + 62] = closed[2 * 80 + 62] == 'Y' ? 'N' : 'Y';
    const std::string markLine =
        RecordChangeLines("2024-01-05 10:00:00", "2023/TRANSACT", kTransactionTable.fields, 3, record(unmarked), record(closed));
    ASSERT_FALSE(markLine.empty());
    {
        std::ofstream log(books.dir / "CHANGES.LOG", std::ios::app | std::ios::binary);
        log << WithMark(markLine, kIntendedMark);
    }

    const std::string backup = BackupNames(dir).front();
    const RestoreRun list = Restore({"--data", dir});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, backup + "  " + backup.substr(0, 4) + "-" + backup.substr(4, 2) + "-" + backup.substr(6, 2) +
                            " " + backup.substr(9, 2) + ":" + backup.substr(11, 2) + ":" + backup.substr(13, 2) +
                            "  newyear  261 records\n");

    // Refused, changing nothing: the folder held, a backup that is not there.
    {
        DataDirLock lock;
        ASSERT_EQ(LockDataDir(dir, DataDirUse::Program, lock), DataDirLockResult::Taken);
        const RestoreRun held = Restore({"--data", dir, backup});
        EXPECT_EQ(held.status, 1);
        EXPECT_NE(held.err.find("is running on"), std::string::npos) << held.err;
    }
    EXPECT_EQ(Restore({"--data", dir, "20200101-000000"}).status, 1);
    EXPECT_EQ(Restore({"--data", dir + "/none"}).status, 2);
    EXPECT_EQ(Restore({"--data", dir, backup, "extra"}).status, 2);
    EXPECT_EQ(FirstDifference(BooksPart(books), afterMark), "");

    // The folder as before the close: the year's folder gone, the old register back.
    const RestoreRun restored = Restore({"--data", dir, backup});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(FirstDifference(BooksPart(books), beforeClose), "");
    const std::string undo = BackupNames(dir).back();
    EXPECT_EQ(restored.out, "tallybook restore: " + dir + " is as it was at backup " + backup +
                                "; undo with: tallybook restore --data " + dir + " " + undo + "\n");
    const std::string log = ReadFolder(books.dir).at("CHANGES.LOG");
    EXPECT_NE(log.find(WithMark(markLine, std::string(kIntendedMark.size(), ' '))), std::string::npos) << log;
    EXPECT_NE(log.find("\t-\t-\trestore\tbackups/" + undo + "\tbackups/" + backup + "\n"), std::string::npos) << log;
    // The backup of the state before holds the closed year with its mark, and the list says so.
    EXPECT_NE(Restore({"--data", dir}).out.find(undo + "  "), std::string::npos);
    EXPECT_NE(Restore({"--data", dir}).out.find("  restore  2 records  closed years 2023\n"), std::string::npos);

    // Undone: the closed year and its mark are back.
    ASSERT_EQ(Restore({"--data", dir, undo}).status, 0);
    EXPECT_EQ(FirstDifference(BooksPart(books), afterMark), "");
}

// Each backup names the run that made it; one made before backups had that note shows "-".
TEST(Restore, TheListNamesTheRunThatMadeEachBackup) {
    Books books;
    const std::string dir = books.path();
    const Drives drives{dir, dir + "/drive-b", dir + "/drive-c"};
    const struct {
        const char* run;     // the run the backup is made for; null: none (no note)
        const char* listed;  // the list's column
    } cases[] = {{"setup", "setup  "}, {"program", "program"}, {"import", "import "}, {nullptr, "-      "},
                 {"../../x", "-      "}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // A change to the register since the last backup, so that each run makes one.
        std::ofstream(books.dir / "TRANSACT", std::ios::binary | std::ios::app) << std::string(80, 'x');
        Safekeeping s;
        s.run = c.run == nullptr ? "" : c.run;
        ASSERT_EQ(StartSafekeepingWithBackup(s, drives, DataFilesToBackUp(drives), 20), "");
        expected.push_back(BackupNames(dir).back() + "|" + c.listed);
    }
    const RestoreRun list = Restore({"--data", dir});
    EXPECT_EQ(list.status, 0);
    std::istringstream lines(list.out);
    std::string line;
    for (const std::string& nameAndRun : expected) {
        const std::string name = nameAndRun.substr(0, nameAndRun.find('|'));
        ASSERT_TRUE(std::getline(lines, line)) << list.out;
        // The name, the time (19 characters), the run, the register's size.
        EXPECT_EQ(line.rfind(name + "  ", 0), 0u) << line;
        EXPECT_EQ(line.substr(name.size() + 23, 9), nameAndRun.substr(name.size() + 1) + "  ") << line;
    }
    // The note is not a data file: a restore leaves none in the folder.
    ASSERT_EQ(Restore({"--data", dir, BackupNames(dir).front()}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(books.dir / "MADE-BY"));
}

// The registers of drives B and C come back with the rest, in the default folder or in one named
// by --drive-b; a drive register the backup does not hold is left alone.
TEST(Restore, PutsBackTheRegistersOfDrivesBAndC) {
    Books books;
    Books elsewhere;  // drive C's folder outside the data folder
    const std::string dir = books.path();
    const std::string driveC = elsewhere.path();
    const Drives drives{dir, dir + "/drive-b", driveC};
    std::filesystem::create_directory(books.dir / "drive-b");
    const std::string register1 = RegisterBytes({MakeTransaction(1, 2, "Drive B deposit", "", 100, 1, 1, 0, 100, 0)});
    std::ofstream(books.dir / "drive-b" / "TRANSACT", std::ios::binary) << register1;
    std::ofstream(elsewhere.dir / "TRANSACT", std::ios::binary) << register1 << register1;
    Safekeeping s;
    ASSERT_EQ(StartSafekeepingWithBackup(s, drives, DataFilesToBackUp(drives), 20), "");
    const std::string backup = BackupNames(dir).back();
    std::ofstream(books.dir / "drive-b" / "TRANSACT", std::ios::binary | std::ios::app) << register1;
    std::ofstream(elsewhere.dir / "TRANSACT", std::ios::binary) << "changed";

    const RestoreRun restored = Restore({"--data", dir, "--drive-c", driveC, backup});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(ReadFolder(books.dir).at("drive-b/TRANSACT"), register1);
    EXPECT_EQ(ReadFolder(elsewhere.dir).at("TRANSACT"), register1 + register1);
    EXPECT_FALSE(std::filesystem::exists(books.dir / "drive-b" / "TRANSACT.restore"));
    // Undone: the drives' registers as they were before the restore.
    const std::string undo = BackupNames(dir).back();
    ASSERT_EQ(Restore({"--data", dir, "--drive-c", driveC, undo}).status, 0);
    EXPECT_EQ(ReadFolder(books.dir).at("drive-b/TRANSACT"), register1 + register1);
    EXPECT_EQ(ReadFolder(elsewhere.dir).at("TRANSACT"), "changed");
    // A default drive folder that is a link is refused, changing nothing.
    std::filesystem::remove_all(books.dir / "drive-c");
    std::filesystem::create_directory_symlink(elsewhere.dir, books.dir / "drive-c");
    const FolderState before = ReadFolder(elsewhere.dir);
    EXPECT_EQ(Restore({"--data", dir, backup}).status, 2);
    EXPECT_EQ(FirstDifference(before, ReadFolder(elsewhere.dir)), "");
}

// newyear refuses a folder whose restore was cut short, on one line naming it, changing nothing.
TEST(Restore, ARestoreCutShortStopsTheCloseOfTheYear) {
    Books books;
    const std::string dir = books.path();
    for (const char* left : {"RESTORE.staging", "RESTORE.JOURNAL"}) {
        if (std::string(left) == "RESTORE.staging") {
            std::filesystem::create_directory(books.dir / left);
        } else {
            std::ofstream(books.dir / left) << "tallybook restore\nbackup 20231229-140351\n";
        }
        const FolderState before = ReadFolder(books.dir);
        std::ostringstream out, err;
        EXPECT_EQ(RunNewYearCommand({"--data", dir, "--year", "2023", "--yes"}, out, err), 1) << left;
        EXPECT_EQ(err.str(), "tallybook: a restore of " + dir + " was cut short; finish it with: tallybook restore --data " +
                                 dir + " (nothing was changed)\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "") << left;
        std::filesystem::remove_all(books.dir / left);
    }
}

}  // namespace
}  // namespace tallybook::test
