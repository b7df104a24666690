#pragma once
// A small business for the register tests: classes of all kinds, two banks, three contractors,
// a class menu, and a way to lay down TRANSACT records before the program opens the register.

#include <string>
#include <vector>

#include "register/transaction_file.h"
#include "shell/screen_helpers.h"
#include "support/harness.h"

namespace tallybook::test {

inline void LoadSmallBusiness(Program& p) {
    FillMonthNames(p.tables);
    p.tables.classes.classCount = 4;
    p.tables.classes.entries[1] = {"Sales", 2};
    p.tables.classes.entries[2] = {"Supplies", 1};
    p.tables.classes.entries[3] = {"Rent", 1};
    p.tables.classes.entries[4] = {"Owner draw", 3};
    p.tables.banks.bankCount = 2;
    p.tables.banks.bankName[1] = "First National";
    p.tables.banks.bankName[2] = "Savings Bank";
    for (int i = 0; i < kClassMenuLines; ++i) p.tables.classMenuText[i] = "menu line " + std::to_string(i + 1);
    p.contractors.contractorCount = 3;
    p.contractors.names[1] = "Ace Plumbing                  ";
    p.contractors.names[2] = "Bob Electric                  ";
    p.contractors.names[3] = "Carla Painting                ";
}

inline TransactionRecord MakeTransaction(int month, int day, std::string description, std::string payee,
                                         Money amount, int classNumber, int bankNumber, int checkNumber,
                                         Money bank1, Money bank2) {
    TransactionRecord t;
    t.month = month;
    t.day = day;
    t.description = std::move(description);
    t.payee = std::move(payee);
    t.amount = amount;
    t.classNumber = classNumber;
    t.bankNumber = bankNumber;
    t.checkNumber = checkNumber;
    t.cleared = 'N';
    t.bank1Balance = bank1;
    t.bank2Balance = bank2;
    return t;
}

// Opens the register on drive A (the drive question answered with A) and runs `screen` with the
// keys. True when the keys ran out while the program waited, false when the screen returned.
inline bool RunOnRegister(TestProgram& t, std::string_view keys, void (*screen)(Program&)) {
    t.keys("A");
    t.keys(keys);
    return t.run([screen](Program& p) {
        OpenTransactionFile(p);
        screen(p);
    });
}

// Writes the records as the file TRANSACT on drive A, replacing what was there.
inline void WriteRegister(const TestProgram& t, const std::vector<TransactionRecord>& records) {
    std::string bytes;
    for (const TransactionRecord& r : records) {
        TransactionBytes b = EncodeTransaction(r);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    t.writeFile("TRANSACT", bytes);
}

// Record n (from 1) of the file TRANSACT on drive A, decoded.
inline TransactionRecord StoredRecord(const TestProgram& t, int n) {
    std::string bytes = t.readFile("TRANSACT");
    if (bytes.size() < static_cast<std::size_t>(n) * kTransactionRecordLength) {
        ADD_FAILURE() << "TRANSACT holds no record " << n;
        return TransactionRecord{};
    }
    TransactionBytes b{};
    std::copy_n(bytes.begin() + (n - 1) * kTransactionRecordLength, kTransactionRecordLength, b.begin());
    return DecodeTransaction(b);
}

}  // namespace tallybook::test
