// The program binary itself on a pseudo-terminal: killed while it stores entries, ended every
// way a program can end, met by a second copy on the same data directory, and on a read-only
// mount.

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "reconcile/payroll_check_file.h"
#include "reconcile/reconcile_fixture.h"
#include "support/harness.h"
#include "support/program_screens.h"
#include "support/pty_program.h"

namespace tallybook::test {
namespace {

// The demo business without a register.
void DemoBusiness(const std::filesystem::path& dir) {
    for (const char* name : {"BANK", "CLASS", "SCREEN", "CONTRACT", "CARLOG", "Payck", "company"}) {
        std::filesystem::copy_file(std::filesystem::path(TALLYBOOK_DEMO_DIR) / name, dir / name);
    }
}

// The keys of one new register entry, a group per field: description "Entry n", no payee, the
// amount n, no class, bank or contractor, and 0 at the changes prompt, which stores it.
std::vector<std::string> EntryKeys(int n) {
    return {"Entry " + std::to_string(n) + "\r", "\r", std::to_string(n) + "\r", "\r", "\r", "\r", "0\r"};
}

// From the splash screen to a new register entry on drive A.
bool ReachNewEntry(PtyProgram& program) {
    if (!program.waitIdle()) return false;
    for (const char* key : {"x", "y", "A", "A", "A"}) {
        if (!program.answer(key)) return false;
    }
    return true;
}

// Types key groups separated by '|', waiting after each until the program waits for the next
// key; after the last one only when `waitAfterLast`. False when the program did not come back.
bool TypeGroups(PtyProgram& program, const std::string& keys, bool waitAfterLast) {
    for (std::size_t at = 0, bar; at <= keys.size(); at = bar + 1) {
        bar = keys.find('|', at);
        if (bar == std::string::npos) bar = keys.size();
        program.type(keys.substr(at, bar - at));
        if ((bar < keys.size() || waitAfterLast) && !program.waitIdle()) return false;
    }
    return true;
}

// ---- Process death ------------------------------------------------------------------------------

// Rounds of: start the program, store a few entries, and kill it (SIGKILL) at a random key of the
// next entry after a random pause, sometimes just as it stores. The register then holds every
// entry whose store was answered (the program came back for the next key), each whole and in
// order, and at most the one being stored besides; the next start goes on from there.
TEST(ProcessDeath, KilledWhileStoringKeepsEveryAnsweredEntryWhole) {
    TempDir dir;
    DemoBusiness(dir.path);
    const std::filesystem::path transact = dir.path / "TRANSACT";
    std::mt19937 random(18);
    int stored = 0;  // entries the register holds, numbered 1.. in order
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PtyProgram program({"--data", dir.path.string()});
        ASSERT_TRUE(ReachNewEntry(program)) << program.output();
        const int complete = static_cast<int>(random() % 3);
        for (int i = 0; i < complete; ++i) {
            for (const std::string& group : EntryKeys(stored + 1)) ASSERT_TRUE(program.answer(group));
            ++stored;
        }
        const std::vector<std::string> keys = EntryKeys(stored + 1);
        // Every other round the kill comes with the key that stores, the others at any key.
        const std::size_t cut = round % 2 == 0 ? keys.size() - 1 : random() % keys.size();
        for (std::size_t g = 0; g < cut; ++g) ASSERT_TRUE(program.answer(keys[g]));
        program.type(keys[cut]);
        // From at once (before the program has read the key) to after the store.
        const int pauses[] = {0, 20, 100, 300, 1000};
        std::this_thread::sleep_for(std::chrono::microseconds(pauses[random() % 5]));
        ::kill(program.pid(), SIGKILL);
        const int status = program.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::string bytes = FileBytes(transact);
        ASSERT_EQ(bytes.size() % kTransactionRecordLength, 0u);
        const int records = static_cast<int>(bytes.size() / kTransactionRecordLength);
        const bool storeTyped = cut + 1 == keys.size();
        // The entry whose store key came with the kill may have been stored, or not yet.
        if (storeTyped && records == stored + 1) ++stored;
        ASSERT_EQ(records, stored);
        TestProgram reader;
        for (int n = 1; n <= records; ++n) {
            reader.writeFile("TRANSACT", bytes);
            const TransactionRecord r = StoredRecord(reader, n);
            EXPECT_EQ(r.description, "Entry " + std::to_string(n) + std::string(19 - std::to_string(n).size(), ' '));
            EXPECT_EQ(r.amount, n);
        }
    }
    // The next start counts the register as it stands.
    TestProgram t;
    t.writeFile("TRANSACT", FileBytes(transact));
    for (const char* name : {"BANK", "CLASS", "SCREEN", "CONTRACT"}) t.writeFile(name, FileBytes(dir.path / name));
    t.keys(" yAA");
    EXPECT_TRUE(t.run(StartUp));
    EXPECT_EQ(TrimRight(t.row(1)),
              "Transaction Sub Menu                       Maximum Record Number " + std::to_string(stored));
}

// ---- Non-ASCII input from a real terminal --------------------------------------------------------

// The terminal sends UTF-8: a letter of code page 437 is stored as its byte, a character with no
// such byte (an emoji) and a paste of thousands of them is left out, and the entry is stored whole.
TEST(RealTerminalInput, Utf8LettersAreStoredInCodePage437AndOthersLeftOut) {
    TempDir dir;
    DemoBusiness(dir.path);
    PtyProgram program({"--data", dir.path.string()});
    ASSERT_TRUE(ReachNewEntry(program)) << program.output();
    std::string emojis;
    for (int i = 0; i < 2000; ++i) emojis += "\xf0\x9f\x98\x80";
    std::vector<std::string> keys = EntryKeys(1);
    keys[0] = "Caf\xc3\xa9 " + emojis + "\xc3\xbc" "ber\r";
    for (const std::string& group : keys) ASSERT_TRUE(program.answer(group)) << program.output();
    ::kill(program.pid(), SIGTERM);
    program.finish();
    TestProgram reader;
    reader.writeFile("TRANSACT", FileBytes(dir.path / "TRANSACT"));
    EXPECT_EQ(StoredRecord(reader, 1).description, "Caf\x82 \x81" "ber" + std::string(16, ' '));
}

// A byte that cannot start or continue a UTF-8 character, or a character cut off by the next key,
// is dropped at once: the key after it is read as it stands, and Ctrl-C after it still leaves.
TEST(RealTerminalInput, BytesThatAreNoUtf8CharacterAreDroppedAndTheNextKeyIsRead) {
    for (const char* bad : {"\x80", "\xff", "\xc3", "\xe2\x82", "\xc3\xc3", "\xf0\x9f\x98"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(bad)));
        TempDir dir;
        DemoBusiness(dir.path);
        PtyProgram program({"--data", dir.path.string()}, {"LC_ALL=C.UTF-8"});
        ASSERT_TRUE(ReachNewEntry(program)) << program.output();
        std::vector<std::string> keys = EntryKeys(1);
        keys[0] = std::string("A") + bad + "B" + bad + "\xc3\xa9\r";
        for (const std::string& group : keys) ASSERT_TRUE(program.answer(group)) << program.output();
        // A cut-off character at a prompt, then Ctrl-C: the program leaves.
        program.type(std::string(bad) + "\x03");
        const int status = program.finish();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 130);
        TestProgram reader;
        reader.writeFile("TRANSACT", FileBytes(dir.path / "TRANSACT"));
        EXPECT_EQ(StoredRecord(reader, 1).description, "AB\x82" + std::string(22, ' '));
    }
}

