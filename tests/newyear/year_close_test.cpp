// The close of a year on the demo books: what moves into the year's folder, what the new year
// starts with, and the refusals that change nothing.

#include <sys/file.h>

#include <cerrno>
#include <sstream>

#include <gtest/gtest.h>

#include "newyear/new_year_command.h"
#include "newyear/opening_balances.h"
#include "newyear/register_check.h"
#include "newyear/year_close.h"
#include "newyear/year_fixture.h"
#include "platform/data_dir_lock.h"
#include "platform/mbf.h"
#include "support/fault_injection.h"

namespace tallybook::test {
namespace {

CloseResult CloseBooks(const Books& books, int year = 2023, int banks = 2) {
    return CloseYear({books.path(), year, banks});
}

std::string Record(const std::string& bytes, int n) { return bytes.substr(static_cast<std::size_t>(n - 1) * 80, 80); }

TEST(YearClose, MovesTheYearAndStartsTheNextFromItsBalances) {
    Books books;
    const FolderState before = ReadFolder(books.dir);
    const CloseResult result = CloseBooks(books);
    ASSERT_EQ(result.outcome, CloseOutcome::Closed) << result.message;
    const FolderState after = ReadFolder(books.dir);

    // The closed year: every file of the folder as it was.
    for (const char* name : {"TRANSACT", "CARLOG", "Payck", "CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) {
        EXPECT_EQ(after.at(std::string("2023/") + name), before.at(name)) << name;
    }
    // Business files stay; the car log and payroll start empty.
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company"}) EXPECT_EQ(after.at(name), before.at(name)) << name;
    EXPECT_EQ(after.at("CARLOG"), "");
    EXPECT_EQ(after.at("Payck"), "");
    // Nothing of the close's own is left behind but its lines in the change log.
    EXPECT_EQ(after.size(), 8u + 8u + 1u) << FirstDifference(before, after);
    EXPECT_NE(after.at("CHANGES.LOG").find("\tTRANSACT\t-\tfile\t"), std::string::npos);

    // Contractors: names, addresses and numbers kept, every year total 0.
    const std::string& oldContract = before.at("CONTRACT");
    const std::string& newContract = after.at("CONTRACT");
    ASSERT_EQ(newContract.size(), oldContract.size());
    for (std::size_t at = 0; at + 118 <= newContract.size(); at += 118) {
        EXPECT_EQ(newContract.substr(at, 110), oldContract.substr(at, 110));
        EXPECT_EQ(MbfToDouble(reinterpret_cast<const unsigned char*>(newContract.data()) + at + 110), 0.0);
    }

    // The register: one opening record per bank, 1 January, carrying the last record's balances
    // byte for byte.
    const std::string& old = before.at("TRANSACT");
    const std::string last = Record(old, static_cast<int>(old.size() / 80));
    const std::string& fresh = after.at("TRANSACT");
    ASSERT_EQ(fresh.size(), 160u);
    for (int bank = 1; bank <= 2; ++bank) {
        TransactionBytes bytes{};
        std::copy_n(Record(fresh, bank).begin(), 80, bytes.begin());
        const TransactionRecord t = DecodeTransaction(bytes);
        EXPECT_EQ(t.month, 1);
        EXPECT_EQ(t.day, 1);
        EXPECT_EQ(t.description, "Opening balances         ");
        EXPECT_EQ(t.payee, std::string(23, ' '));
        EXPECT_EQ(t.amount, 0.0);
        EXPECT_EQ(t.classNumber, 0);
        EXPECT_EQ(t.contractorNumber, 0);
        EXPECT_EQ(t.checkNumber, 0);
        EXPECT_EQ(t.cleared, 'Y');
        EXPECT_EQ(t.bankNumber, bank);
        EXPECT_EQ(Record(fresh, bank).substr(64), last.substr(64));
    }
}

TEST(YearClose, OneBankGetsOneOpeningRecord) {
    Books books;
    ASSERT_EQ(CloseBooks(books, 2023, 1).outcome, CloseOutcome::Closed);
    EXPECT_EQ(ReadFolder(books.dir).at("TRANSACT").size(), 80u);
}

// Overwrites bytes of register record n, from `offset` on.
void PatchRecord(const std::filesystem::path& dir, int n, int offset, const std::string& bytes) {
    std::FILE* f = std::fopen((dir / "TRANSACT").c_str(), "r+b");
    std::fseek(f, (n - 1) * 80 + offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string Mbf(double value) {
    unsigned char bytes[8];
    DoubleToMbf(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 8);
}

// Each refusal names its reason and leaves every byte of the folder as it was.
TEST(YearClose, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path&);
        int year;
        const char* says;
    };
    const Case cases[] = {
        {"year folder exists", [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "2023"); },
         2023, "exists already"},
        {"a file named as the year", [](const std::filesystem::path& d) { std::FILE* f = std::fopen((d / "2023").c_str(), "w"); std::fclose(f); },
         2023, "exists already"},
        {"no register", [](const std::filesystem::path& d) { std::filesystem::remove(d / "TRANSACT"); }, 2023, "holds no entry"},
        {"register of 0 bytes", [](const std::filesystem::path& d) { std::filesystem::resize_file(d / "TRANSACT", 0); },
         2023, "holds no entry"},
        {"one empty record", [](const std::filesystem::path& d) {
             std::FILE* f = std::fopen((d / "TRANSACT").c_str(), "wb");
             std::fwrite(std::string(80, '\0').data(), 1, 80, f);
             std::fclose(f);
         }, 2023, "holds no entry"},
        {"year out of range", [](const std::filesystem::path&) {}, 1899, "between"},
        // A damaged register: the first bad record is named with what is wrong.
        {"month 13", [](const std::filesystem::path& d) { PatchRecord(d, 40, 0, "\x0d"); }, 2023,
         "/TRANSACT is damaged, record 40: month 13, not 1 to 12;"},
        {"day 32", [](const std::filesystem::path& d) { PatchRecord(d, 12, 1, "\x20"); }, 2023,
         "record 12: day 32, not 1 to 31"},
        {"bank 9", [](const std::filesystem::path& d) { PatchRecord(d, 100, 63, "\x09"); }, 2023,
         "record 100: bank 9, not 0 to 2"},
        {"an amount of 1e15", [](const std::filesystem::path& d) { PatchRecord(d, 7, 50, Mbf(-1e15)); }, 2023,
         "record 7: amount -1e+15, beyond any plausible figure"},
        {"a balance of 8.5e37", [](const std::filesystem::path& d) { PatchRecord(d, 261, 64, Mbf(8.5e37)); }, 2023,
         "record 261: bank 1 balance 8.5e+37, beyond any plausible figure"},
        {"the first of two faults", [](const std::filesystem::path& d) {
             PatchRecord(d, 200, 72, Mbf(1e20));
             PatchRecord(d, 201, 0, "\x0d");
         }, 2023, "record 200: bank 2 balance 1e+20"},
        {"a short trailing record", [](const std::filesystem::path& d) {
             std::FILE* f = std::fopen((d / "TRANSACT").c_str(), "ab");
             std::fwrite("\x0c\x1f", 1, 2, f);
             std::fclose(f);
         }, 2023, "record 262 is cut short, 2 of 80 bytes"},
    };
    for (const Case& c : cases) {
        Books books;
        c.prepare(books.dir);
        const FolderState before = ReadFolder(books.dir);
        const CloseResult result = CloseBooks(books, c.year);
        EXPECT_EQ(result.outcome, CloseOutcome::Refused) << c.name;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.name << ": " << result.message;
        EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "") << c.name;
    }
}

// A folder that takes no writes (read-only media) is refused on one line before anything is
// tried, instead of a close that fails at its first file.
TEST(YearClose, AReadOnlyFolderIsRefusedBeforeAnythingIsTried) {
    Books books;
    const FolderState before = ReadFolder(books.dir);
    FaultInjection readOnly(Fault{FaultCall::Open, 0, EROFS, 0});
    const CloseResult result = CloseBooks(books);
    EXPECT_EQ(result.outcome, CloseOutcome::Refused);
    EXPECT_EQ(result.message, books.path() + " is read-only: the close cannot write there");
    EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");
}

int Command(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
    std::ostringstream o, e;
    const int status = RunNewYearCommand(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return status;
}

TEST(NewYearCommand, ClosesAndRefusesWhileTheFolderIsHeld) {
    Books books;
    const FolderState before = ReadFolder(books.dir);
    std::string out, err;
    for (DataDirUse holder : {DataDirUse::Program, DataDirUse::SetUp}) {
        DataDirLock lock;
        ASSERT_EQ(LockDataDir(books.path(), holder, lock), DataDirLockResult::Taken);
        EXPECT_EQ(Command({"--data", books.path(), "--year", "2023"}, &out, &err), 1);
        EXPECT_NE(err.find(holder == DataDirUse::Program ? "tallybook is running on" : "set-up is running on"),
                  std::string::npos) << err;
        EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");
        UnlockDataDir(lock);
    }
    EXPECT_EQ(Command({"--data=" + books.path(), "--year=2023"}, &out, &err), 0) << err;
    // What the close will do, then what it did.
    EXPECT_EQ(out.rfind("The close of the year 2023 in " + books.path() + ":\n", 0), 0u) << out;
    const std::string closed =
        "tallybook: closed the year 2023 into " + books.path() + "/2023; the new year starts from its balances\n";
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), closed.size())), closed) << out;
    EXPECT_TRUE(std::filesystem::is_regular_file(books.dir / "2023" / "TRANSACT"));
    // Closing 2023 again is refused.
    EXPECT_EQ(Command({"--data", books.path(), "--year", "2023"}, &out, &err), 1);
    EXPECT_NE(err.find("exists already"), std::string::npos) << err;
}

