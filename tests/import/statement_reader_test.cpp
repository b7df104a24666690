// Reading the banks' files: OFX 1.x SGML with open tags and a time zone, OFX 2 XML, QFX with a
// vendor's tags, CSV through a column map; the texts into code page 437; bad files and lines
// reported with their line number.

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "import/csv_statement.h"
#include "import/import_rules.h"
#include "import/ofx_statement.h"
#include "import/statement_text.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

using namespace std::literals;

const char* const kSgmlOfx =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<DTSERVER>20231231120000[-5:EST]<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>123<ACCTID>456<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20231201<DTEND>20231231\r\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20231215235959[-5:EST]<TRNAMT>-125.50<FITID>A1<CHECKNUM>101234"
    "<NAME>Caf\xe9 M\xfcller \x93" "Best\x94</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>FEE<DTPOSTED>20231220<TRNAMT>-5.00<FITID>A2<NAME>SERVICE CHARGE<MEMO>Monthly fee"
    "</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1234.56<DTASOF>20231231235900[-5:EST]</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

const char* const kXmlOfx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
    "<OFX>\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "<STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>1</BANKID><ACCTID>2</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE>"
    "</BANKACCTFROM>\n"
    "<BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131</DTEND>\n"
    "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20240105</DTPOSTED><TRNAMT>300.00</TRNAMT><FITID>X9</FITID>"
    "<NAME>Deposit &amp; Co \xe2\x82\xac \xc5\x81\xc3\xb3" "d\xc5\xba</NAME></STMTTRN>\n"
    "<STMTTRN><TRNTYPE>INT</TRNTYPE><DTPOSTED>20240131</DTPOSTED><TRNAMT>0.42</TRNAMT><FITID>X10</FITID>"
    "<NAME>INTEREST PAID ON THIS ACCOUNT AT A RATE</NAME></STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>99.10</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL></STMTRS>"
    "</STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// A QFX file: OFX 1.x with the <INTU.BID> tags Quicken's downloads carry.
const char* const kQfx =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240301"
    "<LANGUAGE>ENG<INTU.BID>3000</SONRS></SIGNONMSGSRSV1>\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
    "<BANKACCTFROM><BANKID>9<ACCTID>77<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20240201"
    "<DTEND>20240229\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240229120000<TRNAMT>-12.00<FITID>Q1<NAME>CARD FEE</STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>-12.00<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>\n";

// The reader returns no statement on failure and fills the error instead, so both are kept for the
// checks.
struct ReadResult {
    std::optional<Statement> statement;
    StatementError error;
};

// The text goes to a real file first because ReadOfxStatement takes both the path and the text,
// and OfxDump later reads the same file by its name. Binary mode keeps the CRLF line ends as
// written.
ReadResult ReadOfxText(const TempDir& dir, const std::string& text, const char* name = "s.ofx") {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    ReadResult r;
    r.statement = ReadOfxStatement(path, text, r.error);
    return r;
}

// Dates are compared as YYYY-MM-DD text so that a failure prints readably: month 1, day 5, year
// 2024 gives "2024-01-05".
std::string DateText(const CalendarDate& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
    return b;
}

