// The opening-balances screen: the balance of each bank on the day the books start, stored as
// the register's first records. Offered by the set-up menu only while the register on drive A
// holds no entry.

#include "input/input.h"
#include "newyear/opening_balances.h"
#include "platform/clock.h"
#include "platform/file_toolkit.h"
#include "platform/safekeeping.h"
#include "register/transaction_file.h"
#include "setup/answers.h"
#include "setup/set_up_screens.h"
#include "formats/number_format.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kSummaryRow = 13;
// The largest balance the register's screens show whole ($$#######.##).
constexpr double kLargestBalance = 9999999.99;

// The days a month can have: the register holds no year, so February is taken from a leap year
// and has 29.
int DaysIn(int month) { return DaysInMonth(2000, month); }

std::string DateText(const Program& p, int month, int day) {
    return PlainNumber(day) + MonthName(p.tables, month);
}

bool AskYes(Program& p, std::string_view question) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, question);
    return YesNoPrompt(p.platform) == kYes;
}

void DrawOpeningBalances(Program& p) {
    StartSetUpScreen(p, " Opening Balances");
    Screen& s = p.platform.screen;
    WriteLine(s, " The balance of each bank on the day the books start. They become the first");
    WriteLine(s, " records of the register, deposits of $0.00 that carry the balances, so that");
    WriteLine(s, " every later entry starts from them; no class report counts them.");
}

// The month and day the books start: today, or the date the user gives. False for 0 (return).
bool AskStartDate(Program& p, int& month, int& day) {
    const CalendarDate today = SystemDate(p.platform.clock);
    if (AskYes(p, " Do the books start today," + DateText(p, today.month, today.day) + "?  Y/N")) {
        month = today.month;
        day = today.day;
        return true;
    }
    month = AskNumber(p, "Enter the month the books start (1-12)  0-Return", 0, 12);
    if (month == 0) return false;
    day = AskNumber(p, "Enter the day of the month the books start  0-Return", 0, DaysIn(month));
    return day != 0;
}

Money AskBalance(Program& p, const std::string& bankName, int bank) {
    const std::string name = bankName.empty() ? "bank " + std::to_string(bank) : bankName;
    const double typed = AskInPromptArea(p.platform, " Enter the balance of " + name + " on that day", 20,
                                         -kLargestBalance, kLargestBalance);
    return AmountInWholeCents(typed);  // whole cents, rounded as an entry's typed amount is
}

void ShowBalance(Program& p, int row, const std::string& label, Money balance) {
    Screen& s = p.platform.screen;
    PlaceCursor(s, row, 1);
    Write(s, "    " + label.substr(0, 30) + std::string(32 - std::min<std::size_t>(label.size(), 30) - 2, ' '));
    Write(s, FormatWithPicture(balance, Picture::Dollars12));
}

void Finish(Program& p, std::string_view line) {
    Screen& s = p.platform.screen;
    ClearPromptArea(s);
    WriteLine(s, line);
    WriteLine(s, " Press any key to return to the menu.");
    WaitKey(p.platform);
}

}  // namespace

void OpeningBalancesScreen(Program& p, const Business& b) {
    DrawOpeningBalances(p);
    int month = 0;
    int day = 0;
    if (!AskStartDate(p, month, day)) return;
    Screen& s = p.platform.screen;
    PlaceCursor(s, kSummaryRow, 1);
    WriteLine(s, " The books start on" + DateText(p, month, day));

    const int banks = OpeningBalanceBanks(static_cast<int>(b.banks.size()));
    Money balance[3] = {0, 0, 0};
    for (int bank = 1; bank <= banks; ++bank) {
        const std::string& name = bank <= static_cast<int>(b.banks.size())
                                      ? b.banks[static_cast<std::size_t>(bank - 1)].bankName
                                      : std::string();
        balance[bank] = AskBalance(p, name, bank);
        ShowBalance(p, kSummaryRow + bank, std::to_string(bank) + " " + name, balance[bank]);
    }
    if (!AskYes(p, " Store these opening balances?  Y/N")) return;

    At(p, ErrorLocation::SetUpWriteOpeningBalances);
    const std::string path = ResolveFileName(p.platform.drives, kTransactionTable.fileName);
    // Set-up holds the folder alone, but the register may have been filled since the menu was
    // drawn (another set-up before this one took the lock would have been refused).
    if (!RegisterIsEmpty(path)) {
        Finish(p, " The register holds entries: the opening balances were not stored.");
        return;
    }
    const std::string records = OpeningBalanceRecords(month, day, banks, BalancesOnly(balance[1], balance[2]));
    BackUpBeforeFirstWrite(p.platform.safekeeping);
    try {
        WriteOpeningBalances(path, records);
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
    // The register is written whole, not record by record, so its new records are logged here.
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    for (std::size_t n = 1; n * kTransactionRecordLength <= records.size(); ++n) {
        const RecordBytesView record(bytes + (n - 1) * kTransactionRecordLength, kTransactionRecordLength);
        LogRecordWrite(p.platform.safekeeping, path, kTransactionTable.fields, static_cast<std::int64_t>(n),
                       record.first(0), record);
    }
    Finish(p, banks == 1 ? " Stored as the register's first record." : " Stored as the register's first records.");
}

}  // namespace tallybook
