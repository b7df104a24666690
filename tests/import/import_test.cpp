// Matching a statement with the books, storing it all or nothing, importing it again, and the
// reconciliation's figures after it equal to those main-menu choice B shows.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "books/record_tables.h"

#include "import/import_command.h"
#include "import/import_figures.h"
#include "import/import_fixture.h"
#include "import/import_plan.h"
#include "import/import_store.h"
#include "newyear/year_fixture.h"
#include "platform/system_calls.h"
#include "reconcile/reconcile_fixture.h"
#include "reconcile/reconciliation_summary.h"
#include "register/register_fixture.h"
#include "support/kill_points.h"
#include "support/small_business.h"

namespace tallybook::test {
namespace {

StatementLine Line(int month, int day, Money amount, int check, const char* payee, const char* id) {
    StatementLine l;
    l.date = {month, day, 2026};
    l.amount = amount;
    l.checkNumber = check;
    l.payee = payee;
    l.fitid = id;
    return l;
}

// Bank 1's books in January 2026, with a closed year 2025 beside them.
struct ImportBooks {
    TestProgram t;
    ImportSession s;
    ImportBooks() {
        LoadSmallBusiness(t.p);
        WriteRegister(t, {
            MakeTransaction(1, 2, "Opening deposit", "", 1000, 1, 1, 0, 1000, 0),         // 1
            MakeTransaction(1, 5, "Rent", "Hill Properties", 500, 3, 1, 101, 500, 0),     // 2
            MakeTransaction(1, 6, "Fuel", "Valley Oil", 40, 2, 1, 102, 460, 0),           // 3
            MakeTransaction(1, 8, "Supplies", "Office Depot", 25, 2, 1, 103, 435, 0, 'Y'), // 4 cleared
            MakeTransaction(1, 9, "Voided check", "", 60, 2, 1, -104, 435, 0),            // 5 void
            MakeTransaction(1, 9, "Owner draw", "Me", 60, 4, 0, 0, 435, 0),               // 6 non-bank
            MakeTransaction(1, 10, "Sales", "", 300, 1, 1, 0, 735, 0),                    // 7
            MakeTransaction(1, 20, "Sales", "", 300, 1, 1, 0, 1035, 0),                   // 8
            MakeTransaction(1, 12, "Blades", "Kent", 200, 2, 2, 201, 1035, -200),         // 9 bank 2
            MakeTransaction(1, 15, "Repair", "Ace Engine", 60, 2, 1, 105, 975, -200),     // 10
            MakeTransaction(1, 21, "Bank fee", "SERVICE CHARGE", 9, 7, 1, 106, 966, -200, 'Y', 2),  // 11
        });
        t.writeFile("Payck", PayrollRecord(1, 15, 501, 50, 1) + PayrollRecord(1, 31, -502, 75, 2));
        std::filesystem::create_directory(t.dir.path / "2025");
        t.writeFile("2025/TRANSACT", RegisterBytes({MakeTransaction(12, 28, "Plow", "Kent", 120, 2, 1, 99, 0, 0)}));
        t.writeFile("IMPORT1.IDS", "2026-01-02\t-999\tL10\n2026-01-31\t-700\tL11\n");
        s.dataDir = t.dir.path.string();
        s.bank = 1;
        s.payroll = true;
        s.statement.lines = {
            Line(1, 7, -500, 101, "CHECK 101", "L1"),         // by number
            Line(1, 8, -45, 102, "CHECK 102", "L2"),          // its check says 40
            Line(1, 9, -25, 103, "CHECK 103", "L3"),          // cleared before
            Line(1, 16, -50, 501, "PAYROLL", "L4"),           // a payroll check
            Line(1, 4, -120, 99, "CHECK 99", "L5"),           // last year's check
            Line(1, 19, 300, 0, "DEPOSIT", "L6"),             // two deposits of 300, the 20th nearer
            Line(1, 17, -60, 0, "ACE ENGINE", "L7"),          // the void and the non-bank 60 never
            Line(1, 31, -12, 0, "MONTHLY SERVICE CHARGE", "L8"),  // none: added, class by the rules
            Line(1, 31, -200, 201, "CHECK 201", "L9"),        // bank 2's check is not this bank's
            Line(1, 3, 1000, 0, "DEPOSIT", "L10"),            // id seen before with another amount
            Line(1, 31, -7, 0, "FEE", "L11"),                 // imported before
        };
        s.statement.hasClosingBalance = true;
        s.statement.closingBalance = 1000;
        s.statement.closingDate = {1, 31, 2026};
    }
    void match(int days = 7) {
        StatementError error;
        s.rules = *ParseImportRules("payee service charge = 7/2\n", error);
        s.index = IndexOpenEntries(IndexRequestOf(s.statement, s.dataDir, 1, s.payroll));
        const std::optional<ImportedIds> ids = ParseImportedIds(t.readFile("IMPORT1.IDS"), error);
        s.plan = MatchStatement(s.statement, s.index, *ids, s.rules, MatchOptions{days});
    }
    // What a line proposes, as "Mark 2025 register 1", "Add", "Skip AmountDiffers".
    std::string proposal(std::size_t i) const {
        const LinePlan& p = s.plan.lines[i];
        if (p.action == LineAction::Add) return "Add";
        std::string text;
        if (p.action == LineAction::Mark) {
            const OpenEntry& e = s.index.entries[p.candidates[p.chosen]];
            text = "Mark " + std::to_string(e.year) + (e.file == BookFile::Payroll ? " payroll " : " register ") +
                   std::to_string(e.record);
        } else {
            text = "Skip";
        }
        const char* const notes[] = {"", " AlreadyImported", " AmountDiffers", " ClearedBefore", " IdReused"};
        return text + notes[static_cast<int>(p.note)];
    }
};

TEST(ImportMatch, EachLineFindsItsEntryOrIsOffered) {
    ImportBooks b;
    b.match();
    const char* const expected[] = {
        "Mark 0 register 2", "Skip AmountDiffers", "Skip ClearedBefore", "Mark 0 payroll 1", "Mark 2025 register 1",
        "Mark 0 register 8", "Mark 0 register 10", "Add",  "Add",  "Mark 0 register 1 IdReused",
        "Skip AlreadyImported",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(b.proposal(i), expected[i]) << "line " << i + 1;
    // The mismatch names the check it would be, for the user to choose.
    ASSERT_EQ(b.s.plan.lines[1].candidates.size(), 1u);
    EXPECT_EQ(b.s.index.entries[b.s.plan.lines[1].candidates[0]].record, 3);
    // Only the deposit within the days is proposed; a wider window offers the other, later.
    EXPECT_EQ(b.s.plan.lines[5].candidates.size(), 1u);
    b.match(10);
    ASSERT_EQ(b.s.plan.lines[5].candidates.size(), 2u);
    EXPECT_EQ(b.s.index.entries[b.s.plan.lines[5].candidates[1]].record, 7);
    // New entries: class and contractor from the rules; a check keeps its number, a fee gets
    // the withdrawal number.
    EXPECT_EQ(b.s.plan.lines[7].entry.classNumber, 7);
    EXPECT_EQ(b.s.plan.lines[7].entry.contractorNumber, 2);
    EXPECT_EQ(b.s.plan.lines[7].entry.checkNumber, kWithdrawalCheckNumber);
    EXPECT_EQ(b.s.plan.lines[8].entry.checkNumber, 201);
    EXPECT_DOUBLE_EQ(b.s.plan.lines[8].entry.amount, 200);
}

// A new entry's class and contractor come from the last register entry paid to its payee, whatever
// the case and the blanks around it; a payee sharing only its first characters is another, and
// only a-z change case (a code page 437 letter is compared as it is).
TEST(ImportMatch, ANewEntryTakesTheClassOfTheLastEntryPaidToItsPayee) {
    TestProgram t;
    WriteRegister(t, {
        MakeTransaction(1, 2, "Blades", "Kent", 10, 2, 1, 0, 10, 0, 'N', 1),
        MakeTransaction(1, 3, "Fuel", "  Valley Oil", 10, 3, 2, 0, 10, 10, 'N', 2),
        MakeTransaction(1, 4, "Rent", "hill properties", 10, 4, 0, 0, 10, 10, 'N', 3),
        MakeTransaction(1, 5, "Blades", "KENT", 10, 5, 1, 7, 0, 10, 'Y', 4),
        MakeTransaction(1, 6, "Cash", "", 10, 6, 1, 0, 10, 10, 'N', 5),
        MakeTransaction(1, 7, "Rent", "Hill Properties Inc", 10, 7, 1, 8, 0, 10, 'N', 6),
        MakeTransaction(1, 8, "Haircut", "\x81" "ber Shop", 10, 8, 1, 9, -10, 10, 'N', 7),
    });
    const struct {
        const char* payee;
        int classNumber;
        int contractorNumber;
    } cases[] = {
        {"kent", 5, 4},       {" VALLEY OIL ", 3, 2},          {"Hill Properties", 4, 3},
        {"", 6, 5},           {"HILL PROPERTIES INC", 7, 6},   {"Hill Prop", 0, 0},
        {"Kent Supply", 0, 0}, {"\x81" "BER SHOP", 8, 7},       {"\x9a" "BER SHOP", 0, 0},
    };
    Statement statement;
    for (const auto& c : cases) statement.lines.push_back(Line(2, 1, -999, 0, c.payee, "X"));
    const BookIndex index = IndexOpenEntries(IndexRequestOf(statement, t.dir.path.string(), 1, false));
    for (const StatementLine& line : statement.lines) {
        const NewEntry e = ProposedEntry(line, index, ImportRules{});
        const auto& c = cases[&line - statement.lines.data()];
        EXPECT_EQ(std::pair(e.classNumber, e.contractorNumber), std::pair(c.classNumber, c.contractorNumber))
            << "payee [" << c.payee << "]";
    }
}

// A bank's first import has no list of imported ids yet: the store starts one.
TEST(ImportStore, ABanksFirstImportStoresAndStartsItsIdList) {
    ImportBooks b;
    std::filesystem::remove(b.t.dir.path / "IMPORT1.IDS");
    b.match();
    Safekeeping none;
    ASSERT_EQ(StoreImport(StoreOfPlan(b.s), none), "");
    EXPECT_NE(b.t.readFile("IMPORT1.IDS"), "");
}

TEST(ImportStore, StoresEverythingAndASecondImportChangesNothing) {
    ImportBooks b;
    b.match();
    Safekeeping none;
    std::string unchanged = b.t.readFile("TRANSACT");
    ASSERT_EQ(StoreImport(StoreOfPlan(b.s), none), "");
    const std::string reg = b.t.readFile("TRANSACT");
    ASSERT_EQ(reg.size(), 13u * 80);
    for (int n : {2, 8, 10, 1}) {
        EXPECT_EQ(reg[static_cast<std::size_t>((n - 1) * 80 + 62)], 'Y') << n;
        unchanged[static_cast<std::size_t>((n - 1) * 80 + 62)] = 'Y';
    }
    // Every other byte of the records before stays as it was.
    EXPECT_EQ(reg.substr(0, unchanged.size()), unchanged);
    EXPECT_EQ(reg[2 * 80 + 62], 'N');  // the mismatch is not marked
    EXPECT_EQ(b.t.readFile("2025/TRANSACT")[62], 'Y');
    const std::string payroll = b.t.readFile("Payck");
    EXPECT_EQ(static_cast<unsigned char>(payroll[88]) | static_cast<unsigned char>(payroll[89]) << 8, 0x10000 - 501);
    // The new entries, cleared, with the running balances of the last record's.
    TransactionBytes bytes{};
    std::copy_n(reg.begin() + 11 * 80, 80, bytes.begin());
    const TransactionRecord fee = DecodeTransaction(bytes);
    EXPECT_EQ(fee.checkNumber, kWithdrawalCheckNumber);
    EXPECT_EQ(fee.cleared, 'Y');
    EXPECT_DOUBLE_EQ(fee.bank1Balance, 966 - 12);
    EXPECT_DOUBLE_EQ(fee.bank2Balance, -200);
    std::copy_n(reg.begin() + 12 * 80, 80, bytes.begin());
    EXPECT_DOUBLE_EQ(DecodeTransaction(bytes).bank1Balance, 966 - 12 - 200);
    EXPECT_FALSE(ImportUnfinished(b.s.dataDir));

    // The same statement again: every line stored is known, nothing is marked or added.
    const FolderState after = ReadFolder(b.t.dir.path);
    b.match();
    for (std::size_t i = 0; i < b.s.plan.lines.size(); ++i) {
        EXPECT_NE(b.s.plan.lines[i].action, LineAction::Mark) << i;
        EXPECT_NE(b.s.plan.lines[i].action, LineAction::Add) << i;
    }
    ASSERT_EQ(StoreImport(StoreOfPlan(b.s), none), "");
    EXPECT_EQ(FirstDifference(after, ReadFolder(b.t.dir.path)), "");
}

// Marks are written in pieces with the records between them: near marks share a piece up to its
// longest, far ones (and the new records) have their own. Whatever the distances, only the
// marks' bytes change.
TEST(ImportStore, MarksNearAndFarApartChangeOnlyTheirOwnBytes) {
    TestProgram t;
    WriteRegister(t, std::vector<TransactionRecord>(20000, MakeTransaction(1, 5, "Rent", "Hill", 10, 3, 1, 101, 0, 0)));
    std::string expected = t.readFile("TRANSACT");
    ImportStore store;
    store.dataDir = t.dir.path.string();
    store.idsPath = store.dataDir + "/IMPORT1.IDS";
    const std::string path = store.dataDir + "/TRANSACT";
    std::vector<long> marks;
    for (long n = 1; n <= 16001; n += 400) marks.push_back(n);  // near each other, past a piece's longest
    marks.insert(marks.end(), {16002, 19999, 20000});               // next to another; far away
    for (long n : marks) {
        store.writes.push_back({path, kTransactionTable, n, "Y", transact::kCleared.offset});
        expected[static_cast<std::size_t>((n - 1) * 80 + 62)] = 'Y';
    }
    const TransactionBytes added = EncodeTransaction(MakeTransaction(2, 1, "Fee", "BANK", 2, 7, 1, 10000, 0, 0, 'Y'));
    for (long n : {20001, 20002}) {
        store.writes.push_back({path, kTransactionTable, n, std::string(added.begin(), added.end())});
        expected.append(added.begin(), added.end());
    }
    Safekeeping none;
    ASSERT_EQ(StoreImport(store, none), "");
    EXPECT_TRUE(t.readFile("TRANSACT") == expected);
}

// ---- The confirm screen --------------------------------------------------------------------------

// The keys of the screen's golden files change what is stored: a mismatch taken all the same, the
// other deposit, a new entry's class, a line left alone, a line added instead of marked. The
// run's backup, taken before the store, holds the import's own files and the closed year whose
// folder the import may mark, and the closed year gets no backup of its own.
TEST(ImportScreen, TheKeysDecideWhatIsStoredAndTheBackupHoldsTheImportFiles) {
    TestProgram t;
    LayDownImport(t);
    const std::string registerBefore = t.readFile("TRANSACT");
    t.keys(std::string(kImportChanges) + kImportStore);
    t.run(ImportOnScreen);
    EXPECT_NE(t.screen().find("Stored: 3 marked cleared, 2 new entries."), std::string::npos) << t.screen();

    const std::string reg = t.readFile("TRANSACT");
    ASSERT_EQ(reg.size(), 8u * 80);
    const std::string cleared = {reg[1 * 80 + 62], reg[2 * 80 + 62], reg[3 * 80 + 62], reg[4 * 80 + 62],
                                 reg[5 * 80 + 62]};
    EXPECT_EQ(cleared, "YYYNN");  // checks 101 and 102, the deposit of the 15th; not 105 or the 20th
    TransactionBytes bytes{};
    std::copy_n(reg.begin() + 6 * 80, 80, bytes.begin());
    const TransactionRecord fee = DecodeTransaction(bytes);
    EXPECT_EQ(TrimRight(fee.payee), "SERVICE CHARGE");
    EXPECT_EQ(fee.classNumber, 7);
    EXPECT_EQ(fee.checkNumber, kWithdrawalCheckNumber);
    std::copy_n(reg.begin() + 7 * 80, 80, bytes.begin());
    const TransactionRecord repair = DecodeTransaction(bytes);
    EXPECT_EQ(TrimRight(repair.payee), "ACE ENGINE");
    EXPECT_EQ(repair.classNumber, 2);  // the last entry paid to the same payee
    EXPECT_DOUBLE_EQ(repair.bank1Balance, 1000 - 12 - 60);
    // The line left alone is not kept among the ids; the others are.
    const std::string ids = t.readFile("IMPORT1.IDS");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), '\n'), 6) << ids;
    EXPECT_EQ(ids.find("\t85\t"), std::string::npos) << ids;

