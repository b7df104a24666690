#include "import/book_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "books/data_folder.h"
#include "books/entry_rules.h"
#include "import/record_walk.h"
#include "platform/mbf.h"
#include "platform/file_toolkit.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

std::string InDir(const std::string& dir, const char* name) { return dir + "/" + name; }

// A hash of a payee as PayeeKey has it (upper case, blanks at both ends cut), made from the
// record's bytes without building the text.
std::uint64_t PayeeHash(std::string_view payee) {
    std::size_t first = 0, last = payee.size();
    while (first < last && payee[first] == ' ') ++first;
    while (last > first && payee[last - 1] == ' ') --last;
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = first; i < last; ++i) {
        const auto c = static_cast<unsigned char>(payee[i]);
        h ^= c >= 'a' && c <= 'z' ? c - 32u : c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Eight characters with a-z made upper case, the others as they are (all at once, as one word).
std::uint64_t UpperEight(std::uint64_t x) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const std::uint64_t low = x & ~kHigh;
    const std::uint64_t fromA = low + kOnes * (0x80 - 'a');     // high bit: at least 'a'
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);  // high bit: past 'z'
    return x - ((fromA & ~pastZ & ~x & kHigh) >> 2);
}

// The first eight characters of a payee after its leading blanks, upper case, blanks past its
// end, as one word: a quick first look that most records' payees fail before their whole hash
// is made.
std::uint64_t PayeeStart(std::string_view payee) {
    std::size_t first = 0;
    while (first < payee.size() && payee[first] == ' ') ++first;
    unsigned char eight[8];
    std::memset(eight, ' ', sizeof eight);
    std::memcpy(eight, payee.data() + first, std::min<std::size_t>(8, payee.size() - first));
    std::uint64_t start = 0;
    std::memcpy(&start, eight, sizeof start);
    return UpperEight(start);
}

bool AllBlank(std::string_view text) {
    static constexpr char kBlanks[] = "                                ";
    return text.size() < sizeof kBlanks ? std::memcmp(text.data(), kBlanks, text.size()) == 0
                                        : text.find_first_not_of(' ') == std::string_view::npos;
}

std::size_t Bit16(std::uint64_t key) { return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ULL >> 48); }

// The statement's payees, looked for in every record of the register.
struct PayeeSearch {
    std::vector<bool> starts = std::vector<bool>(1 << 16, false);  // by Bit16 of PayeeStart
    std::unordered_set<std::uint64_t> hashes;
    bool blankMayHold = false;  // an all-blank payee's start is one of theirs
    explicit PayeeSearch(const std::set<std::string>& payees) {
        for (const std::string& payee : payees) {
            starts[Bit16(PayeeStart(payee))] = true;
            hashes.insert(PayeeHash(payee));
        }
        blankMayHold = starts[Bit16(PayeeStart(""))];
    }
    bool mayHold(std::string_view payee) const {
        if (hashes.empty()) return false;
        if (payee.size() >= 8 && payee[0] != ' ') {
            // The usual payee, starting at once: its first eight bytes as they are.
            std::uint64_t start = 0;
            std::memcpy(&start, payee.data(), sizeof start);
            if (!starts[Bit16(UpperEight(start))]) return false;
        } else if (AllBlank(payee)) {
            if (!blankMayHold) return false;
        } else if (!starts[Bit16(PayeeStart(payee))]) {
            return false;
        }
        return hashes.count(PayeeHash(payee)) != 0;
    }
};

// The statement's bank movements, in a table of 2^16 bits first: most entries' amounts are
// none of them, and are told so without a search.
struct CentsSearch {
    std::vector<bool> bits = std::vector<bool>(1 << 16, false);
    const std::vector<std::int64_t>& cents;
    explicit CentsSearch(const std::vector<std::int64_t>& sorted) : cents(sorted) {
        for (std::int64_t c : cents) bits[Bit16(static_cast<std::uint64_t>(c))] = true;
    }
    bool holds(std::int64_t c) const {
        return bits[Bit16(static_cast<std::uint64_t>(c))] && std::binary_search(cents.begin(), cents.end(), c);
    }
};

// Whether a statement line may match an entry of this check number or bank movement.
bool Wanted(const IndexRequest& request, const CentsSearch& cents, int checkNumber, std::int64_t movement) {
    return (checkNumber > 0 && request.numbers[static_cast<std::size_t>(checkNumber)]) || cents.holds(movement);
}