// ---- The terminal given back ----------------------------------------------------------------------

// Whether the terminal is back in the modes it had before the program took it over.
::testing::AssertionResult ModesRestored(const termios& before, const termios& after) {
    const tcflag_t local = ICANON | ECHO | ISIG | IEXTEN;
    const tcflag_t input = ICRNL | IXON;
    if ((before.c_lflag & local) != (after.c_lflag & local)) return ::testing::AssertionFailure() << "local modes";
    if ((before.c_iflag & input) != (after.c_iflag & input)) return ::testing::AssertionFailure() << "input modes";
    if ((before.c_oflag & OPOST) != (after.c_oflag & OPOST)) return ::testing::AssertionFailure() << "output modes";
    return ::testing::AssertionSuccess();
}

// Whether the last of `enter` in the output is followed by `leave`.
bool LeftAfter(const std::string& output, const std::string& enter, const std::string& leave) {
    const std::size_t entered = output.rfind(enter);
    return entered != std::string::npos && output.find(leave, entered) != std::string::npos;
}

// Every way the program can end, each after storing an entry: the entry is on the disk, the
// terminal is in its old modes, the alternate screen is left and the cursor shown.
TEST(TerminalRestored, AfterEveryWayTheProgramEnds) {
    enum class End { Keys, Signal, HangUp };
    const struct {
        const char* name;
        End how;
        const char* keys;  // for End::Keys, after the entry, a key group at a time ('|' between)
        int signal;
        bool exited;
        int status;  // exit status, or the signal that ended it
    } cases[] = {
        {"exit from the main menu", End::Keys, "\r|0|0|y", 0, true, 0},
        {"Ctrl-C in a field", End::Keys, "\x03", 0, true, 130},
        {"SIGINT", End::Signal, "", SIGINT, true, 128 + SIGINT},
        {"SIGTERM", End::Signal, "", SIGTERM, true, 128 + SIGTERM},
        {"SIGHUP", End::Signal, "", SIGHUP, true, 128 + SIGHUP},
        {"the terminal closed", End::HangUp, "", 0, true, 128 + SIGHUP},
        {"a crash", End::Signal, "", SIGSEGV, false, SIGSEGV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        DemoBusiness(dir.path);
        PtyProgram program({"--data", dir.path.string()});
        ASSERT_TRUE(ReachNewEntry(program)) << program.output();
        for (const std::string& group : EntryKeys(1)) ASSERT_TRUE(program.answer(group));
        switch (c.how) {
            case End::Keys: ASSERT_TRUE(TypeGroups(program, c.keys, false)) << program.output(); break;
            case End::Signal: ::kill(program.pid(), c.signal); break;
            case End::HangUp: program.hangUp(); break;
        }
        const int status = program.finish();
        if (c.exited) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), c.status);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), c.status);
        }
        EXPECT_EQ(FileBytes(dir.path / "TRANSACT").size(), static_cast<std::size_t>(kTransactionRecordLength));
        // A closed terminal is gone: there are no modes to give back and nothing more is shown.
        if (c.how != End::HangUp) {
            EXPECT_TRUE(ModesRestored(program.modesAtStart(), program.modesNow()));
            EXPECT_TRUE(LeftAfter(program.output(), "\x1b[?1049h", "\x1b[?1049l")) << program.output();
            EXPECT_TRUE(LeftAfter(program.output(), "\x1b[?25l", "\x1b[?25h"));
        }
    }
}