    std::vector<std::filesystem::path> backups;
    for (const auto& e : std::filesystem::directory_iterator(t.dir.path / "backups")) backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    const std::string backup = std::filesystem::relative(backups[0], t.dir.path).string();
    EXPECT_EQ(t.readFile(backup + "/TRANSACT"), registerBefore);
    EXPECT_EQ(t.readFile(backup + "/IMPORT1.IDS"), "2025-12-30\t-999\tOLD\n");
    EXPECT_NE(t.readFile(backup + "/IMPORT.RULES").find("bank1.csv.date = 1"), std::string::npos);
    EXPECT_EQ(t.readFile(backup + "/2025/TRANSACT"), t.readFile("2025/TRANSACT"));
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "2025" / "backups"));
}

// ---- A kill during the store ------------------------------------------------------------------

// The change log's lines of changes that claim to be stored (records and the id list): every line
// but the journal's and those marked not done. None may still be marked intended.
int StoredChangeLines(const std::string& log) {
    int count = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = log.substr(at, end - at);
        EXPECT_EQ(line.find("(intended)"), std::string::npos) << line;
        if (line.find("\tIMPORT.JOURNAL") != std::string::npos || line.find("(not done)") != std::string::npos) {
            continue;
        }
        ++count;
    }
    return count;
}

