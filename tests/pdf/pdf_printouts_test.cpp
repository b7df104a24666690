// PDF printouts made by the program's screens with --printer-format pdf: one PDF per print job in
// DATA/printouts, read back with poppler's tools and held to the text printout of the same job.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "carlog/car_log_fixture.h"
#include "carlog/scan_car_log.h"
#include "contractors/contractor_fixture.h"
#include "contractors/contractor_menu.h"
#include "contractors/form_1099.h"
#include "pdf/form_1099_pdf.h"
#include "pdf/pdf_reading.h"
#include "pdf/report_pdf.h"
#include "register/register_fixture.h"
#include "register/scan_transactions.h"
#include "register/view_transaction.h"
#include "screens/screen_helpers.h"
#include "support/fault_injection.h"

namespace tallybook::test {
namespace {

constexpr double kMm = 72.0 / 25.4;

void PrintPdf(TestProgram& t) { t.p.platform.printer.format = PrinterFormat::Pdf; }

std::filesystem::path Printouts(const TestProgram& t) { return t.dir.path / "printouts"; }

// The one PDF of the printouts folder whose name ends in -KIND.pdf.
std::filesystem::path OnlyPdf(const TestProgram& t, const std::string& kind) {
    std::vector<std::filesystem::path> found;
    for (const auto& f : FilesIn(Printouts(t))) {
        if (f.filename().string().ends_with("-" + kind + ".pdf")) found.push_back(f);
    }
    EXPECT_EQ(found.size(), 1u) << kind;
    return found.empty() ? std::filesystem::path() : found.front();
}

// Every word of a text that holds a dollar sign: the figures of a printout, in order.
std::vector<std::string> Figures(const std::string& text) {
    std::vector<std::string> figures;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word.find('$') != std::string::npos) figures.push_back(word);
    }
    return figures;
}

std::string AllWords(const std::vector<PdfWord>& words) {
    std::string text;
    for (const PdfWord& w : words) text += w.text + " ";
    return text;
}

// A company whose name holds code page 437 letters and a box-drawing character.
void WriteAccentedCompany(TestProgram& t) {
    t.writeFile("company", "\"Caf\x82 M\x81ller \xc4 Lawn\"\r\n\"418 Orchard Road\"\r\n\"Millbrook, OH 44310\"\r\n"
                           "\"34-1876520\"\r\n\"(330) 555-0148\"\r\n");
}

// Sixty records of every kind: two to four printed lines each, so the listing takes pages.
std::vector<TransactionRecord> SixtyRecords() {
    std::vector<TransactionRecord> records;
    for (int i = 0; i < 12; ++i) {
        for (TransactionRecord r : FiveRecords()) {
            r.amount += i;
            records.push_back(r);
        }
    }
    return records;
}

constexpr const char* kScanAllOnPaper = "1<Enter>y0B";

