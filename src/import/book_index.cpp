#include "import/book_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "newyear/year_close.h"
#include "platform/file_toolkit.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

std::string InDir(const std::string& dir, const char* name) { return dir + "/" + name; }

// Days since a fixed day of the calendar (the civil-from-days count).
long DayNumber(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void IndexRegister(const std::string& path, int year, const IndexRequest& request, BookIndex& index) {
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kTransactionRecordLength);
    const long count = RecordsInUse(file);
    TransactionBytes bytes{};
    TransactionRecord t;
    const bool payees = year == 0 && !request.payees.empty();
    for (long n = 1; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        if (payees) {
            DecodeTransactionInto(bytes, t);
            auto found = request.payees.find(PayeeKey(t.payee));
            if (found != request.payees.end()) index.lastClassOfPayee[*found] = {t.classNumber, t.contractorNumber};
        } else {
            t.bankNumber = GetByte(bytes, transact::kBankNumber);
            if (t.bankNumber != request.bank) continue;
            DecodeTransactionInto(bytes, t);
        }
        if (t.bankNumber != request.bank || IsVoidedCheck(t)) continue;
        if (t.cleared == 'Y') {
            if (t.checkNumber > 0 && year == 0) index.clearedNumbers.insert(t.checkNumber);
            continue;
        }
        // A closed year's deposits were counted in the year they were made.
        if (year != 0 && t.checkNumber == 0) continue;
        OpenEntry e;
        e.amount = t.amount;
        e.cents = std::llround((t.checkNumber == 0 ? t.amount : -t.amount) * 100);
        e.record = static_cast<std::int32_t>(n);
        e.year = static_cast<std::int16_t>(year);
        e.checkNumber = static_cast<std::int16_t>(t.checkNumber);
        e.month = static_cast<std::uint8_t>(t.month);
        e.day = static_cast<std::uint8_t>(t.day);
        e.file = BookFile::Register;
        index.entries.push_back(e);
    }
}

void IndexPayroll(const std::string& path, int year, BookIndex& index) {
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
    const long count = static_cast<long>(WholeRecordCount(file));
    std::array<unsigned char, kPayrollRecordLength> bytes{};
    for (long n = 1; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        const int number = GetInt16(bytes, payck::kCheckNumber);
        if (number < 1) continue;  // cleared before, or no check to reconcile
        OpenEntry e;
        e.amount = GetDouble(bytes, payck::kAmount);
        e.cents = -std::llround(e.amount * 100);
        e.record = static_cast<std::int32_t>(n);
        e.year = static_cast<std::int16_t>(year);
        e.checkNumber = static_cast<std::int16_t>(number);
        e.month = static_cast<std::uint8_t>(GetByte(bytes, payck::kMonth));
        e.day = static_cast<std::uint8_t>(GetByte(bytes, payck::kDay));
        e.file = BookFile::Payroll;
        index.entries.push_back(e);
    }
}

}  // namespace

std::string PayeeKey(const std::string& payee) {
    std::string key = payee;
    key.erase(key.find_last_not_of(' ') + 1);
    key.erase(0, std::min(key.size(), key.find_first_not_of(' ')));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

BookIndex IndexOpenEntries(const IndexRequest& request) {
    BookIndex index;
    for (int year : ClosedYears(request.dataDir)) {
        const std::string folder = YearFolder(request.dataDir, year);
        IndexRegister(InDir(folder, "TRANSACT"), year, request, index);
        if (request.payroll) IndexPayroll(InDir(folder, "Payck"), year, index);
    }
    IndexRegister(InDir(request.dataDir, "TRANSACT"), 0, request, index);
    if (request.payroll) IndexPayroll(InDir(request.dataDir, "Payck"), 0, index);

    index.byCents.resize(index.entries.size());
    for (std::uint32_t i = 0; i < index.entries.size(); ++i) {
        index.byCents[i] = i;
        if (index.entries[i].checkNumber > 0) index.byNumber.push_back(i);
    }
    const auto& entries = index.entries;
    std::sort(index.byCents.begin(), index.byCents.end(),
              [&](std::uint32_t a, std::uint32_t b) { return entries[a].cents < entries[b].cents; });
    std::sort(index.byNumber.begin(), index.byNumber.end(),
              [&](std::uint32_t a, std::uint32_t b) { return entries[a].checkNumber < entries[b].checkNumber; });
    return index;
}

std::vector<std::uint32_t> EntriesNumbered(const BookIndex& index, int checkNumber) {
    const auto& e = index.entries;
    auto lower = std::partition_point(index.byNumber.begin(), index.byNumber.end(),
                                      [&](std::uint32_t i) { return e[i].checkNumber < checkNumber; });
    auto upper =
        std::partition_point(lower, index.byNumber.end(), [&](std::uint32_t i) { return e[i].checkNumber == checkNumber; });
    return {lower, upper};
}

std::vector<std::uint32_t> EntriesOfCents(const BookIndex& index, std::int64_t cents) {
    const auto& e = index.entries;
    auto lower = std::partition_point(index.byCents.begin(), index.byCents.end(),
                                      [&](std::uint32_t i) { return e[i].cents < cents; });
    auto upper = std::partition_point(lower, index.byCents.end(), [&](std::uint32_t i) { return e[i].cents == cents; });
    return {lower, upper};
}

int DaysApart(const OpenEntry& e, const CalendarDate& date) {
    if (e.month < 1 || e.month > 12 || e.day < 1 || e.day > 31) return 1 << 20;
    const long target = DayNumber(date.year, date.month, date.day);
    if (e.year != 0) return static_cast<int>(std::labs(DayNumber(e.year, e.month, e.day) - target));
    long best = 1 << 20;
    for (int y = date.year - 1; y <= date.year + 1; ++y) best = std::min(best, std::labs(DayNumber(y, e.month, e.day) - target));
    return static_cast<int>(best);
}

}  // namespace tallybook
