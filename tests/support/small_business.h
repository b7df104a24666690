#pragma once
// The small business the register tests and the benchmark work on, in the program's tables:
// classes of every kind and two banks. Also register records made field by field, and their
// bytes as the register file holds them. Plain code, no test framework: the benchmark uses it.

#include <string>
#include <vector>

#include "register/transaction_file.h"
#include "screens/screen_helpers.h"

namespace tallybook::test {

// Month names, classes 1 Sales (revenue), 2 Supplies, 3 Rent (expenses), 4 Owner draw
// (neither), banks 1 First National and 2 Savings Bank.
inline void FillSmallBusinessTables(Tables& t) {
    FillMonthNames(t);
    t.classes.classCount = 4;
    t.classes.entries[1] = {"Sales", kRevenueClass};
    t.classes.entries[2] = {"Supplies", kExpenseClass};
    t.classes.entries[3] = {"Rent", kExpenseClass};
    t.classes.entries[4] = {"Owner draw", kNeitherClass};
    t.banks.bankCount = 2;
    t.banks.bankName[1] = "First National";
    t.banks.bankName[2] = "Savings Bank";
}

// A register record with the fields given; not cleared and no contractor unless said.
inline TransactionRecord MakeTransaction(int month, int day, std::string description, std::string payee,
                                         Money amount, int classNumber, int bankNumber, int checkNumber,
                                         Money bank1, Money bank2, char cleared = 'N', int contractorNumber = 0) {
    TransactionRecord t;
    t.month = month;
    t.day = day;
    t.description = std::move(description);
    t.payee = std::move(payee);
    t.amount = amount;
    t.classNumber = classNumber;
    t.bankNumber = bankNumber;
    t.checkNumber = checkNumber;
    t.cleared = cleared;
    t.contractorNumber = contractorNumber;
    t.bank1Balance = bank1;
    t.bank2Balance = bank2;
    return t;
}

// The bytes of one register record, and of several one after another, as the register writes them.
inline std::string RecordBytes(const TransactionRecord& t) {
    const ::tallybook::TransactionBytes b = EncodeTransaction(t);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

inline std::string RegisterBytes(const std::vector<TransactionRecord>& records) {
    std::string bytes;
    for (const TransactionRecord& t : records) bytes += RecordBytes(t);
    return bytes;
}

}  // namespace tallybook::test
