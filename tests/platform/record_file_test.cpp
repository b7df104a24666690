#include "platform/record_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/drives.h"
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::FileBytes;

using test::FailureCode;
using test::TempDir;

constexpr int kLength = 10;

std::string Bytes(const unsigned char* data, int n) {
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
}

TEST(RecordFile, MissingFileIsCreatedEmptyAndGrowsByTheRecordsWritten) {
    TempDir dir;
    const std::string path = dir.file("CARLOG");
    RecordFile f = OpenRecordFile(path, kLength);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FileLengthBytes(f), 0);

    const unsigned char record[kLength] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', 0xFF};
    WriteRecord(f, 3, record);
    EXPECT_EQ(FileLengthBytes(f), 3 * kLength);
    EXPECT_EQ(WholeRecordCount(f), 3);

    unsigned char back[kLength];
    ReadRecord(f, 3, back);
    EXPECT_EQ(Bytes(back, kLength), Bytes(record, kLength));
    // The records before it were never written; those past the end read as zeros too.
    for (std::int64_t n : {1, 4, 1000000}) {
        ReadRecord(f, n, back);
        EXPECT_EQ(Bytes(back, kLength), std::string(kLength, '\0')) << n;
    }
    CloseRecordFile(f);
    CloseRecordFile(f);  // closing twice does nothing
    EXPECT_FALSE(IsOpen(f));
}

