// The import's screens: the statement's lines with what each will do, changed line by line
// until the user stores them all or leaves; then the reconciliation's summary.

#include <algorithm>
#include <cmath>

#include "import/import_command.h"
#include "import/import_figures.h"
#include "import/import_store.h"
#include "input/ask.h"
#include "input/input.h"
#include "books/data_folder.h"
#include "platform/data_backup.h"
#include "platform/file_toolkit.h"
#include "reconcile/reconciliation_summary.h"
#include "shell/config_files.h"
#include "formats/number_format.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

// The two rows above this hold the title and the column heads that DrawScreen writes first.
constexpr int kFirstListRow = 3;
// This is also the step for Page Up and Page Down, and the height of the window that the cursor
// keeps in view.
constexpr int kListRows = 17;  // rows 3-19
constexpr int kDetailRow = 20;  // rows 20-22: the line under the cursor, or a question
constexpr int kCountsRow = 23;
constexpr int kKeysRow = 24;
constexpr int kLeaveRow = 25;

// Keeps at most width characters; shorter text comes back unchanged.
std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

// Pads with spaces or truncates to exactly width, so the columns line up; for example, check text
// "123" with width 5 becomes "123" followed by two spaces.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Right-aligned in ten characters with two decimals, so -45.5 shows as "    -45.50"; a wider
// amount pushes the columns after it to the right.
std::string AmountText(Money amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%10.2f", amount);
    return text;
}

// A Mark names the candidate entry the line has chosen; an Add names its class; a Skip falls
// through to the second switch, where the line's note says why it is skipped.
std::string ActionText(const ImportSession& s, const LinePlan& line) {
    switch (line.action) {
        case LineAction::Mark: {
            const OpenEntry& e = s.index.entries[line.candidates[line.chosen]];
            // For example, check 1042 with year 0 reads "Mark check 1042", because a zero year is
            // left out.
            std::string what = e.file == BookFile::Payroll ? "payroll" : e.checkNumber > 0 ? "check" : "deposit";
            if (e.checkNumber > 0) what += " " + std::to_string(e.checkNumber);
            if (e.year != 0) what += " " + std::to_string(e.year);
            return "Mark " + what;
        }
        case LineAction::Add: return "Add, class " + std::to_string(line.entry.classNumber);
        case LineAction::Skip: break;
    }
    switch (line.note) {
        case LineNote::AlreadyImported: return "Imported before";
        case LineNote::AmountDiffers: return "Skip: amount differs";
        case LineNote::ClearedBefore: return "Skip: cleared before";
        default: return "Skip";
    }
}

// The row is a '>' on the cursor's line, the 1-based line number, the month and day, the amount, a
// five-wide check column, a 23-wide payee and the action, all cut to the screen's width.
std::string ListLine(const ImportSession& s, std::size_t i, bool current) {
    const StatementLine& l = s.statement.lines[i];
    char head[32];
    std::snprintf(head, sizeof head, "%c%3zu %02d/%02d ", current ? '>' : ' ', i + 1, l.date.month, l.date.day);
    std::string check = l.checkNumber > 0 ? std::to_string(l.checkNumber) : "";
    return Cut(std::string(head) + AmountText(l.amount) + " " + Padded(check, 5) + " " +
                   Padded(l.payee, 23) + " " + ActionText(s, s.plan.lines[i]),
               kScreenColumns);
}

// Fills the three detail rows with the cursor's line: where it came from in the file, then either
// the new entry it would add or one of its candidate entries.
void DrawDetail(Program& p, const ImportSession& s, std::size_t i) {
    Screen& screen = p.platform.screen;
    ClearRows(screen, kDetailRow, kDetailRow + 2);
    const StatementLine& l = s.statement.lines[i];
    const LinePlan& line = s.plan.lines[i];
    PlaceCursor(screen, kDetailRow, 1);
    std::string first = " Line " + std::to_string(l.sourceLine) + " of the file";
    if (!l.memo.empty()) first += ", memo: " + l.memo;
    if (line.note == LineNote::IdReused) first += "  (its id came before, with another date or amount)";
    WriteLine(screen, Cut(first, kScreenColumns));
    if (line.action == LineAction::Add) {
        const NewEntry& e = line.entry;
        WriteLine(screen, Cut(" New entry: " + e.description + " / " + e.payee + "  check " +
                                  std::to_string(e.checkNumber) + "  contractor " +
                                  std::to_string(e.contractorNumber),
                              kScreenColumns));
    } else if (!line.candidates.empty()) {
        // When the line is not marking, the first candidate is shown; the "N next" hint appears
        // only when there is more than one candidate.
        const std::size_t shown = line.action == LineAction::Mark ? line.chosen : 0;
        std::string text = " " + DescribeEntry(s, line.candidates[shown]);
        if (line.candidates.size() > 1) {
            text += "  (" + std::to_string(shown + 1) + " of " + std::to_string(line.candidates.size()) + ", N next)";
        }
        WriteLine(screen, Cut(text, kScreenColumns));
    }
}

