// The program binary killed (SIGKILL) as it stores the first entry of a run, which first takes
// the run's backup of a register large enough for the kill to land in the middle of it. Whatever
// moment the kill comes, every backup that stands is whole (it holds the files as they were when
// the run began), the change log holds only whole lines, and the next run clears what the killed
// one left and backs up and logs as usual. And a store killed at each of its writes in turn: once
// the next start has settled the log, the record and its lines agree, whatever the moment.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "books/data_folder.h"
#include "books/record_tables.h"
#include "platform/change_log.h"
#include "platform/data_backup.h"
#include "platform/safekeeping.h"
#include "support/harness.h"
#include "support/kill_points.h"
#include "support/pty_program.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFiles[] = {"BANK", "CLASS", "SCREEN", "CONTRACT", "TRANSACT", "CARLOG", "Payck", "company"};

// The demo business with its register repeated to about 8 MB.
void LargeBusiness(const TempDir& dir) {
    for (const char* name : kDataFiles) std::ofstream(dir.path / name, std::ios::binary) << ReadDemoFile(name);
    const std::string demo = ReadDemoFile("TRANSACT");
    std::string large;
    while (large.size() < 8'000'000) large += demo;
    std::ofstream(dir.path / "TRANSACT", std::ios::binary) << large;
}

// From the splash screen to a stored entry: the date confirmed, Transactions, drive A, New
// entry, then the fields of one entry; the last group is the key that stores it.
const std::vector<std::string> kToNewEntry = {"x", "y", "A", "A", "A"};
const std::vector<std::string> kEntry = {"Killed\r", "\r", "7\r", "\r", "\r", "\r", "0\r"};

// Every line of the log whole: six columns, a line end.
void ExpectWholeLines(const std::string& log) {
    if (!log.empty()) {
        EXPECT_EQ(log.back(), '\n');
    }
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        EXPECT_EQ(std::count(log.begin() + static_cast<long>(at), log.begin() + static_cast<long>(end), '\t'), 5)
            << log.substr(at, end - at);
    }
}

TEST(SafekeepingUnderKills, EveryBackupLeftIsWholeAndTheNextRunGoesOn) {
    std::mt19937 random(23);
    // From before the backup has begun, through its middle, to after the store (about 100 ms
    // here for the backup).
    const int pausesMs[] = {0, 10, 30, 60, 90, 120, 200, 400};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        LargeBusiness(dir);
        std::vector<std::string> before;
        for (const char* name : kDataFiles) before.push_back(FileBytes(dir.path / name));
        {
            PtyProgram program({"--data", dir.path.string()});
            ASSERT_TRUE(program.waitIdle());
            for (const std::string& key : kToNewEntry) ASSERT_TRUE(program.answer(key));
            for (std::size_t g = 0; g + 1 < kEntry.size(); ++g) ASSERT_TRUE(program.answer(kEntry[g]));
            program.type(kEntry.back());
            std::this_thread::sleep_for(std::chrono::milliseconds(pausesMs[round % std::size(pausesMs)] +
                                                                  static_cast<int>(random() % 3)));
            ::kill(program.pid(), SIGKILL);
            program.finish();
        }
        // A backup that stands holds every file as it was before the run.
        for (const std::string& name : BackupNames(dir.path.string())) {
            for (std::size_t i = 0; i < std::size(kDataFiles); ++i) {
                EXPECT_EQ(FileBytes(dir.path / "backups" / name / kDataFiles[i]), before[i]) << name << " " << kDataFiles[i];
            }
        }
        ExpectWholeLines(FileBytes(dir.path / "CHANGES.LOG"));
        const std::string killed = FileBytes(dir.path / "TRANSACT");
        ASSERT_EQ(killed.size() % 80, 0u);

        // The next run: what the killed one left is cleared, its first change backed up and logged.
        {
            PtyProgram program({"--data", dir.path.string()});
            ASSERT_TRUE(program.waitIdle());
            for (const std::string& key : kToNewEntry) ASSERT_TRUE(program.answer(key));
            for (const std::string& group : kEntry) ASSERT_TRUE(program.answer(group));
            program.hangUp();
            program.finish();
        }
        for (const auto& e : fs::directory_iterator(dir.path / "backups")) {
            EXPECT_FALSE(e.path().filename().string().starts_with(".partial")) << e.path();
        }
        const std::vector<std::string> names = BackupNames(dir.path.string());
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(FileBytes(dir.path / "backups" / names.back() / "TRANSACT"), killed);
        const std::string log = FileBytes(dir.path / "CHANGES.LOG");
        ExpectWholeLines(log);
        const std::string record = std::to_string(killed.size() / 80 + 1);
        EXPECT_NE(log.find("\tTRANSACT\t" + record + "\tdescription\t(new)\t\"Killed\"" + std::string(kIntendedMark.size(), ' ') + "\n"),
                  std::string::npos)
            << log;
        // Whatever the killed run left is settled by the next start: no line is still intended.
        EXPECT_EQ(log.find(kIntendedMark), std::string::npos) << log;
        EXPECT_EQ(FileBytes(dir.path / "TRANSACT").size(), killed.size() + 80);
    }
}

