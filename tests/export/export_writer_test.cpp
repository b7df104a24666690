// The pieces the exports build their lines from: texts in UTF-8 with a format's own characters,
// the trimming of a text field, and the numbers, amounts and dates written straight into the
// buffer, each against the plain function it stands in for.

#include "export/export_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "export/export_books.h"
#include "platform/code_page_437.h"
#include "support/harness.h"
#include "support/small_business.h"

namespace tallybook {
namespace {

using namespace std::string_literals;

std::string Written(std::string_view bytes, const TextForm& form) {
    std::string out(TextRoom(bytes.size()), '\0');
    out.resize(static_cast<std::size_t>(form.Write(bytes, out.data()) - out.data()));
    return out;
}

// What a form with `marked` should write: each byte's UTF-8, a marked one as its text.
std::string Expected(std::string_view bytes, char c1, std::string_view t1, char c2, std::string_view t2) {
    std::string out;
    for (const char b : bytes) {
        if (b == c1) {
            out += t1;
        } else if (b == c2) {
            out += t2;
        } else {
            out += Cp437ToUtf8(std::string_view(&b, 1));
        }
    }
    return out;
}

TEST(TextFormTest, EveryByteAtEveryPlaceOfTheEightByteSteps) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const TextForm plain;
    const TextForm journal{{';', ","}, {'|', "/"}};
    const TextForm quoted{{'"', "\\\""}, {'\\', "\\\\"}};
    const TextForm oneMark{{',', ";"}};
    // Runs of plain ASCII of each length before and after every byte, so that each byte is met
    // at each of the eight places of a step and in the tail.
    for (std::size_t lead = 0; lead < 9; ++lead) {
        std::string bytes;
        for (const char b : all) bytes += std::string(lead, 'a') + b + "bcdefghij";
        SCOPED_TRACE(lead);
        EXPECT_EQ(Written(bytes, plain), Cp437ToUtf8(bytes));
        EXPECT_EQ(Written(bytes, journal), Expected(bytes, ';', ",", '|', "/"));
        EXPECT_EQ(Written(bytes, quoted), Expected(bytes, '"', "\\\"", '\\', "\\\\"));
        EXPECT_EQ(Written(bytes, oneMark), Expected(bytes, ',', ";", ',', ";"));
    }
}

TEST(TextFormTest, MarksFindsOnlyTheMarkedCharacters) {
    const TextForm csv{{',', ","}, {'"', "\"\""}};
    const struct {
        std::string bytes;
        bool marked;
    } cases[] = {
        {"", false},
        {"Plain text, no more", true},
        {"A \"quoted\" word", true},
        {"zero\0bytes\0and \xFF\x01 pictures;|"s, false},
        {"sixteen bytes ab,", true},   // the comma in the tail
        {"12345678,", true},           // the comma just after a step
        {"1234567,", true},            // the comma ends the first step
        {"a text of more than thirty-two bytes, with a comma", true},
        {"a text of more than thirty-two bytes and no mark", false},
    };
    for (const auto& c : cases) EXPECT_EQ(csv.Marks(c.bytes), c.marked) << c.bytes;
    EXPECT_FALSE(TextForm{}.Marks("a,\"\0"s));
}

TEST(TextFormTest, TrimmedTextCutsBlanksAndZeroBytes) {
    const struct {
        std::string bytes;
        bool leading;
        std::string trimmed;
    } cases[] = {
        {"", false, ""},
        {"                         ", true, ""},
        {"  Walk-in customer       ", false, "  Walk-in customer"},
        {"  Walk-in customer       ", true, "Walk-in customer"},
        {"Paid\0\0 \0   \0\0\0 \0 "s, false, "Paid"},
        {"\0 \0x"s, true, "x"},
        {"a         b         ", false, "a         b"},  // a blank run longer than a step inside
        {"\xFF       ", false, "\xFF"},                  // a no-break space is not a blank
        {"12345678", false, "12345678"},
        {"  a contractor's name of thirty-five  \0\0  "s, true, "a contractor's name of thirty-five"},
        {"                at the end", true, "at the end"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimmedText(c.bytes, c.leading), c.trimmed) << c.bytes;
}

template <typename Put>
std::string Output(Put put) {
    std::ostringstream out;
    ExportWriter writer(out);
    put(writer);
    writer.Flush();
    return out.str();
}

TEST(ExportWriterTest, AmountsAsTheDecimalsTheyStandFor) {
    const double values[] = {0,        -0.0,      0.01,       -0.001,     0.005,      1.005,      -1.005,
                             2.675,    12.345,    1250,       1207.5,     0.1 + 0.2,  -63.159999999999,
                             9999999.99, 1e7,     -12345678.905, 1e15 + 0.3, 4764.110000000001, 1e300};
    for (const double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Output([&](ExportWriter& w) { w.PutWholeCents(v); }), DecimalText(WholeCentsDecimal(v)));
        EXPECT_EQ(Output([&](ExportWriter& w) { w.PutDecimal(DecimalOf(v)); }), DecimalText(DecimalOf(v)));
        std::int64_t cents = 0;
        if (QuickWholeCents(v, cents)) {
            EXPECT_EQ(DecimalOfCents(cents), WholeCentsDecimal(v));
            EXPECT_EQ(Output([&](ExportWriter& w) { w.PutCents(cents); }), DecimalText(DecimalOfCents(cents)));
        }
    }
}

TEST(ExportWriterTest, NumbersAndDatesAsThePlainFunctionsWriteThem) {
    const int dates[][3] = {{1987, 2, 2}, {2024, 12, 31}, {0, 0, 0}, {999, 1, 9}, {10000, 255, 100}, {-5, 3, 4}};
    for (const auto& d : dates) {
        EXPECT_EQ(Output([&](ExportWriter& w) { w.PutIsoDate(d[0], d[1], d[2]); }), IsoDate(d[0], d[1], d[2]));
    }
    for (const long long n : {0LL, 7LL, 10LL, 99LL, 100LL, -32768LL, 1000000LL, 9223372036854775807LL, -9223372036854775807LL - 1}) {
        EXPECT_EQ(Output([&](ExportWriter& w) { w.PutNumber(n); }), std::to_string(n));
    }
    for (const int n : {0, 5, 10, 99, 100, 255}) {
        EXPECT_EQ(Output([&](ExportWriter& w) { w.PutTwoDigits(n); }), (n < 10 ? "0" : "") + std::to_string(n));
    }
}

TEST(ExportWriterTest, PiecesLargerThanTheBufferComeOutWholeAndInOrder) {
    const std::string big(3 << 20, 'x');
    std::string expected;
    const std::string text = Output([&](ExportWriter& w) {
        for (int i = 0; i < 3; ++i) {
            w.Put("line ");
            w.PutNumber(i);
            w.Put(big);
            w.PutBlanks(70000);
        }
    });
    for (int i = 0; i < 3; ++i) expected += "line " + std::to_string(i) + big + std::string(70000, ' ');
    EXPECT_TRUE(text == expected);
}

// The walks read a record's figures straight from its bytes: they must read what the codec
// reads, whatever the bytes hold.
TEST(ReadRegisterFiguresTest, ReadsWhatTheCodecReads) {
    std::string bytes = test::RegisterBytes({
        test::MakeTransaction(3, 1, "Opening sale", "Walk-in", 250.00, 1, 1, 0, 1250.00, 0.2, 'Y', 0),
        test::MakeTransaction(12, 31, "Check", "Payee", -42.505, 100, 255, 10000, -1e9, 1e-30, 'N', 100),
        test::MakeTransaction(0, 0, "", "", 0, 0, 0, -32768, 0, 0, '\0', 0),
        test::MakeTransaction(255, 255, "x", "y", 1e37, 7, 2, -1, 0.1 + 0.2, -0.0, 'Y', 3),
    });
    // Bytes another program may leave: class and contractor numbers above 100, the low bits of
    // an amount's mantissa set, a check number's top byte alone.
    bytes[80 + 58] = static_cast<char>(200);
    bytes[80 + 59] = static_cast<char>(150);
    bytes[160 + 50] = static_cast<char>(0x07);
    bytes[160 + 57] = static_cast<char>(0x81);
    bytes[240 + 60] = 0;
    bytes[240 + 61] = static_cast<char>(0x80);
    test::TempDir dir;
    {
        std::ofstream out(dir.file("TRANSACT"), std::ios::binary);
        out << bytes;
    }
    ExportBooks books;
    books.drives.a = dir.path.string();
    OpenRegisterForExport(books, 'A');
    ASSERT_EQ(books.recordCount, 4);
    for (long n = 1; n <= 4; ++n) {
        TransactionBytes record;
        std::memcpy(record.data(), bytes.data() + (n - 1) * 80, record.size());
        const TransactionRecord expected = DecodeTransaction(record);
        ReadRegisterFigures(books, n);
        const TransactionRecord& t = books.current;
        SCOPED_TRACE(n);
        EXPECT_EQ(books.currentBytes, record);
        EXPECT_EQ(t.month, expected.month);
        EXPECT_EQ(t.day, expected.day);
        EXPECT_EQ(t.description, "");
        EXPECT_EQ(t.payee, "");
        EXPECT_EQ(std::bit_cast<std::uint64_t>(t.amount), std::bit_cast<std::uint64_t>(expected.amount));
        EXPECT_EQ(t.classNumber, expected.classNumber);
        EXPECT_EQ(t.contractorNumber, expected.contractorNumber);
        EXPECT_EQ(t.checkNumber, expected.checkNumber);
        EXPECT_EQ(t.cleared, expected.cleared);
        EXPECT_EQ(t.bankNumber, expected.bankNumber);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(t.bank1Balance), std::bit_cast<std::uint64_t>(expected.bank1Balance));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(t.bank2Balance), std::bit_cast<std::uint64_t>(expected.bank2Balance));
        EXPECT_EQ(RegisterText(books.currentBytes, transact::kPayee), std::string_view(expected.payee));
    }
}

}  // namespace
}  // namespace tallybook