// Logging as the import screen starts it, without backups.
void StartLogging(Safekeeping& s, const std::string& dataDir) {
    StartSafekeeping(s, Drives{dataDir, dataDir + "/drive-b", dataDir + "/drive-c"}, {}, 0);
}

TEST(ImportStore, AKillAtAnyStepLeavesTheBooksAsBeforeOrAsAfter) {
    FolderState stored;
    int storedLines = 0;
    {
        ImportBooks b;
        b.match();
        Safekeeping log;
        StartLogging(log, b.s.dataDir);
        ASSERT_EQ(StoreImport(StoreOfPlan(b.s), log), "");
        stored = ReadFolder(b.t.dir.path);
        storedLines = StoredChangeLines(stored["CHANGES.LOG"]);
        stored.erase("CHANGES.LOG");
        ASSERT_GT(storedLines, 0);
    }
    int kills = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        ImportBooks b;
        b.match();
        const ImportStore store = StoreOfPlan(b.s);
        FolderState before = ReadFolder(b.t.dir.path);
        before.erase("CHANGES.LOG");
        const bool killed = RunKilledAt(at, [&] {
            Safekeeping log;
            StartLogging(log, b.s.dataDir);
            return StoreImport(store, log).empty();
        });
        if (!killed) {
            FolderState now = ReadFolder(b.t.dir.path);
            EXPECT_EQ(StoredChangeLines(now["CHANGES.LOG"]), storedLines);
            now.erase("CHANGES.LOG");
            EXPECT_EQ(FirstDifference(stored, now), "");
            break;
        }
        ++kills;
        // The next start: an import cut short is undone, then the log settled against the files.
        std::string notice;
        EXPECT_EQ(RollBackImport(b.s.dataDir, notice), "");
        Safekeeping next;
        StartLogging(next, b.s.dataDir);
        SettleChangeLog(next, kRecordTables);
        FolderState now = ReadFolder(b.t.dir.path);
        // A roll-back says so in the change log.
        if (!notice.empty()) {
            EXPECT_NE(now["CHANGES.LOG"].find("IMPORT.JOURNAL\t-\timport\tcut short\tundone"), std::string::npos)
                << now["CHANGES.LOG"];
        }
        // Every change on the disk has its line, and no line claims one that is not.
        const int lines = StoredChangeLines(now["CHANGES.LOG"]);
        now.erase("CHANGES.LOG");
        EXPECT_TRUE(now == before || now == stored) << "before: " << FirstDifference(before, now)
                                                    << "; after: " << FirstDifference(stored, now);
        EXPECT_EQ(lines, now == stored ? storedLines : 0);
        ASSERT_LT(at, 300);
    }
    EXPECT_GT(kills, 5);
}

