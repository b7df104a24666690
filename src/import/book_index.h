#pragma once
// The open entries a statement's lines may match, gathered in one walk over each file: the
// register's checks and deposits of the bank not yet cleared (voids and non-bank entries never
// match), the payroll checks of Payck not yet cleared, and the same in each closed year's folder
// beside the register, whose checks may reach the bank after the year closed. Only the entries
// that carry a check number or a bank movement of one of the statement's lines are kept (no
// other can match any line), without texts, sorted twice, by check number and by amount, so
// that each statement line is matched by a search, never by a walk over the books, and the
// index grows with the statement, not with the register.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "import/statement.h"
#include "platform/values.h"

namespace tallybook {

enum class BookFile : std::uint8_t { Register, Payroll };

struct OpenEntry {
    Money amount = 0;              // as stored
    std::int64_t cents = 0;        // what it does to the bank balance: + a deposit, - a check
    std::int32_t record = 0;       // its record number in its file
    std::int16_t year = 0;         // 0: the data folder's own books; else the closed year's folder
    std::int16_t checkNumber = 0;  // 0: a deposit
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    BookFile file = BookFile::Register;
    // Its place in the walk over the books (closed years first, each year's register before its
    // payroll file, each file in record order): of two entries as near to a line, the earlier.
    std::uint32_t order = 0;
};

struct BookIndex {
    // The entries of each check number lie together, by number, in the order of the walk; then
    // the deposits.
    std::vector<OpenEntry> entries;
    std::vector<std::uint32_t> byNumber;  // entries with a check number, by number
    // Where each check number's entries start in byNumber (by number, 0-32767, and one past).
    std::vector<std::uint32_t> numberStarts = std::vector<std::uint32_t>(32769, 0);
    // The entries whose movement is a statement line's, by cents, then by month and day.
    std::vector<std::uint32_t> byCents;
    // The bank's checks cleared before, by number: a statement line with such a number is no
    // check to add.
    std::vector<bool> clearedNumbers = std::vector<bool>(32768, false);  // by number, 1-32767
    // For each payee of the statement (upper case, trailing blanks cut): the class and
    // contractor of the last register entry paid to it.
    std::map<std::string, std::pair<int, int>> lastClassOfPayee;
};

struct IndexRequest {
    std::string dataDir;
    int bank = 1;
    bool payroll = true;                // the payroll checks of Payck are written on this bank
    std::set<std::string> payees;       // the statement's payees, as PayeeKey gives them
    // What the statement's lines look for: their check numbers (by number, 1-32767) and their
    // bank movements in cents (sorted, each once). An open entry with neither is not kept.
    std::vector<bool> numbers = std::vector<bool>(32768, false);
    std::vector<std::int64_t> cents;
};

// The key a payee is looked up by: upper case, blanks at both ends cut.
std::string PayeeKey(const std::string& payee);

// A statement line's bank movement in cents, as the index keeps an entry's.
std::int64_t CentsOf(Money amount);

// The request for the statement's lines: their payees, check numbers and amounts.
IndexRequest IndexRequestOf(const Statement& statement, const std::string& dataDir, int bank, bool payroll);

// Walks the register, Payck and the closed years' files once each. A missing Payck or closed
// year's file holds nothing. Failures of the record files are thrown as ProgramError.
BookIndex IndexOpenEntries(const IndexRequest& request);

// The entries (indices) with this check number, in index order: a part of byNumber.
std::span<const std::uint32_t> EntriesNumbered(const BookIndex& index, int checkNumber);
// Appends to `found` the entries with these cents dated at most `days` from `date` (DaysApart),
// in no order: a search of the month-and-day range around the date, however many entries share
// the amount. `found` is the caller's, so that matching line after line allocates nothing.
void EntriesOfCentsNear(const BookIndex& index, std::int64_t cents, const CalendarDate& date, int days,
                        std::vector<std::uint32_t>& found);

// The days between the entry's date and `date`. An entry of the folder's own books has no
// year: it is taken in the year that puts it nearest.
int DaysApart(const OpenEntry& e, const CalendarDate& date);
// Days since 1 January 1970.
inline long DayNumber(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
// The same with `date` given as DayNumber gives it, for a search that measures many entries
// against one date (inline: the match calls it for every candidate).
inline int DaysApart(const OpenEntry& e, const CalendarDate& date, long target) {
    constexpr int kFar = 1 << 20;
    if (e.month < 1 || e.month > 12 || e.day < 1 || e.day > 31) return kFar;
    if (e.year != 0) return static_cast<int>(std::labs(DayNumber(e.year, e.month, e.day) - target));
    // In the date's year, or the year before or after when that is nearer (across New Year).
    long apart = DayNumber(date.year, e.month, e.day) - target;
    if (apart > 183) apart = DayNumber(date.year - 1, e.month, e.day) - target;
    if (apart < -183) apart = DayNumber(date.year + 1, e.month, e.day) - target;
    return static_cast<int>(std::labs(apart));
}

}  // namespace tallybook
