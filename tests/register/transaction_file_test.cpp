/*
 * Tests the register file on disk: the drive question and where each drive letter puts the
 * TRANSACT file, the record count taken at open, and how the 80-byte record is read and written
 * field by field. HandMadeRecord builds the expected bytes without the encoder, so reads are
 * checked against it and writes are compared to it byte for byte. Each test uses its own
 * TestProgram and opens the file by scripting a drive key. It then drives ReadTransaction or
 * WriteTransaction after setting p.reg.currentRecordNumber, since both act on the record number
 * held there.
 */
#include "register/transaction_file.h"

#include <gtest/gtest.h>

#include "register/register_fixture.h"

namespace tallybook::test {
namespace {

// Turns each int into one char, so zero bytes and bytes above 127 can be placed in a record.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// A record built byte by byte, independently of the encoder.
std::string HandMadeRecord(int month, int classByte, int contractorByte, int checkLow, int checkHigh) {
    // The layout kept here: month at 0, day at 1, description 2-26, payee 27-49, amount 50-57,
    // class 58, contractor 59, check number 60-61 with the low byte first, cleared flag 62, bank
    // 63, then the two bank balances at 64 and 72.
    std::string r(80, '\0');
    r[0] = static_cast<char>(month);
    r[1] = 5;
    r.replace(2, 25, "Office rent              ");
    r.replace(27, 23, "J Smith                ");
    r.replace(50, 8, Bytes({0, 0, 0, 0, 0, 0, 0x20, 0x87}));  // 80
    r[58] = static_cast<char>(classByte);
    r[59] = static_cast<char>(contractorByte);
    r[60] = static_cast<char>(checkLow);
    r[61] = static_cast<char>(checkHigh);
    r[62] = 'Y';
    r[63] = 1;
    r.replace(64, 8, Bytes({0, 0, 0, 0, 0, 0, 0x80, 0x82}));  // -2
    r.replace(72, 8, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));        // 0
    return r;
}

// Answers the drive question with A and returns the count the open found, for tests that only need
// the file open.
long OpenOnDriveA(TestProgram& t) {
    t.keys("A");
    t.run([](Program& p) { OpenTransactionFile(p); });
    return t.p.reg.recordCount;
}

TEST(TransactionFile, DriveQuestionScreenAndMissingFileCreatedEmpty) {
    TestProgram t;
    // The x and the 0<Enter> are passed over and only the A answers; with no TRANSACT file present
    // one is created, and the register opens with no records.
    t.keys("x0<Enter>A");
    EXPECT_FALSE(t.run([](Program& p) { OpenTransactionFile(p); }));
    EXPECT_EQ(t.screen(),
              " Which Disk Drive is the TRANSACT file on\n\n     A - Default Disk Drive\n"
              "     B - Drive B\n     C - Drive C\n" + std::string(20, '\n'));
    EXPECT_EQ(t.p.reg.recordCount, 0);
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "TRANSACT"));
}

TEST(TransactionFile, DrivesBAndCMapToTheirDirectories) {
    TestProgram t;
    t.writeFile("b/TRANSACT", HandMadeRecord(1, 1, 0, 0, 0));
    t.keys("b");
    t.run([](Program& p) { OpenTransactionFile(p); });
    EXPECT_EQ(t.p.reg.recordCount, 1);
    // The register opened on b is closed before opening again, since a second open of a file
    // already held is refused.
    CloseAllFiles(t.p.platform);
    t.keys("c");
    t.run([](Program& p) { OpenTransactionFile(p); });
    EXPECT_EQ(t.p.reg.recordCount, 0);
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "c" / "TRANSACT"));
}

TEST(TransactionFile, MissingDriveDirectoryIsPathNotFound) {
    TestProgram t;
    std::filesystem::remove(t.dir.path / "b");
    t.keys("B");
    EXPECT_EQ(FailureCode([&] { t.run([](Program& p) { OpenTransactionFile(p); }); }), errc::PathNotFound);
}

// Drive B at its default folder, which does not exist yet: the folder is made and the register
// opened there, as the command line's default promises.
TEST(TransactionFile, DefaultDriveFolderIsMadeWhenFirstUsed) {
    TestProgram t;
    // Drives B and C point at folders not yet on disk; choosing B must create drive-b and leave
    // drive-c uncreated.
    t.p.platform.drives = Drives{t.dir.path.string(), t.dir.file("drive-b"), t.dir.file("drive-c"), true, true};
    t.keys("B");
    EXPECT_FALSE(t.run([](Program& p) { OpenTransactionFile(p); }));
    EXPECT_EQ(t.p.reg.recordCount, 0);
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "drive-b" / "TRANSACT"));
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "drive-c"));
}

TEST(TransactionFile, RecordCountDiscountsOnlyAnEmptyLastRecord) {
    struct Case {
        std::string bytes;
        long expected;
    };
    std::string good = HandMadeRecord(1, 1, 0, 0, 0);
    std::string empty = HandMadeRecord(0, 1, 0, 0, 0);
    // A trailing partial record is not counted: 170 bytes are two records and ten spare bytes. A
    // last record whose month byte is 0 is dropped from the count once, so two empty records at
    // the end still leave four counted, and a lone empty record gives 0.
    const Case cases[] = {
        {"", 0},
        {good + good + std::string(10, 'x'), 2},  // 170 bytes
        {good + good + good + good + empty, 4},
        {good + good + good + empty + empty, 4},
        {empty, 0},
    };
    for (const Case& c : cases) {
        TestProgram t;
        t.writeFile("TRANSACT", c.bytes);
        EXPECT_EQ(OpenOnDriveA(t), c.expected) << c.bytes.size() << " bytes";
    }
}