TEST(RecordFile, ShortTrailingPieceIsNoRecordAndRewritingKeepsTheRest) {
    TempDir dir;
    const std::string path = dir.file("CONTRACT");
    {
        RecordFile f = OpenRecordFile(path, kLength);
        const unsigned char a[kLength] = {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'};
        WriteRecord(f, 1, a);
        WriteRecord(f, 2, a);
        CloseRecordFile(f);
    }
    ::truncate(path.c_str(), 2 * kLength + 4);
    RecordFile f = OpenRecordFile(path, kLength);
    EXPECT_EQ(WholeRecordCount(f), 2);
    const unsigned char b[kLength] = {'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b'};
    WriteRecord(f, 1, b);
    unsigned char back[kLength];
    ReadRecord(f, 2, back);
    EXPECT_EQ(Bytes(back, kLength), std::string(kLength, 'a'));
    EXPECT_EQ(FileLengthBytes(f), 2 * kLength + 4);
    CloseRecordFile(f);
}

// Records are read many at a time; what is read must still be what the file holds after every
// write, across the boundaries of what was read ahead, and when the file grows past it.
TEST(RecordFile, ReadsSeeEveryWriteWhereverTheRecordLies) {
    TempDir dir;
    constexpr int kWide = 90;  // does not divide the read-ahead evenly
    constexpr int kRecords = 3000;
    auto recordText = [](int n, char mark) {
        std::string text = std::to_string(n) + mark;
        text.resize(kWide, '.');
        return text;
    };
    {
        std::ofstream out(dir.file("Payck"), std::ios::binary);
        for (int n = 1; n <= kRecords; ++n) out << recordText(n, 'a');
        out << "short";  // a trailing piece, no whole record
    }
    RecordFile f = OpenRecordFile(dir.file("Payck"), kWide);
    unsigned char back[kWide];
    auto read = [&](std::int64_t n) {
        ReadRecord(f, n, back);
        return Bytes(back, kWide);
    };
    auto write = [&](int n, char mark) {
        const std::string text = recordText(n, mark);
        WriteRecord(f, n, reinterpret_cast<const unsigned char*>(text.data()));
    };

    for (int n = 1; n <= kRecords; ++n) ASSERT_EQ(read(n), recordText(n, 'a')) << n;
    // The trailing piece reads as far as it goes, zeros after it.
    EXPECT_EQ(read(kRecords + 1), "short" + std::string(kWide - 5, '\0'));

    // Written just after being read, and written ahead of the read that comes next.
    EXPECT_EQ(read(10), recordText(10, 'a'));
    write(10, 'b');
    write(11, 'b');
    EXPECT_EQ(read(10), recordText(10, 'b'));
    EXPECT_EQ(read(11), recordText(11, 'b'));
    EXPECT_EQ(read(12), recordText(12, 'a'));
    // Written far from the last read, then walked over again from record 1.
    write(2999, 'c');
    for (int n = 1; n <= kRecords; ++n) {
        const char mark = n == 10 || n == 11 ? 'b' : n == 2999 ? 'c' : 'a';
        ASSERT_EQ(read(n), recordText(n, mark)) << n;
    }
    // The file grows over the trailing piece and beyond what was read before.
    EXPECT_EQ(read(kRecords), recordText(kRecords, 'a'));
    write(kRecords + 1, 'd');
    write(kRecords + 2, 'd');
    EXPECT_EQ(read(kRecords + 1), recordText(kRecords + 1, 'd'));
    EXPECT_EQ(read(kRecords + 2), recordText(kRecords + 2, 'd'));
    EXPECT_EQ(read(kRecords + 3), std::string(kWide, '\0'));
    CloseRecordFile(f);

    // Another open of the file sees every change.
    RecordFile again = OpenRecordFileReadOnly(dir.file("Payck"), kWide);
    ReadRecord(again, 11, back);
    EXPECT_EQ(Bytes(back, kWide), recordText(11, 'b'));
    ReadRecord(again, kRecords + 2, back);
    EXPECT_EQ(Bytes(back, kWide), recordText(kRecords + 2, 'd'));
}

TEST(RecordFile, RecordNumberBelowOneIsBadRecordNumber) {
    TempDir dir;
    RecordFile f = OpenRecordFile(dir.file("TRANSACT"), kLength);
    unsigned char buffer[kLength] = {};
    for (std::int64_t n : {0, -1}) {
        EXPECT_EQ(FailureCode([&] { ReadRecord(f, n, buffer); }), errc::BadRecordNumber);
        EXPECT_EQ(FailureCode([&] { WriteRecord(f, n, buffer); }), errc::BadRecordNumber);
    }
    EXPECT_EQ(FileLengthBytes(f), 0);
    CloseRecordFile(f);
}

// The lock is what keeps two running copies from appending to one register: a second process
// is refused while the first holds the file, and let in once it has closed it.
TEST(RecordFile, ASecondProcessIsRefusedWhileTheFileIsOpen) {
    TempDir dir;
    const std::string path = dir.file("TRANSACT");
    auto codeInOtherProcess = [&] {
        pid_t child = ::fork();
        if (child == 0) {
            int code = FailureCode([&] {
                RecordFile other = OpenRecordFile(path, kLength);
                CloseRecordFile(other);
            });
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    RecordFile f = OpenRecordFile(path, kLength);
    EXPECT_EQ(codeInOtherProcess(), errc::PathFileAccessError);
    CloseRecordFile(f);
    EXPECT_EQ(codeInOtherProcess(), 0);
}

// Runs `step` in a child process whose files may not grow past `limitBytes`, with SIGXFSZ
// ignored as the program runs: a write past the limit then lands only partly and fails with
// EFBIG, the way a disk that fills up in the middle of a record does. Returns the code of the
// ProgramError that `step` throws (0 for none), or -1 when the child did not end normally.
int CodeUnderFileSizeLimit(rlim_t limitBytes, const std::function<void()>& step) {
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(FailureCode(step));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PutFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A write that the disk takes only partly leaves the file exactly as it was: no torn record at
// the end, no changed bytes, so the next opening counts the same records.
TEST(RecordFile, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        std::string before;   // the file before the write
        std::int64_t record;  // the record written
        rlim_t limit;         // where the "disk" ends
    } cases[] = {
        {"append lands 6 of 10 bytes", std::string(2 * kLength, 'a'), 3, 2 * kLength + 6},
        {"append with no room at all", std::string(2 * kLength, 'a'), 3, 2 * kLength},
        {"record over a short trailing piece", std::string(2 * kLength + 4, 'b'), 3, 2 * kLength + 7},
        {"record far past the end", std::string(kLength, 'c'), 5, 3 * kLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("TRANSACT");
        PutFileBytes(path, c.before);
        const unsigned char record[kLength] = {'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
        const int code = CodeUnderFileSizeLimit(c.limit, [&] {
            RecordFile f = OpenRecordFile(path, kLength);
            WriteRecord(f, c.record, record);
        });
        EXPECT_EQ(code, errc::DiskFull);
        EXPECT_EQ(FileBytes(path), c.before);
    }
}

// Records that fit are written as usual under the same limit; only the one that does not fit
// fails.
TEST(RecordFile, WritesUpToTheLimitSucceed) {
    TempDir dir;
    const std::string path = dir.file("TRANSACT");
    const unsigned char record[kLength] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
    EXPECT_EQ(CodeUnderFileSizeLimit(2 * kLength + 5, [&] {
                  RecordFile f = OpenRecordFile(path, kLength);
                  WriteRecord(f, 1, record);
                  WriteRecord(f, 2, record);
                  WriteRecord(f, 3, record);
              }),
              errc::DiskFull);
    EXPECT_EQ(FileBytes(path), std::string(reinterpret_cast<const char*>(record), kLength) +
                                   std::string(reinterpret_cast<const char*>(record), kLength));
}

TEST(RecordFile, WhatCannotBeARecordFileIsReported) {
    TempDir dir;
    std::filesystem::create_directory(dir.path / "folder");
    EXPECT_EQ(FailureCode([&] { OpenRecordFile(dir.file("folder"), kLength); }),
              errc::PathFileAccessError);
    EXPECT_EQ(FailureCode([&] { OpenRecordFile(dir.file("missing/TRANSACT"), kLength); }),
              errc::PathNotFound);
    // A link inside the data folder is never followed, to a file that exists or to one not yet
    // made; nor is a FIFO waited on. Each is refused, and nothing is created or written.
    std::filesystem::create_symlink(dir.path / "target", dir.path / "link");
    std::ofstream(dir.path / "existing", std::ios::binary) << "elsewhere";
    std::filesystem::create_symlink(dir.path / "existing", dir.path / "linked");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    for (const char* name : {"link", "linked", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FailureCode([&] { OpenRecordFile(dir.file(name), kLength); }), errc::PathFileAccessError);
        EXPECT_EQ(FailureCode([&] { OpenRecordFileReadOnly(dir.file(name), kLength); }), errc::PathFileAccessError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "target"));
    EXPECT_EQ(FileBytes(dir.file("existing")), "elsewhere");
}

// The export reads the books while the program may hold them: nothing is created, no lock is
// taken or met, and the file cannot be written through.
TEST(RecordFile, ReadOnlyOpenCreatesNothingTakesNoLockAndCannotWrite) {
    TempDir dir;
    const std::string path = dir.file("TRANSACT");
    EXPECT_EQ(FailureCode([&] { OpenRecordFileReadOnly(path, kLength); }), errc::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path));

    RecordFile writer = OpenRecordFile(path, kLength);  // holds the lock
    const unsigned char record[kLength] = {'r', 'e', 'c', 'o', 'r', 'd', ' ', 't', 'w', 'o'};
    WriteRecord(writer, 2, record);
    RecordFile reader = OpenRecordFileReadOnly(path, kLength);
    EXPECT_EQ(WholeRecordCount(reader), 2);
    unsigned char back[kLength];
    ReadRecord(reader, 2, back);
    EXPECT_EQ(Bytes(back, kLength), Bytes(record, kLength));
    EXPECT_NE(FailureCode([&] { WriteRecord(reader, 1, record); }), 0);
    ReadRecord(reader, 1, back);
    EXPECT_EQ(Bytes(back, kLength), std::string(kLength, '\0'));
    CloseRecordFile(reader);
    CloseRecordFile(writer);

    std::filesystem::create_directory(dir.path / "folder");
    EXPECT_EQ(FailureCode([&] { OpenRecordFileReadOnly(dir.file("folder"), kLength); }),
              errc::PathFileAccessError);
    // A FIFO under the name is refused at once rather than waited on for a writer.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(FailureCode([&] { OpenRecordFileReadOnly(dir.file("fifo"), kLength); }),
              errc::PathFileAccessError);
}

TEST(DiskErrorCode, SystemErrorsGiveTheCodesOfTheirNames) {
    const struct {
        int error;
        int code;
    } cases[] = {
        {ENOENT, errc::PathNotFound},       {ENOTDIR, errc::PathNotFound},
        {ENOSPC, errc::DiskFull},           {EDQUOT, errc::DiskFull},
        {EFBIG, errc::DiskFull},            {EROFS, errc::DiskWriteProtected},
        {EIO, errc::DiskMediaError},        {ENXIO, errc::DiskNotReady},
        {ENOMEDIUM, errc::DiskNotReady},    {ENAMETOOLONG, errc::BadFileName},
        {ENOMEM, errc::OutOfMemory},        {EACCES, errc::PathFileAccessError},
        {EPERM, errc::PathFileAccessError}, {EBUSY, errc::PathFileAccessError},
    };
    for (const auto& c : cases) EXPECT_EQ(DiskErrorCode(c.error), c.code) << c.error;
}

TEST(TextFile, ReadsEveryByteAndReportsWhatCannotBeRead) {
    std::string bytes(100000, 'x');
    bytes[5] = '\0';
    bytes[99999] = '\x1a';
    test::TestProgram t;
    t.writeFile("CLASS", bytes);
    EXPECT_EQ(ReadTextFile(t.dir.file("CLASS")), bytes);
    t.writeFile("BANK", "");
    EXPECT_EQ(ReadTextFile(t.dir.file("BANK")), "");
    EXPECT_EQ(FailureCode([&] { ReadTextFile(t.dir.file("SCREEN")); }), errc::FileNotFound);
    std::filesystem::create_directory(t.dir.path / "company");
    EXPECT_EQ(FailureCode([&] { ReadTextFile(t.dir.file("company")); }), errc::PathFileAccessError);
}

TEST(Drives, FileNamesWithAndWithoutDriveLetters) {
    TempDir dir;
    std::filesystem::create_directory(dir.path / "b");
    const Drives d{dir.path.string(), (dir.path / "b").string(), (dir.path / "c").string()};
    EXPECT_EQ(ResolveFileName(d, "TRANSACT"), dir.file("TRANSACT"));
    EXPECT_EQ(ResolveFileName(d, "A:TRANSACT"), dir.file("TRANSACT"));
    EXPECT_EQ(ResolveFileName(d, "B:TRANSACT"), dir.file("b/TRANSACT"));
    EXPECT_EQ(ResolveFileName(d, "b:TRANSACT"), dir.file("b/TRANSACT"));
    // Drive C's directory does not exist: like a drive without a disk, reported, not created.
    EXPECT_EQ(FailureCode([&] { ResolveFileName(d, "C:TRANSACT"); }), errc::PathNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "c"));
    for (const char* bad : {"D:TRANSACT", "", "B:", "../TRANSACT", "sub/TRANSACT"}) {
        EXPECT_EQ(FailureCode([&] { ResolveFileName(d, bad); }), errc::BadFileName) << bad;
    }
}

// The default folders of drives B and C are made when the drive is first used; a folder that
// cannot be made is reported like a drive without a disk.
TEST(Drives, DefaultFoldersAreMadeWhenFirstUsed) {
    TempDir dir;
    Drives d{dir.path.string(), dir.file("drive-b"), dir.file("missing/drive-c"), true, true};
    EXPECT_EQ(ResolveFileName(d, "B:TRANSACT"), dir.file("drive-b/TRANSACT"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "drive-b"));
    EXPECT_EQ(ResolveFileName(d, "B:TRANSACT"), dir.file("drive-b/TRANSACT"));  // already there
    EXPECT_EQ(FailureCode([&] { ResolveFileName(d, "C:TRANSACT"); }), errc::PathNotFound);
    // A plain file where the folder should be is no drive.
    test::TestProgram t;
    t.writeFile("drive-c", "x");
    Drives file{t.dir.path.string(), t.dir.file("drive-b"), t.dir.file("drive-c"), true, true};
    EXPECT_EQ(FailureCode([&] { ResolveFileName(file, "C:TRANSACT"); }), errc::PathNotFound);
}

}  // namespace
}  // namespace tallybook