// Each line counts once, and anything that is neither Mark nor Add counts as left alone, including
// lines imported before.
void DrawCounts(Program& p, const ImportSession& s) {
    int marks = 0, adds = 0, skips = 0;
    for (const LinePlan& l : s.plan.lines) {
        (l.action == LineAction::Mark ? marks : l.action == LineAction::Add ? adds : skips)++;
    }
    Screen& screen = p.platform.screen;
    ClearRows(screen, kCountsRow, kCountsRow);
    PlaceCursor(screen, kCountsRow, 1);
    Write(screen, " " + std::to_string(s.statement.lines.size()) + " lines:  " + std::to_string(marks) +
                      " to mark cleared   " + std::to_string(adds) + " to add   " + std::to_string(skips) +
                      " left alone");
}

// The whole screen is redrawn after every key; only the lines from top to top + kListRows - 1 are
// listed.
void DrawScreen(Program& p, const ImportSession& s, std::size_t top, std::size_t current) {
    Screen& screen = p.platform.screen;
    ClearScreen(screen);
    WriteLine(screen, Cut(" IMPORT  " + s.fileName + "  into bank " + std::to_string(s.bank) + " " +
                              p.tables.banks.bankName[static_cast<std::size_t>(s.bank)],
                          kScreenColumns));
    WriteLine(screen, "   #  Date     Amount Check Payee                   Does");
    // Stops at the statement's end, so the last page can be short.
    for (int r = 0; r < kListRows && top + static_cast<std::size_t>(r) < s.statement.lines.size(); ++r) {
        const std::size_t i = top + static_cast<std::size_t>(r);
        PlaceCursor(screen, kFirstListRow + r, 1);
        Write(screen, ListLine(s, i, i == current));
    }
    DrawDetail(p, s, current);
    DrawCounts(p, s);
    PlaceCursor(screen, kKeysRow, 1);
    Write(screen, " Up/Down  M-Mark  N-Next match  A-Add  S-Skip  C-Class  K-Contractor");
    PlaceCursor(screen, kLeaveRow, 1);
    // In a dry run no W key is offered, and the loop never stores.
    Write(screen, s.dryRun ? " 0-Leave (a dry run: nothing is written)"
                           : " W-Store all    0-Leave, nothing written");
}

// A number asked on the detail rows; the line's value when the answer is out of range.
int AskNumber(Program& p, const std::string& question, int width, int low, int high) {
    Screen& screen = p.platform.screen;
    ClearRows(screen, kDetailRow, kDetailRow + 2);
    PlaceCursor(screen, kDetailRow, 1);
    WriteLine(screen, question);
    return static_cast<int>(AskNumberInRange(p.platform, width, low, high));
}

// The statement's date and closing balance: from an OFX file, else asked.
void AskClosingBalance(Program& p, ImportSession& s) {
    // An OFX statement brings its own date and balance, so nothing is asked.
    if (s.statement.hasClosingBalance) return;
    // The year comes from the last line, and the month and day are replaced by the answers; at
    // least one line must exist.
    const StatementLine& last = s.statement.lines.back();
    s.statement.closingDate = last.date;
    s.statement.closingDate.month = AskNumber(p, " Enter the Month of the bank statement (1-12).", 2, 1, 12);
    s.statement.closingDate.day = AskNumber(p, " Enter the number of the last day of the bank statement.", 2, 1, 31);
    Screen& screen = p.platform.screen;
    ClearRows(screen, kDetailRow, kDetailRow + 2);
    PlaceCursor(screen, kDetailRow, 1);
    WriteLine(screen, " Enter the end of statement balance on your bank statement.");
    s.statement.closingBalance = NumericField(p.platform, 20);
    s.statement.hasClosingBalance = true;
}

// Recomputes the reconciliation from the files as now stored, using the statement's closing date
// and balance, and shows its difference and summary.
void ShowResult(Program& p, const ImportSession& s, const std::string& stored) {
    Screen& screen = p.platform.screen;
    ClearScreen(screen);
    WriteLine(screen, Cut(" " + stored, kScreenColumns));
    FiguresRequest request{s.dataDir, s.bank, s.statement.closingDate.month, s.statement.closingDate.day,
                           s.statement.closingBalance, s.payroll};
    const ReconciliationRun run = FiguresAfterImport(request);
    WriteLine(screen, " Statement of " + MonthName(p.tables, run.statementMonth) + " " +
                          std::to_string(run.statementDay) + "   Difference, Should be Zero " +
                          FormatWithPicture(StatementDifference(run), Picture::Dollars12));
    LineEnd(screen);
    for (const std::string& line : SummaryLines(run)) WriteLine(screen, line);
    LineEnd(screen);
    WaitAfterSummary(p);
}

}  // namespace