TEST(TransactionFile, ReadDecodesEveryField) {
    TestProgram t;
    // Record 2 holds class 150, contractor 101 and check bytes FF FF; record 3 holds class and
    // contractor 100.
    t.writeFile("TRANSACT", HandMadeRecord(1, 3, 2, 0xE8, 0x03) + HandMadeRecord(2, 150, 101, 0xFF, 0xFF) +
                                HandMadeRecord(3, 100, 100, 0, 0));
    OpenOnDriveA(t);
    Program& p = t.p;
    p.reg.currentRecordNumber = 1;
    ReadTransaction(p);
    const TransactionRecord& r = p.reg.current;
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 5);
    EXPECT_EQ(r.description, "Office rent              ");
    EXPECT_EQ(r.payee, "J Smith                ");
    EXPECT_EQ(r.amount, 80.0);
    EXPECT_EQ(r.classNumber, 3);
    EXPECT_EQ(r.contractorNumber, 2);
    // The check bytes E8 03 are read low byte first.
    EXPECT_EQ(r.checkNumber, 1000);
    EXPECT_EQ(r.cleared, 'Y');
    EXPECT_EQ(r.bankNumber, 1);
    EXPECT_EQ(r.bank1Balance, -2.0);
    EXPECT_EQ(r.bank2Balance, 0.0);

    p.reg.currentRecordNumber = 2;
    ReadTransaction(p);
    // Class and contractor bytes above 100 read as 0, while 100 itself is kept below; FF FF reads
    // as -1.
    EXPECT_EQ(r.classNumber, 0);
    EXPECT_EQ(r.contractorNumber, 0);
    EXPECT_EQ(r.checkNumber, -1);

    p.reg.currentRecordNumber = 3;
    ReadTransaction(p);
    EXPECT_EQ(r.classNumber, 100);
    EXPECT_EQ(r.contractorNumber, 100);

    // Record number 0 reads nothing and leaves the current record as it was.
    p.reg.current.description = "unchanged";
    p.reg.currentRecordNumber = 0;
    ReadTransaction(p);
    EXPECT_EQ(r.description, "unchanged");
}

TEST(TransactionFile, WriteEncodesFieldsAndRaisesCountOnlyAtTheEnd) {
    TestProgram t;
    t.writeFile("TRANSACT", HandMadeRecord(1, 1, 0, 0, 0) + HandMadeRecord(1, 1, 0, 0, 0));
    OpenOnDriveA(t);
    Program& p = t.p;
    p.reg.current = MakeTransaction(1, 5, "Office rent", "J Smith", 80, 3, 1, 1000, -2, 0);
    p.reg.current.cleared = 'Y';
    p.reg.current.contractorNumber = 2;
    // Writing record 3 when two exist appends it and raises the count to 3; rewriting record 2
    // below leaves the count and the three-record file size alone.
    p.reg.currentRecordNumber = 3;
    WriteTransaction(p);
    EXPECT_EQ(p.reg.recordCount, 3);
    EXPECT_EQ(t.readFile("TRANSACT").substr(160), HandMadeRecord(1, 3, 2, 0xE8, 0x03));

    p.reg.current.description = std::string(30, 'D');  // cut to the field
    p.reg.currentRecordNumber = 2;
    WriteTransaction(p);
    EXPECT_EQ(p.reg.recordCount, 3);
    // Only the first 25 characters land, in the description field at offset 2 of record 2.
    EXPECT_EQ(t.readFile("TRANSACT").substr(80 + 2, 25), std::string(25, 'D'));
    EXPECT_EQ(t.readFile("TRANSACT").size(), 240u);
}

TEST(TransactionFile, RewritingARecordKeepsClassAndContractorBytesAbove100) {
    // Such bytes read as 0; writing the record back with only its cleared flag changed must not
    // turn them into 0 on disk.
    TestProgram t;
    const std::string stored = HandMadeRecord(1, 150, 201, 0xE8, 0x03);
    t.writeFile("TRANSACT", stored);
    OpenOnDriveA(t);
    Program& p = t.p;
    p.reg.currentRecordNumber = 1;
    ReadTransaction(p);
    p.reg.current.cleared = 'N';
    WriteTransaction(p);
    // Only the cleared byte may differ from what was stored; class 150 and contractor 201 must
    // survive even though they read as 0.
    std::string expected = stored;
    expected[62] = 'N';
    EXPECT_EQ(t.readFile("TRANSACT"), expected);

    // A class the user gives replaces the byte.
    p.reg.current.classNumber = 4;
    WriteTransaction(p);
    // Setting class 4 overwrites the class byte, while the contractor byte keeps 201.
    EXPECT_EQ(t.readFile("TRANSACT")[58], 4);
    EXPECT_EQ(static_cast<unsigned char>(t.readFile("TRANSACT")[59]), 201);
}

TEST(TransactionFile, RecordNumberBelowOneIsBadRecordNumber) {
    TestProgram t;
    OpenOnDriveA(t);
    t.p.reg.currentRecordNumber = -1;
    EXPECT_EQ(FailureCode([&] { WriteTransaction(t.p); }), errc::BadRecordNumber);
}

TEST(TransactionFile, SecondCopyOfTheProgramIsRefusedTheOpenRegister) {
    TestProgram t;
    OpenOnDriveA(t);
    // Opening the file again while the register holds it fails.
    EXPECT_EQ(FailureCode([&] { OpenRecordFile(t.dir.file("TRANSACT"), kTransactionRecordLength); }),
              errc::PathFileAccessError);
}

}  // namespace
}  // namespace tallybook::test
