/*
 * Tests the contractor file, made of 118-byte records: name, street and city/state/zip at 30 bytes
 * each, a 20-byte tax id, then an 8-byte MBF year total at offset 110. OpenContractorFile opens
 * the file, or creates it empty when it is missing. LoadContractorNames fills the names and count
 * from record 1 up, and ReadContractor and WriteContractorTotal take record numbers from 1. The
 * tests build the files byte by byte with RecordBytes and compare the exact bytes after each
 * write.
 */
#include "contractors/contractor_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/mbf.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::TestProgram;

// Fills the text with blanks to the width, or cuts it to the width when it is longer.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A record as the set-up program writes it.
std::string RecordBytes(const std::string& name, Money total) {
    // The four text fields take 30+30+30+20 = 110 bytes, and the MBF total makes 118.
    std::string bytes = Padded(name, 30) + Padded("12 Main St", 30) + Padded("Stow, OH 44224", 30) +
                        Padded("987-65-4320", 20);
    unsigned char mbf[8];
    DoubleToMbf(total, mbf);
    bytes.append(reinterpret_cast<const char*>(mbf), 8);
    return bytes;
}

// Gives the code of a ProgramError thrown by the step, or 0 when it throws nothing; other
// exceptions pass through.
int ErrorCodeOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

TEST(ContractorFile, WholeRecordsCountAndNamesAreKeptAsStored) {
    TestProgram t;
    // 240 bytes: two records and a 4-byte piece that is not one.
    t.writeFile("CONTRACT", RecordBytes("Ace Plumbing", 10) + RecordBytes("Bob Electric", 0) + "junk");
    t.p.contractors.names[5] = "left from before";
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    EXPECT_EQ(t.p.contractors.contractorCount, 2);
    EXPECT_EQ(t.p.contractors.names[0], "");
    EXPECT_EQ(t.p.contractors.names[1], "Ace Plumbing                  ");
    EXPECT_EQ(t.p.contractors.names[2], "Bob Electric                  ");
    EXPECT_EQ(t.p.contractors.names[3], "");
    EXPECT_EQ(t.p.contractors.names[5], "");
}

TEST(ContractorFile, MissingFileIsCreatedEmpty) {
    TestProgram t;
    // The stale count and name must be reset by loading from the empty file.
    t.p.contractors.contractorCount = 4;
    t.p.contractors.names[1] = "old";
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    EXPECT_EQ(t.p.contractors.contractorCount, 0);
    EXPECT_EQ(t.p.contractors.names[1], "");
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "CONTRACT"));
    EXPECT_EQ(t.readFile("CONTRACT"), "");
}

TEST(ContractorFile, ReadContractorGivesTheFiveFields) {
    TestProgram t;
    t.writeFile("CONTRACT", RecordBytes("Ace Plumbing", 1875.5) + RecordBytes("Bob Electric", -2.25));
    OpenContractorFile(t.p);
    // Record 2 is read before record 1, so each read goes to its own record; negative and
    // fractional totals both come back exactly.
    ContractorRecord c = ReadContractor(t.p, 2);
    EXPECT_EQ(c.contractorName, Padded("Bob Electric", 30));
    EXPECT_EQ(c.streetAddress, Padded("12 Main St", 30));
    EXPECT_EQ(c.cityStateZip, Padded("Stow, OH 44224", 30));
    EXPECT_EQ(c.taxIdNumber, Padded("987-65-4320", 20));
    EXPECT_EQ(c.yearTotal, -2.25);
    EXPECT_EQ(ReadContractor(t.p, 1).yearTotal, 1875.5);
}

TEST(ContractorFile, WritingATotalChangesOnlyItsEightBytes) {
    TestProgram t;
    // Bytes a record decoder would not give back as they were: a NUL and code page 437 letters.
    std::string first = RecordBytes(std::string("Caf\x82 \0Ltd", 9), 10);
    std::string second = RecordBytes("Bob Electric", 20);
    t.writeFile("CONTRACT", first + second);
    OpenContractorFile(t.p);
    ReadContractor(t.p, 1);
    // The write goes to record 1 right after record 2 was read, so it must find its own record
    // rather than the last one read.
    ReadContractor(t.p, 2);  // the record read last is another one
    WriteContractorTotal(t.p, 1, 4250.75);

    std::string after = t.readFile("CONTRACT");
    ASSERT_EQ(after.size(), first.size() + second.size());
    // The 110 text bytes of record 1 are the same, its 8 total bytes differ, and record 2 is
    // untouched.
    EXPECT_EQ(after.substr(0, 110), first.substr(0, 110));
    EXPECT_NE(after.substr(110, 8), first.substr(110, 8));
    EXPECT_EQ(after.substr(118), second);
    EXPECT_EQ(ReadContractor(t.p, 1).yearTotal, 4250.75);
}

