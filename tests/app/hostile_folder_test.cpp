// What a data folder may hold that the program did not put there: links out of the folder, a FIFO
// or a device under one of its names. Nothing the program removes, renames, lists, reads or writes
// inside the folder is reached through a link; what is not a regular file or a real folder is
// refused, naming it; nothing outside the folder changes and nothing waits forever.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "books/data_folder.h"
#include "newyear/new_year_command.h"
#include "newyear/year_close.h"
#include "platform/safekeeping.h"
#include "log/change_log_command.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

// A folder beside the data folder, with files another business or the user keeps there.
struct Victim {
    fs::path path;
    explicit Victim(const TempDir& beside) : path(beside.path / "victim") {
        fs::create_directory(path);
        for (const char* name : {"TRANSACT", "notes.txt"}) std::ofstream(path / name, std::ios::binary) << name;
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(path)) all[e.path().filename().string()] = FileBytes(e.path());
        return all;
    }
};

// The close of 2023 cut short, with its staging folder a link to a folder outside: the start's
// undo, set-up's and newyear's all refuse it in one line naming the link, and remove nothing.
TEST(HostileFolder, AStagingFolderLinkedOutsideIsNeverEmptied) {
    TempDir base;
    const fs::path data = base.path / "books";
    fs::create_directory(data);
    CopyDemoBooks(data);
    const Victim victim(base);
    const auto victimBefore = victim.files();
    std::ofstream(data / kCloseJournalName, std::ios::binary) << "tallybook close of the year\n2023\n";
    fs::create_directory_symlink("../victim", data / "2023.closing");

    const RecoveryResult recovery = FinishOrUndoClose(data.string());
    EXPECT_FALSE(recovery.ok);
    EXPECT_NE(recovery.message.find((data / "2023.closing").string() + ": a symbolic link"), std::string::npos)
        << recovery.message;
    std::ostringstream out, err;
    EXPECT_EQ(RunNewYearCommand({"--data", data.string(), "--year", "2023"}, out, err), 1);
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("2023.closing: a symbolic link"), std::string::npos) << said;

    EXPECT_EQ(victim.files(), victimBefore);
    EXPECT_TRUE(fs::is_symlink(data / "2023.closing"));
    EXPECT_TRUE(fs::exists(data / kCloseJournalName));
}

// A closed year's folder that is a link to another business's folder is not one of this
// business's years.
TEST(HostileFolder, AYearFolderLinkedElsewhereIsNoClosedYear) {
    TempDir base;
    const fs::path data = base.path / "books";
    fs::create_directories(data / "2022");
    std::ofstream(data / "2022" / "TRANSACT", std::ios::binary) << std::string(80, '\0');
    const Victim other(base);
    fs::create_directory_symlink("../victim", data / "2023");
    EXPECT_EQ(ClosedYears(data.string()), std::vector<int>{2022});
}

// The program's stores with a data file, the change log or the backups' folder linked out of the
// folder, or the change log a FIFO: the store is refused on the error screen (a link to a data
// file, the log) or told on the main menu (the backup), and the file outside keeps its bytes.
TEST(HostileFolder, AStoreNeverWritesThroughALinkNorWaitsOnAFifo) {
    const struct {
        const char* name;
        const char* planted;  // the folder's name that is a link (or a FIFO)
        bool fifo;
        const char* shown;    // on the screen after the store
    } cases[] = {
        {"car log linked out", "CARLOG", false, "PATH/FILE ACCESS ERROR   75"},
        {"change log linked out", "CHANGES.LOG", false, "PATH/FILE ACCESS ERROR   75"},
        {"change log a FIFO", "CHANGES.LOG", true, "PATH/FILE ACCESS ERROR   75"},
        {"backups linked out", "backups", false, "No backup made (making a folder in backups: a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        CopyDemo(t);
        const fs::path outside = t.dir.path / ".." / (t.dir.path.filename().string() + "-outside");
        fs::create_directory(outside);
        struct Cleanup {
            fs::path p;
            ~Cleanup() { fs::remove_all(p); }
        } cleanup{outside};
        const std::string carlog = t.readFile("CARLOG");
        std::ofstream(outside / "CARLOG", std::ios::binary) << carlog;
        std::ofstream(outside / "CHANGES.LOG", std::ios::binary) << "";
        const fs::path planted = t.dir.path / c.planted;
        fs::remove(planted);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
        } else if (std::string(c.planted) == "backups") {
            fs::create_directory_symlink(outside, planted);
        } else {
            fs::create_symlink(outside / c.planted, planted);
        }
        StartSafekeeping(t.p.platform.safekeeping, t.p.platform.drives, DataFilesToBackUp(t.p.platform.drives),
                         kDefaultBackupsKept);
        t.terminal.recordScreens = true;
        t.keys(" yCAKent<Enter>9<Enter>");
        EXPECT_TRUE(t.run(StartUp));
        // The backup's failure waits for the main menu; the others are on the error screen.
        bool shown = TakeBackupProblem(t.p.platform.safekeeping, std::string::npos).find(c.shown) != std::string::npos;
        for (const std::string& screen : t.terminal.screens) shown = shown || screen.find(c.shown) != std::string::npos;
        EXPECT_TRUE(shown) << t.screen();
        EXPECT_EQ(FileBytes(outside / "CARLOG"), carlog);
        EXPECT_EQ(FileBytes(outside / "CHANGES.LOG"), "");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), 2);
    }
}

// `tallybook log` on a change log that is a FIFO, a link to /dev/zero, or a file with a line far
// longer than any the program writes: refused in one line, or shown with the long line cut.
TEST(HostileFolder, TheLogCommandRefusesWhatIsNoFileAndCutsALongLine) {
    TempDir dir;
    const std::string data = dir.path.string();
    const auto run = [&](int status, const std::string& expectedErr) {
        std::ostringstream out, err;
        EXPECT_EQ(RunChangeLogCommand({"--data", data}, out, err), status);
        const std::string said = err.str();
        EXPECT_NE(said.find(expectedErr), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), expectedErr.empty() ? 0 : 1) << said;
        return out.str();
    };
    ASSERT_EQ(::mkfifo((dir.path / "CHANGES.LOG").c_str(), 0644), 0);
    EXPECT_EQ(run(1, "CHANGES.LOG: not a regular file"), "");
    fs::remove(dir.path / "CHANGES.LOG");
    fs::create_symlink("/dev/zero", dir.path / "CHANGES.LOG");
    EXPECT_EQ(run(1, "CHANGES.LOG: a symbolic link"), "");
    fs::remove(dir.path / "CHANGES.LOG");
    std::ofstream(dir.path / "CHANGES.LOG", std::ios::binary)
        << "short\tline\n" << std::string(100000, 'x') << "\nlast\n";
    EXPECT_EQ(run(0, ""), "short\tline\n" + std::string(4096, 'x') + " [cut]\nlast\n");
}

}  // namespace
}  // namespace tallybook::test