void IndexRegister(const std::string& path, int year, const IndexRequest& request, const CentsSearch& cents,
                   BookIndex& index) {
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kTransactionRecordLength);
    // The statement's payees: a record's payee is decoded only when its start and hash are one's.
    const PayeeSearch payees(year == 0 ? request.payees : std::set<std::string>{});
    TransactionRecord t;
    ForEachRecord(file, 1, RecordsInUse(file), [&](std::int64_t n, RecordBytesView bytes) {
        if (payees.mayHold(std::string_view(reinterpret_cast<const char*>(bytes.data()) + transact::kPayee.offset,
                                            transact::kPayee.width))) {
            std::string payee;
            GetTextInto(bytes, transact::kPayee, payee);
            auto found = request.payees.find(PayeeKey(payee));
            if (found != request.payees.end()) {
                TransactionBytes whole{};
                std::copy(bytes.begin(), bytes.end(), whole.begin());
                const TransactionRecord r = DecodeTransaction(whole);
                index.lastClassOfPayee[*found] = {r.classNumber, r.contractorNumber};
            }
        }
        // Only the account's entries not yet cleared are decoded further, and only the fields
        // the match looks at.
        const unsigned char* const r = bytes.data();
        if (r[transact::kBankNumber.offset] != request.bank) return true;
        const int number = static_cast<std::int16_t>(static_cast<std::uint16_t>(
            r[transact::kCheckNumber.offset] | r[transact::kCheckNumber.offset + 1] << 8));
        if (r[transact::kCleared.offset] == 'Y') {
            if (number > 0 && year == 0) index.clearedNumbers[static_cast<std::size_t>(number)] = true;
            return true;
        }
        t.bankNumber = request.bank;
        t.checkNumber = number;
        if (IsVoidedCheck(t)) return true;
        // A closed year's deposits were counted in the year they were made.
        if (year != 0 && IsBankDeposit(t)) return true;
        const Money amount = MbfToDouble(r + transact::kAmount.offset);
        const std::int64_t movement = CentsOf(BankMovement(request.bank, number, amount));
        if (!Wanted(request, cents, number, movement)) return true;
        OpenEntry e;
        e.amount = amount;
        e.cents = movement;
        e.record = static_cast<std::int32_t>(n);
        e.year = static_cast<std::int16_t>(year);
        e.checkNumber = static_cast<std::int16_t>(number);
        e.month = r[transact::kMonth.offset];
        e.day = r[transact::kDay.offset];
        e.file = BookFile::Register;
        e.order = static_cast<std::uint32_t>(index.entries.size());
        index.entries.push_back(e);
        return true;
    });
}

void IndexPayroll(const std::string& path, int year, const IndexRequest& request, const CentsSearch& cents,
                  BookIndex& index) {
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
    ForEachRecord(file, 1, WholeRecordCount(file), [&](std::int64_t n, RecordBytesView bytes) {
        const int number = GetInt16(bytes, payck::kCheckNumber);
        if (!IsOpenPayrollCheck(number)) return true;
        // A payroll check is a check of the account it is written on.
        const Money amount = GetDouble(bytes, payck::kAmount);
        const std::int64_t movement = CentsOf(BankMovement(request.bank, number, amount));
        if (!Wanted(request, cents, number, movement)) return true;
        OpenEntry e;
        e.amount = amount;
        e.cents = movement;
        e.record = static_cast<std::int32_t>(n);
        e.year = static_cast<std::int16_t>(year);
        e.checkNumber = static_cast<std::int16_t>(number);
        e.month = static_cast<std::uint8_t>(GetByte(bytes, payck::kMonth));
        e.day = static_cast<std::uint8_t>(GetByte(bytes, payck::kDay));
        e.file = BookFile::Payroll;
        e.order = static_cast<std::uint32_t>(index.entries.size());
        index.entries.push_back(e);
        return true;
    });
}

// The calendar date of a day number (days since 1 January 1970).
CalendarDate DateOfDayNumber(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {month, day, static_cast<int>(yoe + era * 400 + (month <= 2))};
}

// An entry's place in the year, for the search by date: month and day.
int MonthDay(const OpenEntry& e) { return e.month * 32 + e.day; }

}  // namespace