TEST(PdfScan, ListingPagesCarryTheirHeaderAndTheTextPrintoutsFigures) {
    // The text printout of the same scan, for its lines and figures.
    TestProgram plain;
    LoadSmallBusiness(plain.p);
    WriteRegister(plain, SixtyRecords());
    plain.p.today = TodayDate{5, 1, 1987};
    RunOnRegister(plain, std::string(kScanAllOnPaper) + "C<Enter>", ScanTransactions);
    const std::string lines = PrintedLines(plain);
    // The listing ends with its "Total: " line; the class report follows.
    const std::size_t reportStart = lines.find('\n', lines.find("Total: ")) + 1;
    ASSERT_NE(lines.find("Total: "), std::string::npos);
    const std::string textListing = lines.substr(0, reportStart);
    const std::string textReport = lines.substr(reportStart);
    const long listingLines = std::count(textListing.begin(), textListing.end(), '\n');

    TestProgram t;
    LoadSmallBusiness(t.p);
    t.p.today = TodayDate{5, 1, 1987};
    PrintPdf(t);
    WriteAccentedCompany(t);
    WriteRegister(t, SixtyRecords());
    RunOnRegister(t, std::string(kScanAllOnPaper) + "C<Enter>0", ScanTransactions);
    EXPECT_EQ(t.printed(), "");  // nothing went to the text spool

    // The listing: its lines on pages of 54 under the header, the figures those of the text.
    const auto scan = OnlyPdf(t, "scan");
    const int pages = static_cast<int>((listingLines + kReportLinesPerPage - 1) / kReportLinesPerPage);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(PageCount(scan), pages);
    EXPECT_EQ(PdfInfo(scan, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(PopplerComplaints(scan), "");
    const std::vector<PdfWord> words = ReadWords(scan);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PageWords(words, page);
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_TRUE(text.starts_with("Café Müller ─ Lawn Jan 5, 1987 Transaction Listing Page " + std::to_string(page) +
                                     " of " + std::to_string(pages) + " Records 1 to 60, all records"))
            << text;
    }
    EXPECT_EQ(Figures(AllWords(words)), Figures(textListing));
    for (const PdfFont& f : ReadFonts(scan)) EXPECT_TRUE(f.embedded) << f.name;

    // The class report: its lines, then the chart of the classes and the profit, every figure as
    // the text report prints it.
    const auto report = OnlyPdf(t, "class-report");
    ASSERT_EQ(PageCount(report), 2);
    EXPECT_EQ(PopplerComplaints(report), "");
    const std::vector<PdfWord> reportWords = ReadWords(report);
    // The same figures; pdftotext may read a line's words in another order.
    std::vector<std::string> reportFigures = Figures(PageWords(reportWords, 1));
    std::vector<std::string> textFigures = Figures(textReport);
    std::sort(reportFigures.begin(), reportFigures.end());
    std::sort(textFigures.begin(), textFigures.end());
    EXPECT_EQ(reportFigures, textFigures);
    const std::string chart = PageWords(reportWords, 2);
    EXPECT_TRUE(chart.starts_with("Café Müller ─ Lawn Jan 5, 1987 Class Report Page 2 of 2")) << chart;
    EXPECT_NE(chart.find("Revenue classes Sales"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Expense classes"), std::string::npos) << chart;
    for (const std::string& figure : Figures(chart)) {
        EXPECT_NE(std::find(reportFigures.begin(), reportFigures.end(), figure), reportFigures.end()) << figure;
    }
    // The screen's last row names the last job's file.
    EXPECT_TRUE(t.screen().find(" PDF printout: printouts/") != std::string::npos) << t.screen();
}

// A report whose PDF the disk refuses fails with the disk's error, and leaves nothing in the
// printouts folder.
TEST(PdfScan, RefusedReportFailsWithTheDisksErrorAndLeavesNoFile) {
    auto prepare = [](TestProgram& t) {
        LoadSmallBusiness(t.p);
        PrintPdf(t);
        WriteRegister(t, SixtyRecords());
    };
    auto scan = [](TestProgram& t) { RunOnRegister(t, std::string(kScanAllOnPaper) + "0", ScanTransactions); };
    int writes = 0;
    {
        TestProgram t;
        prepare(t);
        CallCounter counter(FaultCall::Write);
        scan(t);
        writes = counter.count();
        ASSERT_EQ(FilesIn(Printouts(t)).size(), 1u);
    }
    // The document's last write, refused whole or after part of it landed.
    const struct {
        int error;
        long bytesFirst;
        int code;
    } cases[] = {{ENOSPC, 0, errc::DiskFull}, {ENOSPC, 100, errc::DiskFull}, {EIO, 0, errc::DeviceIoError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        TestProgram t;
        prepare(t);
        FaultInjection fault({FaultCall::Write, writes, c.error, c.bytesFirst});
        EXPECT_EQ(FailureCode([&] { scan(t); }), c.code);
        EXPECT_TRUE(fault.fired());
        EXPECT_TRUE(FilesIn(Printouts(t)).empty());
    }
}

// The bars of each group stand largest first.
TEST(PdfScan, ChartBarsStandLargestFirst) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    PrintPdf(t);
    t.p.tables.classes.classCount = 3;
    t.p.tables.classes.entries[1] = {"Small", kExpenseClass};
    t.p.tables.classes.entries[2] = {"Large", kExpenseClass};
    t.p.tables.classes.entries[3] = {"Middle", kExpenseClass};
    WriteRegister(t, {MakeTransaction(1, 2, "a", "", 10, 1, 1, 1, 0, 0), MakeTransaction(1, 2, "b", "", 300, 2, 1, 2, 0, 0),
                      MakeTransaction(1, 2, "c", "", 20, 3, 1, 3, 0, 0)});
    RunOnRegister(t, "1<Enter>n0AC<Enter>0", ScanTransactions);
    const std::string chart = PageWords(ReadWords(OnlyPdf(t, "class-report")), 2);
    EXPECT_NE(chart.find("Expense classes Large Middle Small"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Loss Loss"), std::string::npos) << chart;
}

struct PdfCheckTest : ::testing::Test {
    TestProgram t;
    void SetUp() override {
        LoadSmallBusiness(t.p);
        PrintPdf(t);
        WriteAccentedCompany(t);
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 5000, 20),
                          MakeTransaction(1, 5, "Supplies", "ACME SUPPLY", 1234.56, 2, 1, 101, 3765.44, 20)});
    }
    void PrintCheck() { RunOnRegister(t, "2<Enter>Eyn12 Main St<Enter>Springfield<Enter>", ViewTransaction); }
};

TEST_F(PdfCheckTest, OneCheckIsOnePdfWithWordsEqualToFigures) {
    PrintCheck();
    const auto check = OnlyPdf(t, "check");
    EXPECT_EQ(PageCount(check), 1);
    const std::string text = PageWords(ReadWords(check), 1);
    EXPECT_NE(text.find("*****$1234.56**"), std::string::npos) << text;
    EXPECT_NE(text.find("---- One Thousand Two Hundred Thirty Four Dollars and 56 Cents----"), std::string::npos) << text;
    EXPECT_NE(text.find("Café Müller ─ Lawn No. 101 418 Orchard Road"), std::string::npos) << text;
    EXPECT_EQ(t.printed(), "");
    EXPECT_EQ(TrimRight(t.row(25)).substr(0, 25), " PDF printout: printouts/");
    EXPECT_EQ(FilesIn(Printouts(t)).size(), 1u);  // nothing else left there
}

// On a sheet of three, each check takes the next free place, remembered in the data folder, and
// the screen names it; after the third the next sheet begins.
TEST_F(PdfCheckTest, SheetOfThreeTakesTheNextFreePlace) {
    std::filesystem::create_directories(t.dir.path / "layouts");
    t.writeFile("layouts/check.layout", "style = three\n");
    std::vector<double> dateTops;
    for (int i = 1; i <= 4; ++i) {
        PrintCheck();
        EXPECT_NE(t.row(25).find("(place " + std::to_string((i - 1) % 3 + 1) + " of 3)"), std::string::npos) << t.row(25);
        std::filesystem::path newest;
        for (const auto& f : FilesIn(Printouts(t))) newest = f;  // names sort by time, then -2, -3
        for (const PdfWord& w : ReadWords(newest)) {
            if (w.text == "Jan") dateTops.push_back(w.yMin);
        }
        std::filesystem::remove(newest);
    }
    ASSERT_EQ(dateTops.size(), 4u);
    const double third = 792.0 / 3;
    EXPECT_NEAR(dateTops[1] - dateTops[0], third, 0.5);
    EXPECT_NEAR(dateTops[2] - dateTops[1], third, 0.5);
    EXPECT_NEAR(dateTops[3], dateTops[0], 0.5);
    EXPECT_NE(t.readFile("layouts/check-place").find("\n2\n"), std::string::npos);
}

TEST_F(PdfCheckTest, FaultyLayoutIsSaidAndPrintsNothing) {
    std::filesystem::create_directories(t.dir.path / "layouts");
    t.writeFile("layouts/check.layout", "style = top\npayee = 1, 2\n");
    t.keys("A2<Enter>Eyn<Enter><Enter>");
    t.run([](Program& p) {
        OpenTransactionFile(p);
        ViewTransaction(p);
    });
    EXPECT_EQ(TrimRight(t.row(8)), " Check layout layouts/check.layout, line 2: a box takes x, y, width, height");
    EXPECT_TRUE(FilesIn(Printouts(t)).empty());
}

// A job that fails part-way leaves nothing in the printouts folder: no half document, no
// temporary file.
TEST_F(PdfCheckTest, FailedJobLeavesNoFile) {
    FaultInjection fault({FaultCall::Link, 0, EIO});
    EXPECT_NE(FailureCode([&] { RunOnRegister(t, "2<Enter>Eyn<Enter><Enter>", ViewTransaction); }), 0);
    EXPECT_TRUE(fault.fired());
    EXPECT_TRUE(FilesIn(Printouts(t)).empty());
    EXPECT_EQ(t.p.printJob.open, false);
}

// The 1099-NEC of each contractor printed: Copy B and Copy 2 with every box, and Copy A's data
// where its layout places it.
TEST(Pdf1099, CopiesBAndTwoCarryEveryBoxAndCopyAIsPlaced) {
    TestProgram t;
    LayDownBusiness(t);
    t.p.today = TodayDate{5, 1, 1987};
    PrintPdf(t);
    t.keys("1<Enter>2<Enter>0<Enter>");
    t.run(Print1099Forms);
    const auto forms = OnlyPdf(t, "1099");
    ASSERT_EQ(PageCount(forms), 6);  // two contractors, three pages each
    const std::vector<PdfWord> words = ReadWords(forms);
    auto inBox = [&](int page, const LayoutBox& b) {
        std::string text;
        for (const PdfWord& w : words) {
            if (w.page == page && w.xMin >= b.x - kMm && w.xMax <= b.x + b.width + kMm && w.yMin >= b.y - kMm &&
                w.yMax <= b.y + b.height + kMm) {
                text += (text.empty() ? "" : " ") + w.text;
            }
        }
        return text;
    };
    const auto boxes = Form1099Boxes();
    const struct {
        int page;
        const char* copy;
        const char* name;
        const char* tin;
        const char* total;
    } pages[] = {{1, "Copy B", "Ramirez Tree Service", "987-65-4320", "$4250.00"},
                 {2, "Copy 2", "Ramirez Tree Service", "987-65-4320", "$4250.00"},
                 {4, "Copy B", "Dan Kowalski Masonry", "987-65-4321", "$1875.50"},
                 {5, "Copy 2", "Dan Kowalski Masonry", "987-65-4321", "$1875.50"}};
    for (const auto& p : pages) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        auto box = [&](const char* name) { return inBox(p.page, boxes.at(name)); };
        EXPECT_TRUE(box("payer").ends_with("Greenleaf Lawn & Garden 418 Orchard Road Millbrook, OH 44310 (330) 555-0148"))
            << box("payer");
        EXPECT_EQ(box("payer.tin"), "PAYER'S TIN 34-1876520");
        EXPECT_EQ(box("recipient.tin"), std::string("RECIPIENT'S TIN ") + p.tin);
        EXPECT_EQ(box("recipient.name"), std::string("RECIPIENT'S name ") + p.name);
        EXPECT_EQ(box("box1"), std::string("1 Nonemployee compensation ") + p.total);
        EXPECT_EQ(box("box4"), "4 Federal income tax withheld $");
        EXPECT_EQ(box("box5"), "5 State tax withheld");
        EXPECT_EQ(box("name"), "OMB No. 1545-0116 Form 1099-NEC (Rev. January 2024) For calendar year 1987");
        EXPECT_EQ(box("title"), "Nonemployee Compensation");
        EXPECT_NE(box("copy").find(p.copy), std::string::npos) << box("copy");
    }
    // Copy A: each item in its box of the shipped layout; box 4 empty.
    const LayoutSettings a = DefaultCopyALayout();
    auto copyA = [&](int page, const char* item) { return inBox(page, a.boxes.at(item)); };
    EXPECT_EQ(copyA(3, "box1"), "$4250.00");
    EXPECT_EQ(copyA(3, "recipient.name"), "Ramirez Tree Service");
    EXPECT_EQ(copyA(3, "recipient.tin"), "987-65-4320");
    EXPECT_EQ(copyA(3, "payer.tin"), "34-1876520");
    EXPECT_EQ(copyA(3, "year"), "1987");
    EXPECT_EQ(copyA(3, "box4"), "");
    EXPECT_EQ(copyA(6, "box1"), "$1875.50");
    EXPECT_EQ(PageWords(words, 3).find("Nonemployee"), std::string::npos);  // data alone
}

// The text printouts stay as they were: the same scan with text printouts (the default) makes no
// PDF and no printouts folder.
TEST(PdfScan, TextPrintoutsMakeNoPdf) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    WriteRegister(t, FiveRecords());
    RunOnRegister(t, std::string(kScanAllOnPaper) + "0", ScanTransactions);
    EXPECT_FALSE(std::filesystem::exists(Printouts(t)));
    EXPECT_NE(t.printed().find("Total: "), std::string::npos);
}

