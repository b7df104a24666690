#include "newyear/register_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/record_file.h"
#include "books/record_tables.h"
#include "books/transaction_record.h"

namespace tallybook {

namespace {

std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// What is wrong with one record, or "".
std::string RecordFault(const TransactionBytes& bytes, int bankCount) {
    // A month byte of 0 marks an empty record, which older registers may hold between entries
    // (of several empty records at the end only the last is left out of the count); it has no
    // date to check.
    const int month = GetByte(bytes, transact::kMonth);
    if (month > 12) return "month " + std::to_string(month) + ", not 1 to 12";
    const int day = GetByte(bytes, transact::kDay);
    if (month != 0 && (day < 1 || day > 31)) return "day " + std::to_string(day) + ", not 1 to 31";
    // Banks 1 and 2 carry the register's running balances, so an entry of either stays sound
    // when the business lists fewer banks now; above them, the business's list decides.
    const int banks = std::max(bankCount, 2);
    const int bank = GetByte(bytes, transact::kBankNumber);
    if (bank > banks) return "bank " + std::to_string(bank) + ", not 0 to " + std::to_string(banks);
    const struct {
        const char* name;
        RecordField field;
    } figures[] = {
        {"amount", transact::kAmount},
        {"bank 1 balance", transact::kBank1Balance},
        {"bank 2 balance", transact::kBank2Balance},
    };
    for (const auto& f : figures) {
        const double value = GetDouble(bytes, f.field);
        if (!(std::fabs(value) <= kLargestPlausibleFigure)) {
            return std::string(f.name) + " " + Figure(value) + ", beyond any plausible figure";
        }
    }
    return {};
}

}  // namespace

std::string FirstRegisterFault(const std::string& registerPath, int bankCount) {
    const RecordFile file = OpenRecordFileReadOnly(registerPath, kTransactionTable);
    const long count = RecordsInUse(file);
    TransactionBytes bytes{};
    for (long n = 1; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        const std::string fault = RecordFault(bytes, bankCount);
        if (!fault.empty()) return "record " + std::to_string(n) + ": " + fault;
    }
    const std::int64_t piece = FileLengthBytes(file) % kTransactionRecordLength;
    if (piece != 0) {
        return "record " + std::to_string(WholeRecordCount(file) + 1) + " is cut short, " + std::to_string(piece) +
               " of " + std::to_string(kTransactionRecordLength) + " bytes";
    }
    return {};
}

}  // namespace tallybook