// Another program may store a total with more precision than a double holds; writing the same
// total back keeps those bytes, a different total replaces them.
TEST(ContractorFile, AnUnchangedTotalKeepsItsStoredBytes) {
    TestProgram t;
    std::string record = RecordBytes("Ace Plumbing", 1875.5);
    // Byte 110 is the first byte of the stored total.
    record[110] = '\x01';  // the lowest bit of the 56-bit mantissa
    t.writeFile("CONTRACT", record);
    OpenContractorFile(t.p);
    ASSERT_EQ(ReadContractor(t.p, 1).yearTotal, 1875.5);
    WriteContractorTotal(t.p, 1, 1875.5);
    EXPECT_EQ(t.readFile("CONTRACT"), record);
    WriteContractorTotal(t.p, 1, 1875.25);
    // A changed total is written as fresh bytes, the same ones RecordBytes makes for 1875.25.
    EXPECT_EQ(t.readFile("CONTRACT").substr(110), RecordBytes("", 1875.25).substr(110));
}

TEST(ContractorFile, NumbersOutsideTheFileAreRefused) {
    TestProgram t;
    t.writeFile("CONTRACT", RecordBytes("Ace Plumbing", 0));
    OpenContractorFile(t.p);
    // 0, -1, 2 (past the one stored record) and 101 (above 100) are each refused, both for reading
    // and for writing, and the file does not grow.
    for (int n : {0, -1, 2, 101}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ErrorCodeOf([&] { ReadContractor(t.p, n); }), errc::BadRecordNumber);
        EXPECT_EQ(ErrorCodeOf([&] { WriteContractorTotal(t.p, n, 1); }), errc::BadRecordNumber);
    }
    EXPECT_EQ(t.readFile("CONTRACT").size(), 118u);  // nothing was added to the file
}

TEST(ContractorFile, RecordsAbove100StayInTheFileUntouched) {
    TestProgram t;
    std::string file;
    // 102 records are stored, but the count stops at 100. Writing record 100 leaves every byte
    // from offset 100 × 118 (records 101 and 102) as it was.
    for (int n = 1; n <= 102; ++n) file += RecordBytes("Contractor " + std::to_string(n), n);
    t.writeFile("CONTRACT", file);
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    EXPECT_EQ(t.p.contractors.contractorCount, 100);
    EXPECT_EQ(t.p.contractors.names[100], Padded("Contractor 100", 30));
    WriteContractorTotal(t.p, 100, 0);
    EXPECT_EQ(t.readFile("CONTRACT").substr(100 * 118), file.substr(100 * 118));
}

TEST(ContractorFile, OpeningAgainWhileOpenIsFine) {
    TestProgram t;
    t.writeFile("CONTRACT", RecordBytes("Ace Plumbing", 0));
    // Opening a second time leaves one record counted and readable.
    OpenContractorFile(t.p);
    OpenContractorFile(t.p);
    EXPECT_EQ(t.p.contractors.contractorCount, 1);
    EXPECT_EQ(ReadContractor(t.p, 1).contractorName, Padded("Ace Plumbing", 30));
}

TEST(ContractorRecordCodec, TextIsFilledWithBlanksOrCutToItsWidth) {
    ContractorRecord c;
    c.contractorName = "A";
    c.streetAddress = std::string(35, 's');
    c.yearTotal = 80;
    // Encoding pads "A" to 30 blanks, cuts the 35-character street to 30, and fills the empty city
    // and tax id with 50 blanks. The last 8 bytes are the MBF form of 80.
    unsigned char bytes[kContractorRecordLength];
    EncodeContractorRecord(c, bytes);
    std::string s(reinterpret_cast<const char*>(bytes), kContractorRecordLength);
    EXPECT_EQ(s.substr(0, 30), Padded("A", 30));
    EXPECT_EQ(s.substr(30, 30), std::string(30, 's'));
    EXPECT_EQ(s.substr(60, 50), std::string(50, ' '));
    EXPECT_EQ(s.substr(110), std::string("\0\0\0\0\0\0\x20\x87", 8));
}

}  // namespace
}  // namespace tallybook
