// Backups of a data folder: what is copied, what is linked, how many are kept, and what a
// failing disk leaves behind (nothing).

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "books/data_folder.h"
#include "platform/data_backup.h"
#include "support/fault_injection.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

// 2023-12-29 at noon and a few seconds after, local time.
std::time_t At(int second) {
    std::tm t{};
    t.tm_year = 123;
    t.tm_mon = 11;
    t.tm_mday = 29;
    t.tm_hour = 12;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

struct Folder {
    TempDir dir;
    Folder() {
        write("TRANSACT", std::string(800, 'T'));
        write("CLASS", "3\r\n\"Fuel\",1,0\r\n");
        write("BANK", "1\r\n\"Checking\",0,0\r\n");
        write("CARLOG", "");
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir.path / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const;
    std::string data() const { return dir.path.string(); }
    std::vector<BackupSource> files() const { return DataFilesToBackUp(Drives{data(), "", ""}); }
    std::string backUp(int second, int keep = 20) const { return BackUpDataFiles(data(), files(), keep, At(second)); }
    std::string backup(const std::string& name) const { return (dir.path / "backups" / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        std::error_code none;
        for (const auto& e : fs::directory_iterator(dir.path / "backups", none)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string Folder::read(const std::string& name) const { return FileBytes((dir.path / name).string()); }

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(DataBackup, CopiesTheFilesThatChangedAndLinksTheRest) {
    Folder f;
    ASSERT_EQ(f.backUp(0), "");
    EXPECT_EQ(f.entries(), std::vector<std::string>{"20231229-120000"});
    const std::string first = f.backup("20231229-120000");
    for (const char* name : {"TRANSACT", "CLASS", "BANK", "CARLOG"}) {
        EXPECT_EQ(FileBytes(first + "/" + name), f.read(name)) << name;
    }
    EXPECT_FALSE(fs::exists(first + "/CONTRACT"));  // not in the folder, not in the backup

    // Nothing changed: no new backup.
    ASSERT_EQ(f.backUp(5), "");
    EXPECT_EQ(f.entries().size(), 1u);

    // The register changed: the new backup has its own copy of it, and the very same file as the
    // first backup for the others.
    f.write("TRANSACT", std::string(880, 'U'));
    ASSERT_EQ(f.backUp(9), "");
    ASSERT_EQ(f.entries(), (std::vector<std::string>{"20231229-120000", "20231229-120009"}));
    const std::string second = f.backup("20231229-120009");
    EXPECT_EQ(FileBytes(second + "/TRANSACT"), std::string(880, 'U'));
    EXPECT_EQ(FileBytes(first + "/TRANSACT"), std::string(800, 'T'));
    EXPECT_EQ(Inode(second + "/CLASS"), Inode(first + "/CLASS"));
    EXPECT_NE(Inode(second + "/TRANSACT"), Inode(first + "/TRANSACT"));

    // A file removed from the folder is a change too, and a second backup in the same second gets
    // a name of its own.
    fs::remove(f.dir.path / "CARLOG");
    ASSERT_EQ(f.backUp(9), "");
    EXPECT_EQ(f.entries().back(), "20231229-120009-2");
    EXPECT_FALSE(fs::exists(f.backup("20231229-120009-2") + "/CARLOG"));
}

TEST(DataBackup, KeepsTheNewestAndNoneWhenSwitchedOff) {
    Folder f;
    for (int i = 0; i < 5; ++i) {
        f.write("BANK", std::string(static_cast<std::size_t>(i + 1), 'b'));
        ASSERT_EQ(f.backUp(i * 10, 3), "");
    }
    EXPECT_EQ(f.entries(), (std::vector<std::string>{"20231229-120020", "20231229-120030", "20231229-120040"}));
    EXPECT_EQ(FileBytes(f.backup("20231229-120020") + "/BANK"), "bbb");

    Folder off;
    ASSERT_EQ(off.backUp(0, 0), "");
    EXPECT_FALSE(fs::exists(off.dir.path / "backups"));
}

TEST(DataBackup, RegistersOfOtherDrivesAreKeptUnderTheirDrive) {
    Folder f;
    TempDir b;
    std::ofstream(b.path / "TRANSACT", std::ios::binary) << "on drive b";
    const auto files = DataFilesToBackUp(Drives{f.data(), b.path.string(), f.data()});
    ASSERT_EQ(BackUpDataFiles(f.data(), files, 20, At(0)), "");
    EXPECT_EQ(FileBytes(f.backup("20231229-120000") + "/drive-b/TRANSACT"), "on drive b");
    EXPECT_FALSE(fs::exists(f.backup("20231229-120000") + "/drive-c"));
}

// A file rewritten with its size kept and its old modification time put back (as a copy tool or
// another program may leave it) is a change all the same: the next backup copies it instead of
// linking it to the previous backup's stale copy.
TEST(DataBackup, ARewriteKeepingSizeAndModificationTimeIsStillCopied) {
    Folder f;
    ASSERT_EQ(f.backUp(0), "");
    const std::string path = (f.dir.path / "TRANSACT").string();
    struct stat old {};
    ASSERT_EQ(::stat(path.c_str(), &old), 0);
    f.write("TRANSACT", std::string(800, 'X'));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ(f.backUp(5), "");
    ASSERT_EQ(f.entries(), (std::vector<std::string>{"20231229-120000", "20231229-120005"}));
    EXPECT_EQ(FileBytes(f.backup("20231229-120005") + "/TRANSACT"), std::string(800, 'X'));
    EXPECT_EQ(FileBytes(f.backup("20231229-120000") + "/TRANSACT"), std::string(800, 'T'));
}

// Whatever call of the backup fails, it says what on one line and leaves no backup, whole or
// partial, behind; the next backup is made as if the failed one had never been tried.
TEST(DataBackup, AFailingDiskLeavesNoBackupBehind) {
    const struct {
        const char* name;
        FaultCall call;
        int error;
        long bytesFirst;
        const char* message;
    } faults[] = {
        {"no room for a copy", FaultCall::Open, ENOSPC, 0, "copying "},
        {"disk full in a copy", FaultCall::Write, ENOSPC, 100, "copying "},
        {"write error", FaultCall::Write, EIO, 0, "copying "},
        {"sync error", FaultCall::Fdatasync, EIO, 0, ""},
        {"no room for the backup's folder", FaultCall::Mkdir, ENOSPC, 0, "making a folder in backups: "},
        {"the finished backup cannot be named", FaultCall::Rename, EIO, 0, "naming backups/"},
    };
    for (const auto& fault : faults) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(fault.name) + ", call " + std::to_string(nth));
            Folder f;
            std::string message;
            bool fired = false;
            {
                FaultInjection injection(Fault{fault.call, nth, fault.error, fault.bytesFirst});
                message = f.backUp(0);
                fired = injection.fired();
            }
            if (!fired) {
                EXPECT_EQ(message, "");
                EXPECT_GT(nth, 1);
                break;
            }
            EXPECT_EQ(message.find('\n'), std::string::npos);
            EXPECT_EQ(message.rfind(fault.message, 0), 0u) << message;
            EXPECT_NE(message.find(std::strerror(fault.error)), std::string::npos) << message;
            EXPECT_TRUE(f.entries().empty());
            ASSERT_EQ(f.backUp(1), "");
            EXPECT_EQ(f.entries(), std::vector<std::string>{"20231229-120001"});
            EXPECT_EQ(FileBytes(f.backup("20231229-120001") + "/TRANSACT"), std::string(800, 'T'));
        }
    }
}

// A partial backup whose maker has ended is what a killed run left: it goes. One that a running
// copy of the program is still making stays.
TEST(DataBackup, WhatAKilledBackupLeftIsRemoved) {
    Folder f;
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string killed = ".partial-20231229-115959." + std::to_string(ended);
    const std::string running = ".partial-20231229-115958." + std::to_string(::getppid());
    for (const std::string& name : {killed, running, std::string(".partial-20231229-115957")}) {
        fs::create_directories(f.dir.path / "backups" / name);
        f.write("backups/" + name + "/TRANSACT", "torn");
    }
    ASSERT_EQ(f.backUp(0), "");
    EXPECT_EQ(f.entries(), (std::vector<std::string>{running, "20231229-120000"}));
    EXPECT_EQ(BackupNames(f.data()), std::vector<std::string>{"20231229-120000"});
}

}  // namespace
}  // namespace tallybook::test