// The car log's PDF: its header names the records listed, and its last page ends with the total
// the screen shows.
TEST(PdfCarLog, LastPageCarriesTheTotal) {
    TestProgram t;
    t.p.today = TodayDate{5, 1, 1987};
    FillMonthNames(t.p.tables);
    PrintPdf(t);
    WriteAccentedCompany(t);
    WriteCarLog(t, TenTrips());
    RunOnCarLog(t, ReadGolden("carlog/golden/scan_paper.txt").keys + "0", ScanCarLog);
    const auto log = OnlyPdf(t, "car-log");
    ASSERT_EQ(PageCount(log), 1);
    EXPECT_EQ(PopplerComplaints(log), "");
    const std::vector<PdfWord> words = ReadWords(log);
    const std::string text = PageWords(words, 1);
    EXPECT_TRUE(text.starts_with("Café Müller ─ Lawn Jan 5, 1987 Car Log Page 1 of 1 Records 8 to 10 of 10")) << text;
    EXPECT_NE(text.find("Total Mileage 79.3"), std::string::npos) << text;
    double lowest = 0;
    double total = -1;
    for (const PdfWord& w : words) {
        lowest = std::max(lowest, w.yMin);
        if (w.text == "Total") total = w.yMin;
    }
    EXPECT_NEAR(total, lowest, 0.5);  // the last line of the page
    EXPECT_EQ(t.printed(), "");
}

