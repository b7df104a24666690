// The close of a year under failing disks and killed processes. Every system call the close
// makes to change the disk is in turn made to fail (a full disk, an I/O error) or is the point at
// which the process is killed; afterwards, and after the next start has finished or undone what
// was left, the folder holds either the old year exactly or the new year with the closed year's
// folder whole, never a mixture; and the new year has the close's lines in the change log, once.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include <sstream>

#include "newyear/new_year_command.h"
#include "newyear/year_close.h"
#include "platform/data_backup.h"
#include "restore/restore.h"
#include "newyear/year_fixture.h"
#include "platform/system_calls.h"
#include "support/fault_injection.h"
#include "support/kill_points.h"

namespace tallybook::test {
namespace {

CloseResult Close(const Books& b) { return CloseYear({b.path(), 2023, 2}); }

// The folder after a close that went through, computed once.
const FolderState& ClosedState() {
    static const FolderState state = [] {
        Books books;
        EXPECT_EQ(Close(books).outcome, CloseOutcome::Closed);
        return ReadFolder(books.dir);
    }();
    return state;
}

// The closed year's folder alone, from a folder state.
FolderState YearPart(const FolderState& state) {
    FolderState part;
    for (const auto& [name, bytes] : state) {
        if (name.rfind("2023/", 0) == 0) part[name] = bytes;
    }
    return part;
}

// The folder less its change log, whose lines carry the time they were written.
FolderState WithoutLog(FolderState state) {
    state.erase("CHANGES.LOG");
    return state;
}

// The change log's lines less their times.
std::string Untimed(const FolderState& state) {
    if (!state.count("CHANGES.LOG")) return "";
    const std::string& log = state.at("CHANGES.LOG");
    std::string lines;
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        lines += log.substr(log.find('\t', at), end + 1 - log.find('\t', at));
    }
    return lines;
}

// The old year with no line in the change log, or the new year with the close's lines in it once.
::testing::AssertionResult OldOrNewYear(const FolderState& before, const FolderState& now) {
    if (WithoutLog(now) == WithoutLog(before)) {
        if (Untimed(now) != Untimed(before)) return ::testing::AssertionFailure() << "the old year, with lines logged";
        return ::testing::AssertionSuccess() << "old year";
    }
    if (WithoutLog(now) == WithoutLog(ClosedState())) {
        if (Untimed(now) != Untimed(ClosedState())) {
            return ::testing::AssertionFailure() << "the new year, without its lines in the log once:\n" << Untimed(now);
        }
        return ::testing::AssertionSuccess() << "new year";
    }
    return ::testing::AssertionFailure() << "neither year: against the old, " << FirstDifference(before, now)
                                         << "; against the new, " << FirstDifference(ClosedState(), now);
}

// ---- Failing calls ---------------------------------------------------------------------------

TEST(YearCloseFaults, EveryFailingCallLeavesOneYearOrTheOther) {
    const FaultCall calls[] = {FaultCall::Open,   FaultCall::Write, FaultCall::Fdatasync, FaultCall::Rename,
                               FaultCall::Link,   FaultCall::Unlink, FaultCall::Mkdir,    FaultCall::Rmdir};
    int faultsMet = 0;
    for (FaultCall call : calls) {
        for (int error : {ENOSPC, EIO}) {
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(FaultCallName(call) + " #" + std::to_string(nth) + " errno " + std::to_string(error));
                Books books;
                const FolderState before = ReadFolder(books.dir);
                CloseResult result;
                bool fired = false;
                {
                    Fault fault;
                    fault.call = call;
                    fault.nth = nth;
                    fault.error = error;
                    FaultInjection injection(fault);
                    result = Close(books);
                    fired = injection.fired();
                }
                if (!fired) {
                    EXPECT_EQ(result.outcome, CloseOutcome::Closed) << result.message;
                    EXPECT_TRUE(OldOrNewYear(before, ReadFolder(books.dir)));
                    break;
                }
                ++faultsMet;
                EXPECT_NE(result.outcome, CloseOutcome::Refused) << result.message;
                if (result.message.find("nothing was changed") != std::string::npos) {
                    // Undone at once: not a byte moved, and nothing left for the next start.
                    EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");
                }
                // The next start puts right whatever is left.
                const RecoveryResult recovered = FinishOrUndoClose(books.path());
                EXPECT_TRUE(recovered.ok) << recovered.message;
                EXPECT_FALSE(CloseUnfinished(books.path()));
                EXPECT_TRUE(OldOrNewYear(before, ReadFolder(books.dir)));
            }
        }
    }
    EXPECT_GT(faultsMet, 40);
}

