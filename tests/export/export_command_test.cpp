// `tallybook export`: its command line, its errors, where its output goes, and that it leaves
// the data directory exactly as it found it, even while the program holds the register.

#include "export/export_command.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>

#include "export/export_fixture.h"
#include "import/import_store.h"
#include "newyear/year_close.h"
#include "support/fault_injection.h"

namespace tallybook {
namespace {

using namespace test;

// Names, bytes and modification times of everything under a directory.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::string state = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        if (e.is_regular_file()) state += ":" + ReadBytes(e.path());
        files[e.path().string()] = state;
    }
    return files;
}

struct Books {
    TempDir dir;
    Books() {
        WriteSmallBusiness(dir.path);
        WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    }
    std::string data() const { return dir.path.string(); }
};

TEST(ExportCommand, BadCommandLinesAreRefusedWithStatusTwo) {
    Books books;
    const std::string d = books.data();
    const std::string empty = (books.dir.path / "empty").string();
    std::filesystem::create_directory(empty);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "say which export"},
        {{"--data", d}, "say which export"},
        {{"xml", "--data", d}, "unknown export format xml: journal, csv, beancount, carlog or contractors"},
        {{"journal", "csv", "--data", d}, "unexpected argument csv"},
        {{"journal", "--data", d, "--drive", "D"}, "--drive takes A, B or C"},
        {{"journal", "--data", d, "--drive", "AB"}, "--drive takes A, B or C"},
        {{"journal", "--data", d, "--year", "87"}, "four digits"},
        {{"journal", "--data", d, "--year", "20x4"}, "four digits"},
        {{"journal", "--data", d, "--year"}, "--year needs a value"},
        {{"journal", "--data", d, "-o"}, "-o needs a value"},
        {{"journal", "--data", d, "--printer", "x"}, "this command takes no option --printer"},
        {{"journal", "--data", (books.dir.path / "nowhere").string()}, "does not exist"},
        // A folder without a business: the program's hint, not a failure to read CLASS.
        {{"csv", "--data", empty}, "no business in"},
        {{"journal", "--data", empty}, "yet; create one with: tallybook setup --data"},
        {{"carlog", "--exact", "--data", d}, "--exact is for the journal, csv, beancount and contractors exports"},
        {{"beancount", "--raw", "--data", d}, "--raw is for the csv, carlog and contractors exports"},
    };
    for (const auto& c : cases) {
        ExportRun run = RunExport(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
    }
    ExportRun help = RunExport({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, ExportUsage());
}

// The export reads; it never writes. The program holds the register and the contractor file
// open (locked) meanwhile, as it does in the transactions sub-menu.
TEST(ExportCommand, LeavesTheDataDirectoryUntouchedWhileTheProgramHoldsIt) {
    Books books;
    RecordFile held = OpenRecordFile((books.dir.path / "TRANSACT").string(), kTransactionRecordLength);
    RecordFile heldContract = OpenRecordFile((books.dir.path / "CONTRACT").string(), kContractorRecordLength);
    const auto before = Snapshot(books.dir.path);
    for (const char* format : {"journal", "csv"}) {
        for (const char* drive : {"A", "B"}) {
            ExportRun run = RunExport({format, "--data", books.data(), "--drive", drive, "--year", "2024"});
            if (std::string(drive) == "A") {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_NE(run.out.find("Opening sale"), std::string::npos);
            } else {
                // Drive B's directory (DATA/drive-b) does not exist: reported, not created.
                EXPECT_EQ(run.status, 1);
                EXPECT_NE(run.err.find("cannot open the register TRANSACT on drive B: path not found"),
                          std::string::npos) << run.err;
            }
        }
    }
    EXPECT_EQ(Snapshot(books.dir.path), before);
    CloseRecordFile(held);
    CloseRecordFile(heldContract);
}

TEST(ExportCommand, MissingFilesAreReportedAndNothingIsCreated) {
    TempDir dir;
    WriteSmallBusiness(dir.path);
    ExportRun noRegister = RunExport({"csv", "--data", dir.path.string()});
    EXPECT_EQ(noRegister.status, 1);
    EXPECT_EQ(noRegister.err,
              "tallybook export: cannot open the register TRANSACT on drive A: file not found (error 53)\n");
    EXPECT_FALSE(fs::exists(dir.path / "TRANSACT"));

    WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    fs::remove(dir.path / "BANK");
    ExportRun noBank = RunExport({"csv", "--data", dir.path.string()});
    EXPECT_EQ(noBank.status, 1);
    EXPECT_NE(noBank.err.find("cannot read BANK in " + dir.path.string() + ": file not found"),
              std::string::npos) << noBank.err;

    // Without CONTRACT, as for the program, there are no contractor names; nothing is created.
    WriteSmallBusiness(dir.path);
    fs::remove(dir.path / "CONTRACT");
    ExportRun noContract = RunExport({"journal", "--data", dir.path.string(), "--year", "2024"});
    EXPECT_EQ(noContract.status, 0) << noContract.err;
    EXPECT_NE(noContract.out.find("; record:5, contractor:contractor 1\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path / "CONTRACT"));
}

// Every format refuses the folder with `message` (status 1, nothing written) and leaves it as it is.
void ExpectEveryFormatRefused(const Books& books, const std::string& message) {
    const auto before = Snapshot(books.dir.path);
    for (const char* format : {"journal", "csv", "beancount", "carlog", "contractors"}) {
        const ExportRun run = RunExport({format, "--data", books.data(), "--year", "2024"});
        EXPECT_EQ(run.status, 1) << format;
        EXPECT_EQ(run.err, message) << format;
        EXPECT_EQ(run.out, "") << format;
    }
    EXPECT_EQ(Snapshot(books.dir.path), before);
}

// A close of the year cut short leaves the folder half moved (before its commit: the closed year
// being built beside the old files; after it: the year's folder made, the new register not yet in
// place). The export reads no such folder; once the next start has put it right, it does.
TEST(ExportCommand, AFolderWithACloseCutShortIsRefusedUntilPutRight) {
    for (int renameThatFails : {2, 3}) {  // the first rename after the journal's is the commit
        SCOPED_TRACE(renameThatFails);
        Books books;
        // The close runs in a child process that ends at that rename, as a kill would end it.
        const pid_t child = ::fork();
        if (child == 0) {
            Fault fault;
            fault.call = FaultCall::Rename;
            fault.nth = renameThatFails;
            fault.error = EIO;
            FaultInjection injection(fault, [] { ::_exit(0); });
            CloseYear({books.data(), 2024, 3});
            ::_exit(1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_TRUE(CloseUnfinished(books.data()));
        ExpectEveryFormatRefused(books, "tallybook export: a close of the year in " + books.data() +
                                            " was cut short; the next start of tallybook (or tallybook newyear) "
                                            "finishes or undoes it, then export again\n");

        ASSERT_TRUE(FinishOrUndoClose(books.data()).ok);
        ExportRun after = RunExport({"csv", "--data", books.data(), "--year", "2024"});
        EXPECT_EQ(after.status, 0) << after.err;
        // Undone, the register is the old year's; finished, it opens the new year.
        EXPECT_NE(after.out.find(renameThatFails == 2 ? "Opening sale" : "Opening balances"), std::string::npos)
            << after.out;
    }
}

// An import cut short after its records were written, before its journal was removed: the
// register holds the import's mark until the next start puts the old bytes back. The export
// reads no such folder; once it is rolled back, it does.
TEST(ExportCommand, AFolderWithAnImportCutShortIsRefusedUntilRolledBack) {
    Books books;
    // Record 2, a check not cleared, marked cleared by the import.
    std::string record = ReadBytes(books.dir.path / "TRANSACT").substr(kTransactionRecordLength, kTransactionRecordLength);
    ASSERT_NE(record[62], 'Y');
    record[62] = 'Y';
    ImportStore store;
    store.dataDir = books.data();
    store.writes.push_back({(books.dir.path / "TRANSACT").string(), kTransactionTable, 2, record});
    store.idsPath = (books.dir.path / "IMPORT1.IDS").string();
    store.idsText = "1\n";
    // The store runs in a child process that ends where it would put the new id list in place
    // (the second rename: the first put its journal in place).
    const pid_t child = ::fork();
    if (child == 0) {
        Fault fault;
        fault.call = FaultCall::Rename;
        fault.nth = 2;
        fault.error = EIO;
        FaultInjection injection(fault, [] { ::_exit(0); });
        Safekeeping none;
        StoreImport(store, none);
        ::_exit(1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(ImportUnfinished(books.data()));
    ASSERT_EQ(ReadBytes(books.dir.path / "TRANSACT")[kTransactionRecordLength + 62], 'Y');

    ExpectEveryFormatRefused(books, "tallybook export: an import in " + books.data() +
                                        " was cut short; the next start of tallybook (or tallybook import) "
                                        "undoes it, then export again\n");

    std::string notice;
    ASSERT_EQ(RollBackImport(books.data(), notice), "");
    ExportRun after = RunExport({"csv", "--data", books.data(), "--year", "2024"});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(MatchesExpected(after.out, "export/expected/small.csv"));
}

TEST(ExportCommand, DrivesYearAndOutputFile) {
    Books books;
    const fs::path b = books.dir.path / "drive-b";
    const fs::path elsewhere = books.dir.path / "elsewhere";
    fs::create_directory(b);
    fs::create_directory(elsewhere);
    fs::rename(books.dir.path / "TRANSACT", b / "TRANSACT");

    // The year comes from the clock (5 January 1987) unless --year gives it.
    ExportRun driveB = RunExport({"csv", "--data", books.data(), "--drive", "b"});
    EXPECT_EQ(driveB.status, 0) << driveB.err;
    EXPECT_NE(driveB.out.find("\r\n1,1987-03-01,Opening sale,"), std::string::npos) << driveB.out;

    fs::copy_file(b / "TRANSACT", elsewhere / "TRANSACT");
    const fs::path output = books.dir.path / "out" ;
    fs::create_directory(output);
    ExportRun toFile = RunExport({"journal", "--drive=C", "--data=" + books.data(),
                                  "--drive-c=" + elsewhere.string(), "--year=2025", "-o",
                                  (output / "books.journal").string()});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_NE(ReadBytes(output / "books.journal").find("2025-03-01 * Walk-in customer | Opening sale"),
              std::string::npos);

    ExportRun dash = RunExport({"csv", "--data", books.data(), "--drive", "B", "--output", "-"});
    EXPECT_EQ(dash.status, 0);
    EXPECT_NE(dash.out.find("record,date,"), std::string::npos);
}

// An output file that is one of the books is refused before anything is written to it.
TEST(ExportCommand, OutputOverAFileItReadsIsRefused) {
    Books books;
    const std::string register_ = ReadBytes(books.dir.path / "TRANSACT");
    for (const char* name : {"TRANSACT", "CLASS", "CONTRACT"}) {
        const fs::path target = books.dir.path / name;
        const std::string before = ReadBytes(target);
        ExportRun run = RunExport({"csv", "--data", books.data(), "-o", target.string()});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("is one of the files the export reads"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(target), before) << name;
    }
    // The same file under another name is the same file.
    fs::create_symlink(books.dir.path / "TRANSACT", books.dir.path / "link");
    ExportRun viaLink = RunExport({"csv", "--data", books.data(), "-o", (books.dir.path / "link").string()});
    EXPECT_EQ(viaLink.status, 2);
    EXPECT_EQ(ReadBytes(books.dir.path / "TRANSACT"), register_);
}

TEST(ExportCommand, AnOutputThatCannotBeWrittenIsAFailure) {
    Books books;
    ExportRun run = RunExport({"csv", "--data", books.data(), "-o", (books.dir.path / "no/such/dir/x.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    if (fs::exists("/dev/full")) {
        ExportRun full = RunExport({"journal", "--data", books.data(), "-o", "/dev/full"});
        EXPECT_EQ(full.status, 1);
        EXPECT_NE(full.err.find("failed; the export is incomplete"), std::string::npos) << full.err;
    }
}

// A file the export replaces keeps its old bytes whole when the disk fills up or a sync or the
// rename fails part-way, and no temporary file is left beside it; each format writes the same way.
TEST(ExportCommand, AFailedExportLeavesTheOldFile) {
    Books books;
    const fs::path target = books.dir.path / "out.txt";
    const struct {
        FaultCall call;
        int error;
        long bytesFirst;
    } faults[] = {{FaultCall::Write, ENOSPC, 4096}, {FaultCall::Write, EIO, 0}, {FaultCall::Fdatasync, EIO, 0},
                  {FaultCall::Rename, ENOSPC, 0}};
    for (const char* format : {"journal", "csv", "beancount"}) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(format) + " " + FaultCallName(f.call));
            WriteBytes(target, "the old export\n");
            ExportRun run;
            {
                FaultInjection injection(Fault{f.call, 1, f.error, f.bytesFirst});
                run = RunExport({format, "--data", books.data(), "-o", target.string()});
                EXPECT_TRUE(injection.fired());
            }
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("left as it was"), std::string::npos) << run.err;
            EXPECT_EQ(ReadBytes(target), "the old export\n");
            for (const auto& e : fs::directory_iterator(books.dir.path)) {
                EXPECT_EQ(e.path().filename().string().find("out.txt.tmp"), std::string::npos) << e.path();
            }
        }
        ExportRun whole = RunExport({format, "--data", books.data(), "-o", target.string()});
        EXPECT_EQ(whole.status, 0) << whole.err;
        EXPECT_EQ(ReadBytes(target), RunExport({format, "--data", books.data()}).out);
    }
}

// A large export reaches its file a megabyte at a time, past the file's own buffer: a disk that
// fills up in the first write or in one of those leaves the old file as well, and an export
// that succeeds holds what standard output gets.
TEST(ExportCommand, ALargeExportFailingPartWayLeavesTheOldFile) {
    Books books;
    const std::string twoRecords = SmallRegisterBytes().substr(0, 2 * kTransactionRecordLength);
    std::string manyRecords;
    for (int i = 0; i < 6000; ++i) manyRecords += twoRecords;
    WriteBytes(books.dir.path / "TRANSACT", manyRecords);
    const fs::path target = books.dir.path / "out.txt";
    for (const char* format : {"journal", "csv", "beancount"}) {
        const std::string whole = RunExport({format, "--data", books.data()}).out;
        ASSERT_GT(whole.size(), std::size_t{1} << 20) << format;
        for (const int nth : {1, 2, 3}) {
            SCOPED_TRACE(std::string(format) + " write " + std::to_string(nth));
            WriteBytes(target, "the old export\n");
            ExportRun run;
            {
                FaultInjection injection(Fault{FaultCall::Write, nth, ENOSPC, 4096});
                run = RunExport({format, "--data", books.data(), "-o", target.string()});
                EXPECT_TRUE(injection.fired());
            }
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("left as it was"), std::string::npos) << run.err;
            EXPECT_EQ(ReadBytes(target), "the old export\n");
        }
        ExportRun run = RunExport({format, "--data", books.data(), "-o", target.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadBytes(target) == whole) << format;
    }
}

}  // namespace
}  // namespace tallybook

namespace tallybook {
namespace {

using namespace test;

// Each export's --help says what it writes; the general help lists them all.
TEST(ExportCommand, EachFormatHasItsOwnHelp) {
    for (const char* format : {"journal", "csv", "beancount", "carlog", "contractors"}) {
        ExportRun run = RunExport({format, "--help"});
        EXPECT_EQ(run.status, 0) << format;
        EXPECT_EQ(run.out, ExportFormatUsage(format)) << format;
        EXPECT_TRUE(run.out.starts_with(std::string("Usage: tallybook export ") + format)) << run.out;
        EXPECT_NE(ExportUsage().find(std::string("  ") + format + " "), std::string::npos) << format;
        // Every line fits the 80 columns of the terminal it is read in.
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << format << ": " << line;
    }
}

// The register keeps no year: the export says which it used unless --year gave it, and a folder
// named for a year (a closed year, DIR/2023) dates its register in that year.
TEST(ExportCommand, TheYearIsSaidAndAYearFolderGivesItsOwn) {
    TempDir dir;
    const fs::path closed = dir.path / "2023";
    const fs::path other = dir.path / "books";
    for (const fs::path& folder : {closed, other}) {
        fs::create_directory(folder);
        WriteSmallBusiness(folder);
        WriteBytes(folder / "TRANSACT", SmallRegisterBytes());
    }
    const struct {
        std::vector<std::string> args;
        const char* firstDate;
        const char* message;
    } cases[] = {
        {{"csv", "--data", other.string()}, "1987-03-01",
         "tallybook export: the register's dates are in 1987 (this year); --year YYYY dates them in another year\n"},
        {{"csv", "--data", closed.string() + "/"}, "2023-03-01",
         "tallybook export: the register's dates are in 2023 (the year the folder 2023 is named for); "
         "--year YYYY dates them in another year\n"},
        {{"csv", "--data", closed.string(), "--year", "2022"}, "2022-03-01", ""},
    };
    for (const auto& c : cases) {
        ExportRun run = RunExport(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("\r\n1,") + c.firstDate + ","), std::string::npos) << c.firstDate;
        EXPECT_EQ(run.err, c.message);
    }
    ExportRun journal = RunExport({"journal", "--data", closed.string()});
    EXPECT_NE(journal.out.find("\n2023-03-01 * Walk-in customer | Opening sale\n"), std::string::npos);
    EXPECT_TRUE(journal.err.starts_with("tallybook export: the register's dates are in 2023")) << journal.err;
}

}  // namespace
}  // namespace tallybook