// Loops over keys until the user leaves or the plan is stored once; a plan change is kept in
// s.plan only, and nothing reaches the files before W.
void ImportStatement(Program& p, ImportSession& s) {
    FillMonthNames(p.tables);
    try {
        LoadBankTable(p);
    } catch (const ProgramError&) {
        // Without the banks' names the screen names the bank by its number alone.
    }
    const std::size_t count = s.statement.lines.size();
    std::size_t top = 0;
    std::size_t current = 0;
    for (;;) {
        // These two lines keep the cursor in view: with current 20 and top 0, top becomes 20 - 17
        // + 1 = 4, so rows 4 to 20 are listed.
        if (current < top) top = current;
        if (current >= top + kListRows) top = current - kListRows + 1;
        DrawScreen(p, s, top, current);
        LinePlan& line = s.plan.lines[current];
        const Key key = WaitKey(p.platform);
        // Folds lowercase letters to uppercase: 'm' (109) minus 32 is 'M' (77).
        const int c = key.code >= 'a' && key.code <= 'z' ? key.code - 32 : key.code;
        // Enter leaves like 0, with nothing written.
        if (c == '0' || c == kKeyEnter) return;
        // Arrow and page keys arrive with code 0 and an extended code.
        if (key.code == 0 && key.extended == kExtUp) {
            if (current > 0) --current;
        } else if (key.code == 0 && key.extended == kExtDown) {
            if (current + 1 < count) ++current;
        } else if (key.code == 0 && key.extended == kExtPageUp) {
            // For example, current 30 goes to 13, and current 17 or less goes to 0.
            current = current > kListRows ? current - kListRows : 0;
        } else if (key.code == 0 && key.extended == kExtPageDown) {
            current = std::min(count - 1, current + kListRows);
        } else if (line.note == LineNote::AlreadyImported) {
            // A line imported before changes nothing, whatever the key.
        } else if ((c == 'M' || c == 'N') && !line.candidates.empty()) {
            // N moves to the next candidate only when the line already marks; otherwise it marks
            // the candidate already chosen. With three candidates, chosen 2 wraps to 0.
            if (c == 'N' && line.action == LineAction::Mark) line.chosen = (line.chosen + 1) % line.candidates.size();
            line.action = LineAction::Mark;
        } else if (c == 'A') {
            line.action = LineAction::Add;
        } else if (c == 'S') {
            line.action = LineAction::Skip;
        } else if (c == 'C') {
            // Setting a class or a contractor also turns the line into an Add, so the number takes
            // effect.
            line.entry.classNumber = AskNumber(p, " Class of the new entry (0-99)", 2, 0, 99);
            line.action = LineAction::Add;
        } else if (c == 'K') {
            line.entry.contractorNumber = AskNumber(p, " Contractor of the new entry (0-100)", 8, 0, 100);
            line.action = LineAction::Add;
        }
        // Every key but W returns to the top of the loop, and a dry run never gets past this line.
        if (c != 'W' || s.dryRun) continue;
        // Nothing is written; the user must first change one of the lines.
        if (EntryTakenTwice(s.plan)) {
            ClearRows(p.platform.screen, kDetailRow, kDetailRow + 2);
            PlaceCursor(p.platform.screen, kDetailRow, 1);
            WriteLine(p.platform.screen, " Two lines mark the same entry; change one (N, A or S). Press any key ");
            WaitKey(p.platform);
            continue;
        }
        // The balance is asked only now and only once, since it sets hasClosingBalance.
        AskClosingBalance(p, s);
        const ImportStore store = StoreOfPlan(s);
        const Drives drives{s.dataDir, s.dataDir + "/drive-b", s.dataDir + "/drive-c"};
        // The backup holds the closed years' files too (as 2025/TRANSACT), and the import's.
        const std::string noBackup =
            StartSafekeepingWithBackup(p.platform.safekeeping, drives, DataFilesToBackUp(drives), s.backupsKept);
        // An empty string means stored; otherwise it is one line saying what failed.
        std::string failure = StoreImport(store, p.platform.safekeeping);
        if (failure.empty()) {
            // The CSV map is kept only after the records are stored; a failure to keep it begins
            // with "stored", so the import still counts as done.
            if (!s.rulesToKeep.empty()) {
                try {
                    ReplaceFileWith(s.dataDir + "/" + kImportRulesName, s.rulesToKeep);
                } catch (const FileError& e) {
                    failure = "stored, but the CSV map could not be kept: " + Describe(e);
                }
            }
        }
        // This checks whether the text starts with "stored": such text counts as stored and goes
        // on to the summary, and any other text means nothing was stored.
        if (!failure.empty() && failure.rfind("stored", 0) != 0) {
            ClearScreen(p.platform.screen);
            WriteLine(p.platform.screen, Cut(" " + failure, kScreenColumns));
            WriteLine(p.platform.screen, " Press any key ");
            WaitKey(p.platform);
            return;
        }
        s.stored = true;
        int marks = 0, adds = 0;
        for (const LinePlan& l : s.plan.lines) {
            marks += l.action == LineAction::Mark;
            adds += l.action == LineAction::Add;
        }
        ShowResult(p, s, "Stored: " + std::to_string(marks) + " marked cleared, " + std::to_string(adds) +
                             " new entries." + (noBackup.empty() ? "" : " " + noBackup));
        // One store ends the import; the loop never runs after it.
        return;
    }
}

}  // namespace tallybook