std::string PayeeKey(const std::string& payee) {
    std::string key = payee;
    key.erase(key.find_last_not_of(' ') + 1);
    key.erase(0, std::min(key.size(), key.find_first_not_of(' ')));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::int64_t CentsOf(Money amount) { return std::llround(amount * 100); }

IndexRequest IndexRequestOf(const Statement& statement, const std::string& dataDir, int bank, bool payroll) {
    IndexRequest request;
    request.dataDir = dataDir;
    request.bank = bank;
    request.payroll = payroll;
    for (const StatementLine& l : statement.lines) {
        request.payees.insert(PayeeKey(l.payee));
        if (l.checkNumber > 0) request.numbers[static_cast<std::size_t>(std::min(l.checkNumber, 32767))] = true;
        request.cents.push_back(CentsOf(l.amount));
    }
    std::sort(request.cents.begin(), request.cents.end());
    request.cents.erase(std::unique(request.cents.begin(), request.cents.end()), request.cents.end());
    return request;
}

BookIndex IndexOpenEntries(const IndexRequest& request) {
    BookIndex index;
    const CentsSearch cents(request.cents);
    for (int year : ClosedYears(request.dataDir)) {
        const std::string folder = YearFolder(request.dataDir, year);
        IndexRegister(InDir(folder, "TRANSACT"), year, request, cents, index);
        if (request.payroll) IndexPayroll(InDir(folder, "Payck"), year, request, cents, index);
    }
    IndexRegister(InDir(request.dataDir, "TRANSACT"), 0, request, cents, index);
    if (request.payroll) IndexPayroll(InDir(request.dataDir, "Payck"), 0, request, cents, index);

    // Both orders by counting, each in two passes over the entries: no comparison sort. First
    // the entries themselves by check number: those of one number together, so that the match,
    // which measures each of them against a line, finds them side by side.
    std::vector<std::uint32_t>& starts = index.numberStarts;
    for (const OpenEntry& e : index.entries) ++starts[static_cast<std::size_t>(std::max<int>(e.checkNumber, 0))];
    std::uint32_t total = 0;
    for (std::uint32_t& p : starts) total += std::exchange(p, total);
    std::vector<std::uint32_t> place(starts.begin(), starts.end() - 1);
    {
        std::vector<OpenEntry> walked = std::move(index.entries);
        index.entries.resize(walked.size());
        for (const OpenEntry& e : walked) index.entries[place[static_cast<std::size_t>(std::max<int>(e.checkNumber, 0))]++] = e;
    }
    // The deposits (number 0) came first: they go last, after the numbered ones.
    const std::uint32_t deposits = starts[1];
    std::rotate(index.entries.begin(), index.entries.begin() + deposits, index.entries.end());
    for (std::uint32_t& p : starts) p -= deposits;
    starts[0] = 0;
    index.byNumber.resize(starts.back());
    for (std::uint32_t i = 0; i < index.byNumber.size(); ++i) index.byNumber[i] = i;
    const auto& entries = index.entries;
    // By cents: only an entry whose movement is one of the statement lines' can be looked for
    // by amount. Sorted by month and day first, then (keeping that order) by the cents' place
    // among the statement's.
    constexpr std::size_t kMonthDays = 255 * 32 + 255 + 1;  // every MonthDay of a byte's month and day
    constexpr std::uint32_t kNone = ~0u;
    std::vector<std::uint32_t> rank(entries.size(), kNone);
    std::vector<std::uint32_t> byDay;
    place.assign(kMonthDays, 0);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        if (!cents.holds(entries[i].cents)) continue;
        rank[i] = static_cast<std::uint32_t>(
            std::lower_bound(request.cents.begin(), request.cents.end(), entries[i].cents) - request.cents.begin());
        ++place[static_cast<std::size_t>(MonthDay(entries[i]))];
    }
    total = 0;
    for (std::uint32_t& p : place) total += std::exchange(p, total);
    byDay.resize(total);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        if (rank[i] != kNone) byDay[place[static_cast<std::size_t>(MonthDay(entries[i]))]++] = i;
    }
    place.assign(request.cents.size() + 1, 0);
    for (std::uint32_t i : byDay) ++place[rank[i]];
    total = 0;
    for (std::uint32_t& p : place) total += std::exchange(p, total);
    index.byCents.resize(total);
    for (std::uint32_t i : byDay) index.byCents[place[rank[i]]++] = i;
    return index;
}

std::span<const std::uint32_t> EntriesNumbered(const BookIndex& index, int checkNumber) {
    if (checkNumber < 1 || checkNumber > 32767) return {};
    const auto n = static_cast<std::size_t>(checkNumber);
    return std::span<const std::uint32_t>(index.byNumber).subspan(index.numberStarts[n],
                                                                  index.numberStarts[n + 1] - index.numberStarts[n]);
}

void EntriesOfCentsNear(const BookIndex& index, std::int64_t cents, const CalendarDate& date, int days,
                        std::vector<std::uint32_t>& found) {
    const auto& e = index.entries;
    // The month-and-day keys from `days` before the date to `days` after, in at most two ranges
    // when the window crosses the turn of the year.
    const long target = DayNumber(date.year, date.month, date.day);
    auto keyOf = [&](long dayNumber) {
        const CalendarDate d = DateOfDayNumber(dayNumber);
        return d.month * 32 + d.day;
    };
    std::pair<int, int> ranges[2];
    int rangeCount = 1;
    if (days >= 183) {
        ranges[0] = {0, 13 * 32};
    } else {
        const int from = keyOf(target - days), to = keyOf(target + days);
        if (from <= to) {
            ranges[0] = {from, to};
        } else {
            ranges[0] = {from, 13 * 32};
            ranges[1] = {0, to};
            rangeCount = 2;
        }
    }
    for (int r = 0; r < rangeCount; ++r) {
        const auto [from, to] = ranges[r];
        auto lower = std::partition_point(index.byCents.begin(), index.byCents.end(), [&](std::uint32_t i) {
            return std::pair(e[i].cents, MonthDay(e[i])) < std::pair(cents, from);
        });
        for (auto it = lower; it != index.byCents.end() && e[*it].cents == cents && MonthDay(e[*it]) <= to; ++it) {
            if (DaysApart(e[*it], date, target) <= days) found.push_back(*it);
        }
    }
}

int DaysApart(const OpenEntry& e, const CalendarDate& date) {
    return DaysApart(e, date, DayNumber(date.year, date.month, date.day));
}

}  // namespace tallybook