// ---- A read-only folder -------------------------------------------------------------------------

// The files of the data directory by name, the spool files left out.
std::map<std::string, std::string> DataFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find("PRINTER") == std::string::npos) files[name] = FileBytes(entry.path());
    }
    return files;
}

// The books on a read-only mount (as a closed year on read-only media): the program opens them,
// says so on the main menu, shows and prints a record to a --printer file elsewhere, and refuses
// a new entry as on a write-protected disk; nothing in the folder changes. The mount is made in a
// mount namespace of this test's own, which the system removes with the process; where the test
// may not make one, it is skipped (the fault matrix covers the same through the system-call seam).
TEST(ReadOnlyFolder, OpensForReadingOnAReadOnlyMount) {
    TempDir dir, elsewhere;
    DemoBusiness(dir.path);
    std::filesystem::copy_file(std::filesystem::path(TALLYBOOK_DEMO_DIR) / "TRANSACT", dir.path / "TRANSACT");
    const std::map<std::string, std::string> before = DataFiles(dir.path);
    const char* folder = dir.path.c_str();
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "no mount namespace of its own here: " << std::strerror(errno);
    }
    struct Unmount {
        const char* folder;
        ~Unmount() { ::umount2(folder, MNT_DETACH); }
    } unmount{folder};
    ASSERT_EQ(::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    ASSERT_NE(::access(folder, W_OK), 0);

    const std::string printed = (elsewhere.path / "printed.txt").string();
    PtyProgram program({"--data", dir.path.string(), "--printer", printed});
    ASSERT_TRUE(program.waitIdle()) << program.output();
    for (const char* key : {"x", "y"}) ASSERT_TRUE(program.answer(key)) << program.output();
    EXPECT_NE(program.output().find("Read-only folder: the books can be viewed and printed, but nothing stored."),
              std::string::npos) << program.output();
    // Record 261 viewed and printed on paper.
    for (const char* key : {"A", "A", "B", "261\r", "D", "y", "0", "0"}) ASSERT_TRUE(program.answer(key)) << program.output();
    EXPECT_NE(FileBytes(printed).find("Record Number 261"), std::string::npos) << FileBytes(printed);
    // A new entry is refused when it is stored.
    for (const char* key : {"A", "A", "A"}) ASSERT_TRUE(program.answer(key)) << program.output();
    for (const std::string& group : EntryKeys(1)) ASSERT_TRUE(program.answer(group)) << program.output();
    EXPECT_NE(program.output().find("DISK WRITE PROTECTED"), std::string::npos) << program.output();
    program.type("\x03");
    EXPECT_EQ(WEXITSTATUS(program.finish()), 130);
    EXPECT_EQ(DataFiles(dir.path), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "backups"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "CHANGES.LOG"));
}