// The lines about record n of TRANSACT, each without its line end.
std::vector<std::string> LinesAbout(const std::string& log, std::int64_t n) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = log.substr(at, end - at);
        if (LineIsAboutFile(line, "TRANSACT") && LineIsAboutRecord(line, n)) lines.push_back(line);
    }
    return lines;
}

TEST(SafekeepingUnderKills, AStoreKilledAtEachWriteLeavesTheRecordAndItsSettledLinesAgreeing) {
    const std::string entry = " yAAAKilled<Enter><Enter>7<Enter><Enter><Enter><Enter>0<Enter>";
    int kills = 0, stored = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at write " + std::to_string(at));
        TestProgram t;
        CopyDemo(t);
        t.writeFile("CHANGES.LOG", "2023-12-28 09:00:00\tBANK\t-\titems\t4\t7\n");
        Safekeeping& s = t.p.platform.safekeeping;
        tallybook::StartSafekeeping(s, t.p.platform.drives, DataFilesToBackUp(t.p.platform.drives), 0);
        const std::size_t records = t.readFile("TRANSACT").size() / 80;
        const bool killed = RunKilledAt(at, [&] {
            t.keys(entry);
            return t.run(StartUp);
        });
        // What the next start does first.
        SettleChangeLog(s, kRecordTables);
        const std::string log = t.readFile("CHANGES.LOG");
        EXPECT_EQ(log.rfind("2023-12-28 09:00:00\tBANK\t-\titems\t4\t7\n", 0), 0u) << log;
        ExpectWholeLines(log);
        EXPECT_EQ(log.find(kIntendedMark), std::string::npos) << log;
        const std::size_t now = t.readFile("TRANSACT").size() / 80;
        const std::vector<std::string> lines = LinesAbout(log, static_cast<std::int64_t>(records + 1));
        if (now == records + 1) {
            // Stored: every field's line, settled.
            ++stored;
            ASSERT_EQ(lines.size(), 12u) << log;
            for (const std::string& line : lines) EXPECT_EQ(StateOfLine(line), LineState::Settled) << line;
            EXPECT_NE(log.find("\tdescription\t(new)\t\"Killed\""), std::string::npos) << log;
        } else {
            // Not stored: no line claims it, unless it says the change was not done.
            EXPECT_EQ(now, records);
            for (const std::string& line : lines) EXPECT_EQ(StateOfLine(line), LineState::NotDone) << line;
        }
        if (!killed) break;
        ++kills;
        ASSERT_LT(at, 200);
    }
    EXPECT_GT(kills, 5);
    EXPECT_GT(stored, 1);
}

}  // namespace
}  // namespace tallybook::test
