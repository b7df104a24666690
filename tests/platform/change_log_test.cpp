// The lines of the change log: which fields a stored record changed, and how their values read.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "books/record_tables.h"
#include "books/transaction_record.h"
#include "platform/change_log.h"

namespace tallybook {
namespace {

// Builds a stored transaction with a fixed date (month 12, day 29), class 3, contractor 0, bank 1
// and fixed balances, so each test varies only the texts, amount, check number and cleared mark.
// The tests' expectations show bank1_balance logged as 1000.10 but bank2_balance as
// 0.30000000000000004, so the two balance fields are expected to format differently.
TransactionBytes Entry(const char* description, const char* payee, double amount, int check, char cleared) {
    TransactionRecord t;
    t.month = 12;
    t.day = 29;
    t.description = description;
    t.payee = payee;
    t.amount = amount;
    t.classNumber = 3;
    t.contractorNumber = 0;
    t.checkNumber = check;
    t.cleared = cleared;
    t.bankNumber = 1;
    t.bank1Balance = 1000.1;
    t.bank2Balance = 0.30000000000000004;
    return EncodeTransaction(t);
}

// Every expected line begins with this stamp as its first tab-separated column.
constexpr const char* kTime = "2023-12-29 14:03:51";

// The lines for a file of the books, its fields picked by its name as the log shows it.
std::string Lines(std::string_view file, std::int64_t n, RecordBytesView before, RecordBytesView after) {
    // A name with a drive prefix such as "B:TRANSACT" is matched against the tables without its
    // first two characters, while the full name still goes into the line. "B:" alone, at two
    // characters, is left as it is.
    const std::string_view name = file.size() > 2 && file[1] == ':' ? file.substr(2) : file;
    // When no table's name matches, fields stays empty; the Payck case below expects byte ranges
    // instead of field names.
    std::span<const RecordField> fields;
    for (const RecordTable& table : kRecordTables) {
        if (table.fileName == name) fields = table.fields;
    }
    return RecordChangeLines(kTime, file, fields, n, before, after);
}

// One line per changed field, in the table's field order: time, file, record number, field name,
// old value, new value. Texts are quoted with their quotes and backslashes escaped, and byte 0xA4
// comes out as the UTF-8 "ñ". Amounts show two places, so 312.4 reads 312.40. The unchanged date
// and check number give no line.
TEST(ChangeLogLines, NameEachChangedFieldWithItsOldAndNewValue) {
    const TransactionBytes before = Entry("Mulch, 12 yards", "Millbrook", 312.4, 1041, 'N');
    // A quote, a backslash and a code page 437 letter (0xA4, n with tilde) in the new texts.
    const TransactionBytes after = Entry("Mulch \"12\" yards", "Mu\xa4oz \\ Sons", 312, 1041, 'Y');
    EXPECT_EQ(Lines("TRANSACT", 7, before, after),
              "2023-12-29 14:03:51\tTRANSACT\t7\tdescription\t\"Mulch, 12 yards\"\t\"Mulch \\\"12\\\" yards\"\n"
              "2023-12-29 14:03:51\tTRANSACT\t7\tpayee\t\"Millbrook\"\t\"Mu\xc3\xb1oz \\\\ Sons\"\n"
              "2023-12-29 14:03:51\tTRANSACT\t7\tamount\t312.40\t312.00\n"
              "2023-12-29 14:03:51\tTRANSACT\t7\tcleared\tN\tY\n");
    // Identical records give no lines at all, and the prefixed name still finds the TRANSACT
    // fields.
    EXPECT_EQ(Lines("B:TRANSACT", 7, before, before), "");
}

TEST(ChangeLogLines, ANewRecordListsEveryField) {
    const TransactionBytes entry = Entry("Fuel", "", 45.5, -3, 'N');
    // A zero-length before view stands for a new record. Every field is then listed with "(new)"
    // as its old value, the empty payee as "" and the check number as -3.
    EXPECT_EQ(Lines("TRANSACT", 262, RecordBytesView(entry.data(), 0), entry),
              "2023-12-29 14:03:51\tTRANSACT\t262\tmonth\t(new)\t12\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tday\t(new)\t29\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tdescription\t(new)\t\"Fuel\"\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tpayee\t(new)\t\"\"\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tamount\t(new)\t45.50\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tclass\t(new)\t3\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tcontractor\t(new)\t0\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tcheck_number\t(new)\t-3\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tcleared\t(new)\tN\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tbank\t(new)\t1\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tbank1_balance\t(new)\t1000.10\n"
              "2023-12-29 14:03:51\tTRANSACT\t262\tbank2_balance\t(new)\t0.30000000000000004\n");
}

TEST(ChangeLogLines, ShowMilesControlBytesAndBytesNoFieldNames) {
    // Both records start zero-filled, so only the description and mileage differ. The tab in the
    // new text is shown as \x09, and the miles show without two-place rounding (12.5, 0.1).
    std::array<unsigned char, kCarLogRecordLength> trip{};
    PutText(trip, carlog::kDescription, "Kent");
    PutSingle(trip, carlog::kMileage, 12.5);
    std::array<unsigned char, kCarLogRecordLength> changed = trip;
    PutText(changed, carlog::kDescription, "Kent\tx");
    PutSingle(changed, carlog::kMileage, 0.1);
    EXPECT_EQ(Lines("CARLOG", 3, trip, changed),
              "2023-12-29 14:03:51\tCARLOG\t3\tdescription\t\"Kent\"\t\"Kent\\x09x\"\n"
              "2023-12-29 14:03:51\tCARLOG\t3\tmiles\t12.5\t0.1\n");

    // The payroll program's own figures, which this program never changes, still show.
    std::array<unsigned char, 90> check{};
    // Byte ranges are 1-based and inclusive. Adjacent changed bytes 2 and 3 merge into "bytes 3-4"
    // with upper-case hex of both bytes, while byte 40 alone reads "bytes 41-41".
    std::array<unsigned char, 90> other = check;
    other[2] = 0xAB;
    other[3] = 0x01;
    other[40] = 0x7F;
    EXPECT_EQ(Lines("Payck", 5, check, other),
              "2023-12-29 14:03:51\tPayck\t5\tbytes 3-4\t0000\tAB01\n"
              "2023-12-29 14:03:51\tPayck\t5\tbytes 41-41\t00\t7F\n");
}

// A line's state is read from its mark, and its new value is what a record would be compared
// with: without the mark, or without the blanks a settled mark left. Each value the settling
// compares is read from a record the way the lines were made.
TEST(ChangeLogLines, ReadTheirStateAndTheValueToCheckAgainstTheRecord) {
    // A settled line may carry blanks as long as the intended mark. SplitLine and ShownLine both
    // drop them, as the second case shows.
    const std::string blanks(kIntendedMark.size(), ' ');
    const struct {
        std::string line;
        LineState state;
        std::string newValue;
        std::string shown;
    } cases[] = {
        {"2023-12-29 14:03:51\tTRANSACT\t3\tamount\t1.00\t2.00", LineState::Settled, "2.00",
         "2023-12-29 14:03:51\tTRANSACT\t3\tamount\t1.00\t2.00"},
        {"2023-12-29 14:03:51\tTRANSACT\t3\tamount\t1.00\t2.00" + blanks, LineState::Settled, "2.00",
         "2023-12-29 14:03:51\tTRANSACT\t3\tamount\t1.00\t2.00"},
        {"2023-12-29 14:03:51\tTRANSACT\t3\tpayee\t(new)\t\"A (intended)\"" + std::string(kIntendedMark),
         LineState::Intended, "\"A (intended)\"",
         "2023-12-29 14:03:51\tTRANSACT\t3\tpayee\t(new)\t\"A (intended)\"" + std::string(kIntendedMark)},
        {"2023-12-29 14:03:51\tB:TRANSACT\t3\tcleared\tN\tY" + std::string(kNotDoneMark), LineState::NotDone, "Y",
         "2023-12-29 14:03:51\tB:TRANSACT\t3\tcleared\tN\tY" + std::string(kNotDoneMark)},
    };
    // In the third case the payee text itself contains "(intended)". Only the trailing mark sets
    // the state, and the new value keeps the quoted text whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(StateOfLine(c.line), c.state);
        LineColumns columns;
        ASSERT_TRUE(SplitLine(c.line, columns));
        EXPECT_EQ(columns.newValue, c.newValue);
        EXPECT_EQ(ShownLine(c.line), c.shown);
    }
    LineColumns columns;
    // A line with only four of its six columns fails to split.
    EXPECT_FALSE(SplitLine("2023-12-29 14:03:51\tTRANSACT\t3\tamount", columns));
    // The mark goes before each line end, so a two-line text is marked twice.
    EXPECT_EQ(WithMark("a\nb\n", kIntendedMark), "a (intended)\nb (intended)\n");