// What ofxdump (libofx's own tool) prints for the file, when it is installed.
std::string OfxDump(const std::string& path) {
    std::string out;
    // The shell runs ofxdump with stderr discarded. When the tool is not installed nothing reaches
    // stdout, so the result is empty, as after a failed popen, and the caller skips the
    // comparison.
    FILE* pipe = ::popen(("ofxdump '" + path + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

TEST(OfxStatement, ReadsSgmlXmlAndQfx) {
    TempDir dir;
    struct Expected {
        const char* date;
        Money amount;
        int check;
        const char* payee;
        const char* memo;
        const char* fitid;
    };
    struct Case {
        const char* name;
        const char* text;
        std::vector<Expected> lines;
        Money balance;
        const char* balanceDate;
    };
    // Each case gives the name it is written under, its transactions in file order, and the
    // LEDGERBAL balance and date.
    const std::vector<Case> cases = {
        // The check posted at 23:59:59 New York time is on the 15th, though it is the 16th in UTC;
        // a ten-digit check number keeps its last four digits; Windows-1252 to code page 437.
        {"sgml.ofx", kSgmlOfx,
         {{"2023-12-15", -125.50, 1234, "Caf\x82 M\x81ller \"Best\"", "", "A1"},
          {"2023-12-20", -5.00, 0, "SERVICE CHARGE", "Monthly fee", "A2"}},
         1234.56, "2023-12-31"},
        // UTF-8: the euro sign and the Polish letters the code page lacks become '?', visibly; a
        // long name is cut to the payee's 23 characters.
        {"xml.ofx", kXmlOfx,
         {{"2024-01-05", 300.00, 0, "Deposit & Co ? ?\xa2" "d?", "", "X9"},
          {"2024-01-31", 0.42, 0, "INTEREST PAID ON THIS A", "", "X10"}},
         99.10, "2024-01-31"},
        {"q.qfx", kQfx, {{"2024-02-29", -12.00, 0, "CARD FEE", "", "Q1"}}, -12.00, "2024-02-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadOfxText(dir, c.text, c.name);
        // When reading fails, the ASSERT ends this case before any line is indexed, and Describe
        // shows the error with its line.
        ASSERT_TRUE(r.statement) << Describe(c.name, r.error);
        const Statement& s = *r.statement;
        ASSERT_EQ(s.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(DateText(s.lines[i].date), c.lines[i].date);
            EXPECT_DOUBLE_EQ(s.lines[i].amount, c.lines[i].amount);
            EXPECT_EQ(s.lines[i].checkNumber, c.lines[i].check);
            EXPECT_EQ(s.lines[i].payee, c.lines[i].payee);
            EXPECT_EQ(s.lines[i].memo, c.lines[i].memo);
            EXPECT_EQ(s.lines[i].fitid, c.lines[i].fitid);
        }
        // Every OFX case carries a LEDGERBAL, so a closing balance is expected; the CSV cases
        // below expect none.
        EXPECT_TRUE(s.hasClosingBalance);
        EXPECT_DOUBLE_EQ(s.closingBalance, c.balance);
        EXPECT_EQ(DateText(s.closingDate), c.balanceDate);

        // libofx's own dump of the file names the same ids and amounts.
        const std::string dump = OfxDump(dir.file(c.name));
        // Without ofxdump the cross-check is skipped, not failed.
        if (dump.empty()) continue;
        for (const Expected& e : c.lines) {
            // The newline after the id keeps it from matching a longer id that begins the same
            // way.
            EXPECT_NE(dump.find(std::string("Financial institution's ID for this transaction: ") + e.fitid + "\n"),
                      std::string::npos);
            char amount[64];
            // %.2f gives the two decimals the dump prints, so -125.50 is sought as "Total money
            // amount: -125.50".
            std::snprintf(amount, sizeof amount, "Total money amount: %.2f\n", e.amount);
            EXPECT_NE(dump.find(amount), std::string::npos) << amount;
        }
    }
}

TEST(OfxStatement, BadFilesAndLinesAreReportedWithTheirLine) {
    TempDir dir;
    std::string badDate = kSgmlOfx;
    // find takes the first "20231220", the fee's DTPOSTED, since DTSTART and DTEND differ.
    // Replacing exactly 8 characters keeps both the length and the line count.
    badDate.replace(badDate.find("20231220"), 8, "2023XX20");
    std::string noAmount = kXmlOfx;
    // 21 is the length of the element: 8 for the opening tag, 4 for 0.42 and 9 for the closing
    // tag.
    noAmount.erase(noAmount.find("<TRNAMT>0.42</TRNAMT>"), 21);
    const struct {
        std::string text;
        long line;
        const char* reason;
    } cases[] = {
        {"Date,Amount\n01/02/2024,5.00\n", 0, "not an OFX or QFX bank statement"},
        {badDate, 18, "the date \"2023XX20\" is not a date"},
        {noAmount, 8, "the transaction cannot be read"},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadOfxText(dir, c.text);
        EXPECT_FALSE(r.statement);
        EXPECT_EQ(r.error.line, c.line) << r.error.reason;
        // rfind at position 0 finds the reason only at the start, so this is a prefix check and
        // the reader may add detail after it.
        EXPECT_EQ(r.error.reason.rfind(c.reason, 0), 0u) << r.error.reason;
    }
}

// Column numbers start at 1, so date 1 is the Date column. With debit and credit columns in place
// of an amount, a debit comes out negative and a credit positive.
TEST(CsvStatement, ReadsThroughTheColumnMap) {
    // Debit and credit columns, a check column, a header line, US dates.
    CsvColumns bank;
    bank.date = 1;
    bank.checkNumber = 2;
    bank.payee = 3;
    bank.debit = 4;
    bank.credit = 5;
    const std::string us =
        "Date,Check,Description,Debit,Credit\r\n"
        "12/01/2023,1001,Acme Supply,\"1,250.00\",\r\n"
        "12/03/2023,,DEPOSIT,,500.00\r\n"
        "\r\n"
        "12/31/2023,,SERVICE CHARGE,5.00,\r\n";
    // Semicolons, a decimal comma, quotes holding the separator and a doubled quote, a memo on
    // two lines, day-first dates, Latin-1 text, and the bank's own ids.
    CsvColumns eu;
    eu.date = 2;
    eu.amount = 4;
    eu.payee = 3;
    eu.memo = 5;
    eu.id = 1;
    eu.separator = ';';
    eu.decimal = ',';
    eu.dateFormat = "DD.MM.YYYY";
    // Skipping 2 lines passes over the account line and the header.
    eu.skipLines = 2;
    eu.encoding = TextEncoding::Latin1;
    const std::string europe =
        "Konto 123;;;;\n"
        "Id;Datum;Empf\xe4nger;Betrag;Zweck\n"
        "T1;05.01.2024;\"M\xfcller; \"\"Sohn\"\"\";-1.234,50;\"Rechnung\n42\"\n"
        "T2;6.1.2024;Zinsen;0,07;\n";
    struct Expected {
        const char* date;
        Money amount;
        int check;
        const char* payee;
        const char* memo;
        long line;
    };
    const struct {
        std::string text;
        CsvColumns columns;
        std::vector<Expected> lines;
    } cases[] = {
        {us, bank,
         {{"2023-12-01", -1250.00, 1001, "Acme Supply", "", 2},
          {"2023-12-03", 500.00, 0, "DEPOSIT", "", 3},
          {"2023-12-31", -5.00, 0, "SERVICE CHARGE", "", 5}}},
        {europe, eu,
         {{"2024-01-05", -1234.50, 0, "M\x81ller; \"Sohn\"", "Rechnung 42", 3},
          {"2024-01-06", 0.07, 0, "Zinsen", "", 5}}},
    };
    for (const auto& c : cases) {
        StatementError error;
        const std::optional<Statement> s = ReadCsvStatement(c.text, c.columns, error);
        ASSERT_TRUE(s) << Describe("csv", error);
        EXPECT_FALSE(s->hasClosingBalance);
        ASSERT_EQ(s->lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(DateText(s->lines[i].date), c.lines[i].date);
            EXPECT_DOUBLE_EQ(s->lines[i].amount, c.lines[i].amount);
            EXPECT_EQ(s->lines[i].checkNumber, c.lines[i].check);
            EXPECT_EQ(s->lines[i].payee, c.lines[i].payee);
            EXPECT_EQ(s->lines[i].memo, c.lines[i].memo);
            EXPECT_EQ(s->lines[i].sourceLine, c.lines[i].line);
            // Every line gets an id: the id column in the European case, and a made-up id in the
            // US case, which has no id column.
            EXPECT_FALSE(s->lines[i].fitid.empty());
        }
    }
    // Lines without the bank's ids get ids that are the same when the file is read again, and
    // differ for two identical lines.
    StatementError error;
    const std::string twice = us + "12/31/2023,,SERVICE CHARGE,5.00,\r\n";
    const std::optional<Statement> a = ReadCsvStatement(twice, bank, error);
    const std::optional<Statement> b = ReadCsvStatement(twice, bank, error);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->lines[2].fitid, b->lines[2].fitid);
    EXPECT_NE(a->lines[2].fitid, a->lines[3].fitid);
}

TEST(CsvStatement, BadLinesAreReportedWithTheirLine) {
    // Only date and amount are mapped and everything else keeps its default; the default date
    // format accepts 01/02/2024.
    CsvColumns c;
    c.date = 1;
    c.amount = 2;
    const struct {
        std::string_view text;
        long line;
        const char* reason;
    } cases[] = {
        {"Date,Amount\n01/02/2024,5.00\n2024-01-03,1.00\n", 3, "the date \"2024-01-03\" is not a date"},
        {"Date,Amount\n01/02/2024,5.00\n02/30/2024,1.00\n", 3, "the date \"02/30/2024\""},
        {"Date,Amount\n01/02/2024,5.00\n\n01/03/2024,abc\n", 4, "the amount \"abc\" is not a number"},
        {"Date,Amount\n01/02/2024,\"5.00\n", 2, "a quoted cell is not closed"},
        {"\x7f" "ELF\x01\x01\x01\0\0\0"sv, 0, "not a CSV statement"},
    };
    for (const auto& k : cases) {
        StatementError error;
        EXPECT_FALSE(ReadCsvStatement(k.text, c, error));
        EXPECT_EQ(error.line, k.line) << error.reason;
        EXPECT_EQ(error.reason.rfind(k.reason, 0), 0u) << error.reason;
    }
}

TEST(StatementText, AmountsDatesAndEncodings) {
    // Accepted forms are grouping marks, parentheses or a trailing minus for a debit, a currency
    // sign, a leading plus, and a decimal comma with dots for grouping. Refused are two decimal
    // points, empty text, trailing letters and a lone sign.
    const struct {
        const char* text;
        char decimal;
        bool ok;
        Money amount;
    } amounts[] = {
        {"-1,234.56", '.', true, -1234.56}, {"(12.00)", '.', true, -12.00}, {"$12.5", '.', true, 12.50},
        {"12.00-", '.', true, -12.00},      {"1.234,56", ',', true, 1234.56}, {"+3", '.', true, 3.00},
        {"1.2.3", '.', false, 0},           {"", '.', false, 0},            {"12a", '.', false, 0},
        {"-", '.', false, 0},
    };
    for (const auto& a : amounts) {
        Money m = 0;
        EXPECT_EQ(ParseStatementAmount(a.text, a.decimal, m), a.ok) << a.text;
        if (a.ok) {
            EXPECT_DOUBLE_EQ(m, a.amount) << a.text;
        }
    }
    // The leap day is accepted in 2024 and refused in 2023, and YY reads 24 as 2024. Text after a
    // space, such as a time, may follow the date, but a letter right after it is refused.
    const struct {
        const char* text;
        const char* format;
        const char* date;  // empty: refused
    } dates[] = {
        {"2024-02-29", "YYYY-MM-DD", "2024-02-29"}, {"2023-02-29", "YYYY-MM-DD", ""},
        {"1/5/24", "M/D/YY", "2024-01-05"},         {"20240105", "YYYYMMDD", "2024-01-05"},
        {"05.01.2024 10:00", "DD.MM.YYYY", "2024-01-05"}, {"05.01.2024x", "DD.MM.YYYY", ""},
    };
    for (const auto& d : dates) {
        CalendarDate date;
        const bool ok = ParseStatementDate(d.text, d.format, date);
        EXPECT_EQ(ok, *d.date != 0) << d.text;
        if (ok) {
            EXPECT_EQ(DateText(date), d.date);
        }
    }
    // One text in the three encodings becomes the same code page 437 bytes.
    EXPECT_EQ(ToCodePage437("Gr\xc3\xbc\xc3\x9f Gott \xe2\x80\x93 ok", TextEncoding::Guess, 25), "Gr\x81\xe1 Gott - ok");
    // Guess gives the same bytes for the UTF-8 text and the single-byte text. Forcing Latin-1 on
    // the single-byte text turns the character Guess makes into '-' into '?'.
    EXPECT_EQ(ToCodePage437("Gr\xfc\xdf Gott \x96 ok", TextEncoding::Guess, 25), "Gr\x81\xe1 Gott - ok");
    EXPECT_EQ(ToCodePage437("Gr\xfc\xdf Gott \x96 ok", TextEncoding::Latin1, 25), "Gr\x81\xe1 Gott ? ok");
    // The last argument caps the length: outer blanks are trimmed and the tab becomes a space, so
    // "tab here" is cut to its first 6 characters, "tab he".
    EXPECT_EQ(ToCodePage437("  tab\there  ", TextEncoding::Utf8, 6), "tab he");
}

TEST(ImportRules, KeepsTheColumnMapAndFindsPayeeRules) {
    StatementError error;
    // A payee rule gives a class, or "class/contractor". As the checks below show, a rule applies
    // to a payee that contains its text in any case, so "service charge" matches "MONTHLY SERVICE
    // CHARGE".
    const std::string text =
        "# rules\n"
        "payee service charge = 12\n"
        "payee ACME = 14/3\n"
        "bank1.csv.date = 9\n";
    std::optional<ImportRules> rules = ParseImportRules(text, error);
    ASSERT_TRUE(rules) << error.reason;
    ASSERT_NE(RuleForPayee(*rules, "MONTHLY SERVICE CHARGE"), nullptr);
    EXPECT_EQ(RuleForPayee(*rules, "MONTHLY SERVICE CHARGE")->classNumber, 12);
    EXPECT_EQ(RuleForPayee(*rules, "Acme Supply")->contractorNumber, 3);
    EXPECT_EQ(RuleForPayee(*rules, "Other"), nullptr);

    CsvColumns c;
    c.date = 2;
    c.debit = 4;
    c.credit = 5;
    c.separator = '\t';
    c.decimal = ',';
    c.dateFormat = "DD/MM/YYYY";
    c.encoding = TextEncoding::Windows1252;
    // Writing bank 1's map keeps the comment and payee lines in order and rewrites the existing
    // bank1.csv.date line, turning 9 into 2. The check is only a prefix because the other column
    // keys follow.
    const std::string written = RulesWithCsvColumns(*rules, 1, c);
    EXPECT_EQ(written.rfind("# rules\npayee service charge = 12\npayee ACME = 14/3\nbank1.csv.date = 2\n", 0), 0u)
        << written;
    // Parsing the written text again shows the tab separator, the decimal comma, the date format
    // and the encoding survive the round trip.
    rules = ParseImportRules(written, error);
    ASSERT_TRUE(rules) << error.reason;
    std::string problem;
    const std::optional<CsvColumns> kept = KeptCsvColumns(*rules, 1, problem);
    ASSERT_TRUE(kept);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(kept->date, 2);
    EXPECT_EQ(kept->debit, 4);
    EXPECT_EQ(kept->separator, '\t');
    EXPECT_EQ(kept->decimal, ',');
    EXPECT_EQ(kept->dateFormat, "DD/MM/YYYY");
    EXPECT_EQ(kept->encoding, TextEncoding::Windows1252);
    // Bank 2 has no kept map, so nothing comes back.
    EXPECT_FALSE(KeptCsvColumns(*rules, 2, problem));

    for (const char* bad : {"payee = 3\n", "colour = blue\n", "bank1.csv.decimal = ;\n", "just words\n"}) {
        EXPECT_FALSE(ParseImportRules(std::string("# c\n") + bad, error)) << bad;
        EXPECT_EQ(error.line, 2) << bad;
    }
}

}  // namespace
}  // namespace tallybook::test