// ---- A second copy ------------------------------------------------------------------------------


// A second copy of the program on the same data directory meets each record file the first copy
// holds open: it is refused through the error screen and starts again at the splash screen,
// having changed nothing; the first copy then finishes its work and nothing of it is lost.
TEST(SecondCopy, IsRefusedOnEveryFileTheFirstHoldsAndNeitherLosesAnything) {
    const struct {
        const char* name;
        const char* firstKeys;   // the first copy, a key group at a time ('|' between)
        const char* secondKeys;  // the second copy, in the harness's notation
        const char* report;
        const char* firstFinish;  // the first copy's work, then its exit
        const char* grown;        // the file the first copy's work adds a record to
        std::size_t growth;
    } cases[] = {
        {"TRANSACT held by a new entry", "x|y|A|A|A", " yAAA", "PATH/FILE ACCESS ERROR   75  ON LINE  300",
         "Entry 1\r|\r|1\r|\r|\r|\r|0\r|\r|0|0|y", "TRANSACT", 80},
        {"CARLOG held by a new log entry", "x|y|C|A", " yCA", "PATH/FILE ACCESS ERROR   75  ON LINE  600",
         "Kent\r|9\r|\r|0|0|y", "CARLOG", 64},
        {"CONTRACT held by the 1099 forms", "x|y|D|B", " ", "PATH/FILE ACCESS ERROR   75  ON LINE  100",
         "0\r|0|y", "", 0},
        {"Payck (and TRANSACT) held by the reconciliation",
         "x|y|B|A|1\r|31\r|1200\r|1\r| |n|n|n|y", " yBA", "PATH/FILE ACCESS ERROR   75  ON LINE  300",
         "y", "Payck", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        DemoBusiness(dir.path);
        std::filesystem::create_directory(dir.path / "b");
        std::filesystem::create_directory(dir.path / "c");
        // A small register for the reconciliation: checks 101, 102 and 103 on bank 1 in January.
        const std::string transact = RegisterBytes({
            MakeTransaction(1, 2, "Opening deposit", "", 1250, 1, 1, 0, 1250, 0),
            MakeTransaction(1, 10, "Seed order", "Green Supply", 100, 2, 1, 101, 1150, 0),
            MakeTransaction(1, 20, "Fuel", "Valley Oil", 50, 2, 1, 102, 1100, 0),
            MakeTransaction(1, 25, "Mower repair", "Ace Small Engine", 100, 2, 1, 103, 1000, 0),
        });
        std::ofstream(dir.path / "TRANSACT", std::ios::binary) << transact;
        std::ofstream(dir.path / "Payck", std::ios::binary)
            << PayrollRecord(1, 15, 501, 50, 1) + PayrollRecord(1, 31, 502, 75, 2);

        PtyProgram first({"--data", dir.path.string()});
        ASSERT_TRUE(first.waitIdle());
        ASSERT_TRUE(TypeGroups(first, c.firstKeys, true)) << first.output();
        const auto before = DataFiles(dir.path);

        TestProgram second;
        second.p.platform.drives = Drives{dir.path.string(), (dir.path / "b").string(), (dir.path / "c").string()};
        second.p.platform.printer.target = (dir.path / "PRINTER-2.TXT").string();
        second.terminal.recordScreens = true;
        second.keys(std::string(c.secondKeys) + " ");
        EXPECT_TRUE(second.run(StartUp));
        // The report, and after its key the splash screen.
        const std::vector<std::string>& screens = second.terminal.screens;
        std::size_t report = 0;
        while (report < screens.size() && screens[report].find(" ON LINE ") == std::string::npos) ++report;
        ASSERT_LT(report + 1, screens.size()) << screens.back();
        EXPECT_NE(screens[report].find(std::string(c.report) + "\n PRESS ANY KEY TO CONTINUE\n"), std::string::npos)
            << screens[report];
        EXPECT_EQ(screens[report + 1], SplashScreen());
        CloseAllFiles(second.p.platform);
        EXPECT_EQ(DataFiles(dir.path), before);

        // The payroll file is held too: the second copy cannot open it even where it does not meet
        // the register first.
        if (std::string(c.name).rfind("Payck", 0) == 0) {
            EXPECT_EQ(FailureCode([&] { OpenPayrollChecks(second.p); }), errc::PathFileAccessError);
            CloseAllFiles(second.p.platform);
        }

        // The first copy finishes its work and exits.
        const bool reconciling = std::string(c.firstFinish) == "y";
        ASSERT_TRUE(TypeGroups(first, c.firstFinish, reconciling)) << first.output();
        if (reconciling) ::kill(first.pid(), SIGTERM);  // check 501 marked, the run goes on
        first.finish();
        const auto after = DataFiles(dir.path);
        for (const auto& [name, bytes] : before) {
            if (name == c.grown && c.growth > 0) {
                EXPECT_EQ(after.at(name).size(), bytes.size() + c.growth) << name;
                EXPECT_EQ(after.at(name).substr(0, bytes.size()), bytes) << name;
            } else if (name == c.grown) {
                EXPECT_NE(after.at(name), bytes) << name;  // the mark the first copy stored
            } else {
                EXPECT_EQ(after.at(name), bytes) << name;
            }
        }
    }
}

// ---- The command line ---------------------------------------------------------------------------

// The program as a user starts it: --date proposes its day at the date question; a date that does
// not exist, or a terminal that cannot show the screens, is refused on one line with status 2
// before the terminal is touched; --help lists the commands and exits.
TEST(CommandLine, TheWorkingDateAndTheHelpOfTheRealProgram) {
    TempDir dir;
    DemoBusiness(dir.path);
    {
        PtyProgram program({"--data", dir.path.string(), "--date", "2023-12-29"});
        ASSERT_TRUE(program.waitIdle());
        ASSERT_TRUE(program.answer("x"));
        EXPECT_NE(program.output().find("29 Dec 2023"), std::string::npos) << program.output();
        program.type("\x03");
        EXPECT_EQ(WEXITSTATUS(program.finish()), 130);
    }
    {
        PtyProgram program({"--data", dir.path.string(), "--date", "2023-02-29"});
        const int status = program.finish();
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(program.output(),
                  "tallybook: option --date: 2023-02-29 is no date from 1900 to 2100 written YYYY-MM-DD, "
                  "such as 2023-12-29\r\n");
    }
    // A terminal the screens cannot be drawn on is refused on one line, before anything is drawn.
    for (const auto& [term, why] : {std::pair<std::string, std::string>{"dumb", "it cannot move the cursor"},
                                    {"no-such-terminal", "no terminal of that name is known here"}}) {
        PtyProgram program({"--data", dir.path.string()}, {"TERM=" + term});
        const int status = program.finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << term;
        EXPECT_EQ(program.output(), "tallybook: cannot use this terminal (TERM=" + term + "): " + why + "\r\n");
        EXPECT_TRUE(ModesRestored(program.modesAtStart(), program.modesNow())) << term;
    }
    {
        PtyProgram program({"--help"});
        EXPECT_EQ(WEXITSTATUS(program.finish()), 0);
        EXPECT_NE(program.output().find("\n  setup "), std::string::npos) << program.output();
        EXPECT_NE(program.output().find("\n  export "), std::string::npos);
        EXPECT_NE(program.output().find("--printer '|lp'"), std::string::npos);
    }
}

}  // namespace
}  // namespace tallybook::test