    // LoggedValue reads a field from a record by the name a log line uses, formatted as in the
    // lines. "bytes 1-2" gives the hex of the first two bytes, 0C1D, which matches month 12 and
    // day 29. A range from 0, a lone number, "bytes 80-81" and an unknown name are all refused.
    const TransactionBytes entry = Entry("Fuel", "Valley Oil", 45.5, 7, 'Y');
    std::span<const RecordField> fields = kTransactionTable.fields;
    const struct {
        const char* field;
        bool known;
        std::string value;
    } values[] = {
        {"payee", true, "\"Valley Oil\""}, {"amount", true, "45.50"}, {"cleared", true, "Y"},
        {"bytes 1-2", true, "0C1D"},          {"bytes 80-81", false, ""},
        {"bytes 0-1", false, ""},             {"bytes 2", false, ""},      {"colour", false, ""},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.field);
        std::string value;
        EXPECT_EQ(LoggedValue(entry, fields, v.field, value), v.known);
        if (v.known) {
            EXPECT_EQ(value, v.value);
        }
    }
}

TEST(ChangeLogLines, AreFoundByTheirRecordNumber) {
    // The record number goes in as text. The tests show it compared whole: 12 matches neither 1
    // nor 120, a "-" number never matches, and an unsplittable line is false.
    const std::string line = ChangeLogLine(kTime, "TRANSACT", "12", "amount", "1.00", "2.00");
    EXPECT_TRUE(LineIsAboutRecord(line, 12));
    EXPECT_FALSE(LineIsAboutRecord(line, 1));
    EXPECT_FALSE(LineIsAboutRecord(line, 120));
    EXPECT_FALSE(LineIsAboutRecord(ChangeLogLine(kTime, "CLASS", "-", "items", "12", "15"), 12));
    EXPECT_FALSE(LineIsAboutRecord("broken", 12));
}

}  // namespace
}  // namespace tallybook