// The contractor totals on paper as a report: the header names the year, the figures are those of
// the text printout (the screen's), their total last; nothing goes to the text printer.
TEST(PdfContractorTotals, ReportCarriesTheYearAndTheTextPrintoutsFigures) {
    auto run = [](TestProgram& t) {
        t.p.today = TodayDate{5, 1, 1987};
        FillMonthNames(t.p.tables);
        t.writeFile("CONTRACT", ThreeContractors());
        t.writeFile("TRANSACT", Register());
        t.keys("AAB");
        EXPECT_TRUE(t.run(ContractorMenu));  // waits for the key after the list
    };
    TestProgram onText;
    run(onText);
    const std::vector<std::string> textFigures = Figures(onText.printed());
    ASSERT_EQ(textFigures, (std::vector<std::string>{"$50.50", "$1025.00", "$0.00", "$1075.50"}));

    TestProgram t;
    PrintPdf(t);
    WriteAccentedCompany(t);
    run(t);
    const auto report = OnlyPdf(t, "contractors");
    ASSERT_EQ(PageCount(report), 1);
    EXPECT_EQ(PopplerComplaints(report), "");
    const std::vector<PdfWord> words = ReadWords(report);
    const std::string text = PageWords(words, 1);
    EXPECT_TRUE(text.starts_with("Café Müller ─ Lawn Jan 5, 1987 Contractor Year Totals Page 1 of 1 "
                                 "Payments to each contractor, year 1987 "))
        << text;
    EXPECT_NE(text.find("Ace Plumbing Bob Electric Carla Painting"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Total Payments $1075.50")) << text;
    EXPECT_EQ(Figures(AllWords(words)), textFigures);
    EXPECT_EQ(t.printed(), "");
    EXPECT_NE(t.row(25).find("PDF printout: printouts/"), std::string::npos) << t.screen();
}

// tallybook print-test writes the alignment page of the folder's layout.
TEST(PrintTest, WritesTheAlignmentPage) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "layouts");
    {
        std::ofstream(dir.path / "layouts" / "check.layout") << "style = three\n";
    }
    const std::string out = CommandOutput(std::string(TALLYBOOK_PROGRAM) + " print-test --data " + Quoted(dir.path));
    EXPECT_TRUE(out.starts_with("Alignment page of the three check layout: ")) << out;
    const auto files = FilesIn(dir.path / "printouts");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().ends_with("-print-test.pdf"));
    const std::string text = PageWords(ReadWords(files[0]), 1);
    EXPECT_NE(text.find("payee"), std::string::npos);
    EXPECT_EQ(text.find("stub.payee"), std::string::npos);  // three to a sheet have no stubs
}

}  // namespace
}  // namespace tallybook::test