// A damaged register is refused by the command on one line, before anything is backed up or
// logged; the books that are sound close as before, near-limit figures included.
TEST(NewYearCommand, RefusesADamagedRegisterOnOneLineChangingNothing) {
    Books books;
    PatchRecord(books.dir, 261, 64, Mbf(8.5e37));
    const FolderState before = ReadFolder(books.dir);
    std::string out, err;
    EXPECT_EQ(Command({"--data", books.path(), "--year", "2023"}, &out, &err), 1);
    EXPECT_EQ(err, "tallybook: the register " + books.path() +
                       "/TRANSACT is damaged, record 261: bank 1 balance 8.5e+37, beyond any plausible figure; "
                       "mend it (or restore a backup) before closing the year\n");
    EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");

    // A figure at the limit, and an empty record (month 0) between entries, as older registers
    // may hold, are no damage.
    PatchRecord(books.dir, 261, 64, Mbf(-kLargestPlausibleFigure));
    PatchRecord(books.dir, 3, 0, std::string(80, '\0'));
    EXPECT_EQ(Command({"--data", books.path(), "--year", "2023"}, &out, &err), 0) << err;
}

TEST(NewYearCommand, BadCommandLines) {
    Books books;
    const std::vector<std::vector<std::string>> bad = {
        {"--data", books.path()},
        {"--data", books.path(), "--year", "23"},
        {"--data", books.path(), "--year", "20x3"},
        {"--data", books.path(), "--year"},
        {"--data", books.path(), "--year", "2023", "--printer", "x"},
        {"--data", books.path(), "--year", "2023", "extra"},
        {"--data", (books.dir / "missing").string(), "--year", "2023"},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_EQ(Command(args, nullptr, &err), 2) << args.back();
        EXPECT_EQ(err.rfind("tallybook: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(books.dir / "2023"));
    std::string out;
    EXPECT_EQ(Command({"--help"}, &out), 0);
    EXPECT_EQ(out, NewYearUsage());
}

// A folder whose close was cut short is put right by the next program or set-up that locks it;
// a shared lock is made exclusive for that, which another running copy prevents.
TEST(NewYearCommand, TheNextStartSettlesACloseCutShort) {
    Books books;
    std::filesystem::create_directory(books.dir / "2023.closing");
    std::FILE* f = std::fopen((books.dir / "NEWYEAR.JOURNAL").c_str(), "w");
    std::fputs("tallybook close of the year\n2023\n", f);
    std::fclose(f);
    std::filesystem::copy_file(books.dir / "TRANSACT", books.dir / "2023.closing" / "TRANSACT");

    DataDirLock other, mine;
    ASSERT_EQ(LockDataDir(books.path(), DataDirUse::Program, other), DataDirLockResult::Taken);
    ASSERT_EQ(LockDataDir(books.path(), DataDirUse::Program, mine), DataDirLockResult::Taken);
    std::string notice;
    EXPECT_NE(SettleUnfinishedClose(books.path(), mine, false, notice).find("another copy"), std::string::npos);
    EXPECT_TRUE(CloseUnfinished(books.path()));
    UnlockDataDir(other);
    EXPECT_EQ(SettleUnfinishedClose(books.path(), mine, false, notice), "");
    EXPECT_EQ(notice, "undid the close of 2023 that was interrupted; the year is open");
    EXPECT_FALSE(CloseUnfinished(books.path()));
    EXPECT_FALSE(std::filesystem::exists(books.dir / "2023.closing"));
    // The lock is shared again: a second copy of the program may start.
    EXPECT_EQ(LockDataDir(books.path(), DataDirUse::Program, other), DataDirLockResult::Taken);
}

TEST(NewYearCommand, AJournalOfAnotherKindIsLeftForTheUser) {
    Books books;
    std::FILE* f = std::fopen((books.dir / "NEWYEAR.JOURNAL").c_str(), "w");
    std::fputs("something else\n", f);
    std::fclose(f);
    const FolderState before = ReadFolder(books.dir);
    const RecoveryResult r = FinishOrUndoClose(books.path());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("not a journal"), std::string::npos);
    EXPECT_EQ(CloseBooks(books).outcome, CloseOutcome::Refused);
    EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "");
}

// The program itself, started on a folder whose close was cut short after its commit, finishes
// the close before anything else (here it then stops, having no terminal) and says so.
TEST(NewYearCommand, TheProgramsStartFinishesACloseCutShort) {
    Books books;
    ASSERT_EQ(CloseBooks(books).outcome, CloseOutcome::Closed);
    const FolderState closed = ReadFolder(books.dir);
    // As a close killed after its commit leaves the folder: the year is in place, the new files
    // not yet.
    std::filesystem::rename(books.dir / "TRANSACT", books.dir / "TRANSACT.newyear");
    std::filesystem::copy_file(books.dir / "2023" / "TRANSACT", books.dir / "TRANSACT");
    std::FILE* f = std::fopen((books.dir / "NEWYEAR.JOURNAL").c_str(), "w");
    std::fputs("tallybook close of the year\n2023\n", f);
    std::fclose(f);

    const std::string errors = (books.dir / "stderr.txt").string();
    const std::string command = std::string(TALLYBOOK_PROGRAM) + " --data '" + books.path() + "' </dev/null >/dev/null 2>'" +
                                errors + "'";
    EXPECT_NE(std::system(command.c_str()), 0);  // no terminal
    std::FILE* e = std::fopen(errors.c_str(), "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, e), nullptr);
    std::fclose(e);
    std::filesystem::remove(errors);
    EXPECT_EQ(std::string(line), "tallybook: finished the close of 2023 that was interrupted\n");
    EXPECT_EQ(FirstDifference(closed, ReadFolder(books.dir)), "");
}

}  // namespace
}  // namespace tallybook::test