// ---- The summary ------------------------------------------------------------------------------

TEST(ImportFigures, TheSummaryIsMenuBsForTheChecksStillOpen) {
    // The statement's last day at the month's end, and in its middle (entries after it).
    for (const auto& [payroll, day] : {std::pair{false, 31}, std::pair{true, 31}, std::pair{true, 12}}) {
        SCOPED_TRACE(std::string(payroll ? "payroll checks included" : "no payroll checks") + ", day " +
                     std::to_string(day));
        ImportBooks b;
        b.s.payroll = payroll;
        b.match();
        Safekeeping none;
        ASSERT_EQ(StoreImport(StoreOfPlan(b.s), none), "");
        const ReconciliationRun run = FiguresAfterImport({b.s.dataDir, 1, 1, day, 1234.56, payroll});
        if (day < 31) {
            EXPECT_NE(run.depositsAfter, 0);
            EXPECT_NE(run.checksAfter, 0);
        }
        // Menu B afterwards asks only about the checks still open: the mismatched 102 alone
        // (and the payroll check of the 31st, cleared before, not at all).
        b.t.keys("A1<Enter>" + std::to_string(day) + "<Enter>1234.56<Enter>1<Enter> n");
        b.t.keys(payroll ? "y" : "n");
        ASSERT_TRUE(b.t.run(CompareBankStatement));
        const std::string screen = b.t.screen();
        EXPECT_EQ(screen.find("Check Number"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Fuel"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Rent"), std::string::npos) << screen;
        std::string summary;
        for (const std::string& line : SummaryLines(run)) summary += TrimRight(line) + "\n";
        EXPECT_NE(screen.find(summary), std::string::npos) << screen << "\nwanted:\n" << summary;
    }
}

}  // namespace
}  // namespace tallybook::test
