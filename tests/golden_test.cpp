// The golden runner: every file in a folder golden/ below tests/ is one test, found when the tests
// start. The file names its fixture (the files laid down and the screen run) and its keys; the
// runner lays the fixture down in a fresh data folder, types the keys, and compares the screen (or,
// for "output: printout", the printed lines) with the rest of the file. The data folder's path
// shows as DATA. A new golden needs no code unless it needs a new fixture in the table below.
// TALLYBOOK_UPDATE_EXPECTED=1 writes a differing file anew (read it before committing it).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carlog/car_log_fixture.h"
#include "carlog/new_log_entries.h"
#include "carlog/scan_car_log.h"
#include "contractors/contractor_fixture.h"
#include "contractors/contractor_menu.h"
#include "contractors/form_1099.h"
#include "import/import_fixture.h"
#include "reconcile/compare_bank_statement.h"
#include "reconcile/reconcile_fixture.h"
#include "register/new_entry.h"
#include "register/register_fixture.h"
#include "register/scan_transactions.h"
#include "register/view_transaction.h"
#include "setup/set_up.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

struct GoldenFixture {
    const char* name;
    void (*prepare)(TestProgram&);
    void (*screen)(Program&);
};

// The register of the small business (today 5 Jan 1987), opened on drive A: the golden's keys
// start with the answer to the drive question.
void OnRegister(TestProgram& t, const std::vector<TransactionRecord>& records) {
    LoadSmallBusiness(t.p);
    t.p.today = TodayDate{5, 1, 1987};
    WriteRegister(t, records);
}

void Scan(Program& p) {
    OpenTransactionFile(p);
    ScanTransactions(p);
}

void NewEntries(Program& p) {
    OpenTransactionFile(p);
    NewTransactionEntry(p);
}

void View(Program& p) {
    OpenTransactionFile(p);
    ViewTransaction(p);
}

void ScanLog(Program& p) {
    OpenCarLogFile(p);
    ScanCarLog(p);
}

void NewLogEntriesOnFile(Program& p) {
    OpenCarLogFile(p);
    NewLogEntries(p);
}

const GoldenFixture kFixtures[] = {
    {"scan of five records", [](TestProgram& t) { OnRegister(t, FiveRecords()); }, Scan},
    {"scan of a check and a deposit",
     [](TestProgram& t) {
         OnRegister(t, {MakeTransaction(1, 2, "Rent", "Landlord", 100, 3, 1, 55, -100, 0),
                        MakeTransaction(1, 3, "Sales", "", 250, 1, 1, 0, 150, 0)});
     },
     Scan},
    {"scan of three classes",
     [](TestProgram& t) {
         t.p.today = TodayDate{5, 1, 1987};
         ThreeClassBusiness(t);
     },
     Scan},
    {"class report with a loss", [](TestProgram& t) { LossReportClasses(t.p.tables); }, PrintLossReport},
    {"new entry after an opening record",
     [](TestProgram& t) { OnRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)}); }, NewEntries},
    {"view of twelve records", [](TestProgram& t) { OnRegister(t, TwelveRecords()); }, View},
    {"car log scan of ten trips", [](TestProgram& t) { WriteCarLog(t, TenTrips()); }, ScanLog},
    {"car log scan of three trips", [](TestProgram& t) { WriteCarLog(t, ThreeTrips()); }, ScanLog},
    {"new car log entries on an empty log", [](TestProgram&) {}, NewLogEntriesOnFile},
    {"new car log entries after one trip", [](TestProgram& t) { WriteCarLog(t, OneTrip()); }, NewLogEntriesOnFile},
    {"1099 forms of three contractors", [](TestProgram& t) { LayDownBusiness(t); }, Print1099Forms},
    {"set-up on an empty folder", [](TestProgram&) {}, SetUp},
    {"contractor totals of three contractors",
     [](TestProgram& t) {
         t.writeFile("CONTRACT", ThreeContractors());
         t.writeFile("TRANSACT", Register());
     },
     ContractorMenu},
    {"reconciliation of the worked example",
     [](TestProgram& t) {
         LoadSmallBusiness(t.p);
         t.writeFile("TRANSACT", RegisterBytes(ExampleRegister()));
         t.writeFile("Payck", ExamplePayroll());
     },
     CompareBankStatement},
    {"reconciliation of an empty register", [](TestProgram& t) { LoadSmallBusiness(t.p); }, CompareBankStatement},
    {"import of a CSV statement of six lines", LayDownImport, ImportOnScreen},
};

// Every golden file, by its path below tests/, in order.
std::vector<std::string> GoldenFiles() {
    namespace fs = std::filesystem;
    const fs::path root(TALLYBOOK_TEST_DIR);
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && path.parent_path().filename() == "golden" && path.extension() == ".txt") {
            files.push_back(fs::relative(path, root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);  // without ".txt"
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

std::string WithDataFolderAsDATA(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "DATA");
    return text;
}

class Golden_ : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden_, MatchesItsFile) {
    const Golden golden = ReadGolden(GetParam());
    const auto fixture = std::find_if(std::begin(kFixtures), std::end(kFixtures),
                                      [&](const GoldenFixture& f) { return golden.fixture == f.name; });
    ASSERT_NE(fixture, std::end(kFixtures)) << GetParam() << ": no fixture \"" << golden.fixture << "\"";
    ASSERT_TRUE(golden.output == "screen" || golden.output == "printout") << "output: " << golden.output;
    TestProgram t;
    fixture->prepare(t);
    t.keys(golden.keys);
    t.run(fixture->screen);
    const std::string actual = golden.output == "printout" ? PrintedLines(t) : t.screen();
    EXPECT_TRUE(MatchesGolden(WithDataFolderAsDATA(actual, t.dir.path.string()), golden));
}

INSTANTIATE_TEST_SUITE_P(Files, Golden_, ::testing::ValuesIn(GoldenFiles()), TestName);

}  // namespace
}  // namespace tallybook::test