// A failure while putting right a close cut short leaves the journal, and the start after that
// finishes the job.
TEST(YearCloseFaults, AFailingRecoveryIsPutRightByTheNextOne) {
    for (FaultCall call : {FaultCall::Rename, FaultCall::Unlink, FaultCall::Rmdir, FaultCall::Fdatasync}) {
        SCOPED_TRACE(FaultCallName(call));
        for (bool committed : {false, true}) {
            Books books;
            const FolderState before = ReadFolder(books.dir);
            {
                // Cut the close short before (the first rename after the journal's is the commit) or
                // after its commit.
                Fault fault;
                fault.call = FaultCall::Rename;
                fault.nth = committed ? 3 : 2;
                fault.error = EIO;
                FaultInjection injection(fault);
                Close(books);
            }
            {
                Fault fault;
                fault.call = call;
                fault.error = EIO;
                FaultInjection injection(fault);
                FinishOrUndoClose(books.path());
            }
            EXPECT_TRUE(FinishOrUndoClose(books.path()).ok);
            EXPECT_FALSE(CloseUnfinished(books.path()));
            const FolderState after = ReadFolder(books.dir);
            EXPECT_TRUE(OldOrNewYear(before, after));
        }
    }
}

// ---- Killed processes ------------------------------------------------------------------------

TEST(YearCloseKills, KilledAtEveryStepTheNextStartFinishesOrUndoes) {
    int kills = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        Books books;
        const FolderState before = ReadFolder(books.dir);
        const bool killed = RunKilledAt(at, [&] { return Close(books).outcome == CloseOutcome::Closed; });
        const FolderState left = ReadFolder(books.dir);
        // Whatever the moment, a year's folder that is there is whole.
        if (left.count("2023/TRANSACT")) {
            EXPECT_EQ(YearPart(left), YearPart(ClosedState()));
        }
        if (!killed) {
            EXPECT_EQ(FirstDifference(WithoutLog(ClosedState()), WithoutLog(left)), "");
            EXPECT_TRUE(OldOrNewYear(before, left));
            break;
        }
        ++kills;
        const RecoveryResult recovered = FinishOrUndoClose(books.path());
        EXPECT_TRUE(recovered.ok) << recovered.message;
        EXPECT_TRUE(OldOrNewYear(before, ReadFolder(books.dir)));
        ASSERT_LT(at, 500);
    }
    EXPECT_GT(kills, 20);
}

// The start that puts a cut-short close right may itself be killed, at any of its steps; the
// start after it still ends with one year or the other.
TEST(YearCloseKills, KilledWhilePuttingRightTheNextStartStillDoes) {
    // Cut short before the commit (while the closed year is built) and after it (while the new
    // files are put in place).
    for (int closeKilledAt : {12, 42}) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE("close killed at " + std::to_string(closeKilledAt) + ", recovery at " + std::to_string(at));
            Books books;
            const FolderState before = ReadFolder(books.dir);
            if (!RunKilledAt(closeKilledAt, [&] { return Close(books).outcome == CloseOutcome::Closed; })) break;
            const bool killed = RunKilledAt(at, [&] { return FinishOrUndoClose(books.path()).ok; });
            EXPECT_TRUE(FinishOrUndoClose(books.path()).ok);
            EXPECT_TRUE(OldOrNewYear(before, ReadFolder(books.dir)));
            if (!killed) break;
            ASSERT_LT(at, 100);
        }
    }
}

// A close cut short after its new year's files were written but before its commit, whose undo at
// the next start is itself cut short just after the closed year's staging folder went: with
// neither the staging folder nor the year's folder there, the start after that must undo the
// close again, never put the new year's files in place without the closed year beside them.
TEST(YearCloseKills, AnUndoCutShortAfterTheStagingFolderWentIsUndoneAgain) {
    Books books;
    const FolderState before = ReadFolder(books.dir);
    const std::string staging = books.path() + "/2023.closing";
    // The last moment before the commit: the call after it makes the year's folder.
    int beforeCommit = 0;
    for (int at = 1; at < 500; ++at) {
        Books trial;
        RunKilledAt(at, [&] { return Close(trial).outcome == CloseOutcome::Closed; });
        if (std::filesystem::exists(trial.dir / "2023")) break;
        beforeCommit = at;
    }
    ASSERT_TRUE(RunKilledAt(beforeCommit, [&] { return Close(books).outcome == CloseOutcome::Closed; }));
    ASSERT_TRUE(std::filesystem::exists(books.dir / "TRANSACT.newyear"));
    ASSERT_TRUE(std::filesystem::is_directory(staging));
    const auto staged = std::distance(std::filesystem::directory_iterator(staging), {});
    {
        // The start removes a journal still being written (none here), then the undo removes the
        // staged files and the staging folder, and fails at the next removal.
        FaultInjection injection(Fault{FaultCall::Unlink, static_cast<int>(staged) + 2, EIO, 0});
        EXPECT_FALSE(FinishOrUndoClose(books.path()).ok);
        EXPECT_TRUE(injection.fired());
    }
    ASSERT_FALSE(std::filesystem::exists(staging));
    ASSERT_FALSE(std::filesystem::exists(books.dir / "2023"));
    const RecoveryResult again = FinishOrUndoClose(books.path());
    EXPECT_TRUE(again.ok) << again.message;
    EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");
}

// ---- tallybook restore, killed ------------------------------------------------------------------

// The folder less its backups and change log: what a restore puts back.
FolderState BooksPart(const FolderState& state) {
    FolderState books;
    for (const auto& [name, bytes] : state) {
        if (!name.starts_with("backups/") && name != "CHANGES.LOG") books[name] = bytes;
    }
    return books;
}

// A restore that undoes a close and a closed year's later change, killed at every step that
// changes the disk: the next tallybook restore leaves the folder as it was before the restore or
// as at the backup, never a mixture, and the restore's line is in the change log once it is done.
TEST(RestoreKills, KilledAtEveryStepTheNextRestoreFinishesOrLeavesTheFolder) {
    Books books;
    // Drive B's register is in the backup too, and is staged in the drive's own folder.
    std::filesystem::create_directory(books.dir / "drive-b");
    std::filesystem::copy_file(books.dir / "TRANSACT", books.dir / "drive-b" / "TRANSACT");
    std::filesystem::resize_file(books.dir / "drive-b" / "TRANSACT", 160);
    const FolderState beforeClose = BooksPart(ReadFolder(books.dir));
    std::ostringstream out, err;
    ASSERT_EQ(RunNewYearCommand({"--data", books.path(), "--year", "2023"}, out, err), 0) << err.str();
    const std::string backup = BackupNames(books.path()).front();
    // A mark of the reconciliation in the closed year, and a new entry.
    std::filesystem::resize_file(books.dir / "2023" / "Payck", 90);
    std::filesystem::resize_file(books.dir / "TRANSACT", 240);
    std::filesystem::resize_file(books.dir / "drive-b" / "TRANSACT", 80);
    const std::filesystem::path model = books.dir.string() + "-model";
    CopyFolder(books.dir, model);
    const FolderState beforeRestore = BooksPart(ReadFolder(books.dir));
    int kills = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        std::filesystem::remove_all(books.dir);
        CopyFolder(model, books.dir);
        const bool killed = RunKilledAt(at, [&] {
            std::ostringstream o, e;
            return RunRestoreCommand({"--data", books.path(), backup}, o, e) == 0;
        });
        if (killed) {
            ++kills;
            std::ostringstream o, e;
            EXPECT_EQ(RunRestoreCommand({"--data", books.path()}, o, e), 0) << e.str();
        }
        EXPECT_FALSE(RestoreUnfinished(books.path()));
        const FolderState left = BooksPart(ReadFolder(books.dir));
        const bool restored = FirstDifference(left, beforeClose).empty();
        EXPECT_TRUE(restored || FirstDifference(left, beforeRestore).empty())
            << "restored: " << FirstDifference(left, beforeClose) << "; as before: " << FirstDifference(left, beforeRestore);
        if (restored) {
            EXPECT_NE(books.dir.string(), "");
            const std::string log = ReadFolder(books.dir).at("CHANGES.LOG");
            EXPECT_NE(log.find("\t-\t-\trestore\t"), std::string::npos);
        }
        if (!killed) {
            EXPECT_TRUE(restored);
            break;
        }
        ASSERT_LT(at, 400);
    }
    std::filesystem::remove_all(model);
    EXPECT_GT(kills, 20);
}

}  // namespace
}  // namespace tallybook::test
