#pragma once
// A small business for the register tests: classes of all kinds, two banks, three contractors,
// a class menu, and a way to lay down TRANSACT records before the program opens the register.

#include <string>
#include <vector>

#include "register/class_report.h"
#include "register/transaction_file.h"
#include "screens/screen_helpers.h"
#include "support/harness.h"
#include "support/small_business.h"

namespace tallybook::test {

// The small business's tables, a class menu of numbered lines and three contractors.
inline void LoadSmallBusiness(Program& p) {
    FillSmallBusinessTables(p.tables);
    for (int i = 0; i < kClassMenuLines; ++i) p.tables.classMenuText[i] = "menu line " + std::to_string(i + 1);
    p.contractors.contractorCount = 3;
    p.contractors.names[1] = "Ace Plumbing                  ";
    p.contractors.names[2] = "Bob Electric                  ";
    p.contractors.names[3] = "Carla Painting                ";
}

// Five records covering every kind of entry: a deposit and a check on bank 1, a deposit without
// class on bank 2, a non-bank entry, and a cleared check on bank 2 for contractor 3.
inline std::vector<TransactionRecord> FiveRecords() {
    return {
        MakeTransaction(1, 2, "Opening deposit", "", 500, 1, 1, 0, 500, 0),
        MakeTransaction(1, 3, "Printer paper", "Office Depot", 40, 2, 1, 101, 460, 0),
        MakeTransaction(1, 4, "Transfer in", "", 200, 0, 2, 0, 460, 200),
        MakeTransaction(1, 5, "Owner draw", "Owner", 75, 4, 0, 0, 460, 200),
        MakeTransaction(1, 6, "House painting", "Carla", 120, 3, 2, 7, 460, 80, 'Y', 3),
    };
}

// Twelve records; record 12 is the worked example check, 11 a deposit, 10 a non-bank entry for
// contractor 2.
inline std::vector<TransactionRecord> TwelveRecords() {
    std::vector<TransactionRecord> records;
    for (int i = 1; i <= 9; ++i) records.push_back(MakeTransaction(1, i, "Entry " + std::to_string(i), "", i, 1, 1, 0, 100, 0));
    records.push_back(MakeTransaction(1, 3, "Owner draw", "Me", 50, 4, 0, 0, 1000, 300, 'N', 2));
    records.push_back(MakeTransaction(1, 4, "Sales", "", 200, 1, 1, 0, 1245.60, 300));
    records.push_back(MakeTransaction(1, 5, "Office rent", "J Smith", 45.60, 3, 1, 1234, 1200, 300, 'Y'));
    return records;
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

// The same with the keys of a golden file (below tests/), which answer the drive question too.
inline bool RunGoldenOnRegister(TestProgram& t, std::string_view goldenPath, void (*screen)(Program&)) {
    return RunOnRegister(t, KeysAfterDriveAnswer(ReadGolden(goldenPath)), screen);
}

// Writes the records as the file TRANSACT on drive A, replacing what was there.
inline void WriteRegister(const TestProgram& t, const std::vector<TransactionRecord>& records) {
    t.writeFile("TRANSACT", RegisterBytes(records));
}

// Record n (from 1) of the file TRANSACT on drive A, decoded.
inline TransactionRecord StoredRecord(const TestProgram& t, int n) {
    std::string bytes = t.readFile("TRANSACT");
    if (bytes.size() < static_cast<std::size_t>(n) * kTransactionRecordLength) {
        ADD_FAILURE() << "TRANSACT holds no record " << n;
        return TransactionRecord{};
    }
    ::tallybook::TransactionBytes b{};
    std::copy_n(bytes.begin() + (n - 1) * kTransactionRecordLength, kTransactionRecordLength, b.begin());
    return DecodeTransaction(b);
}

// Classes 1 Rent (expense), 2 Sales (revenue), 3 Misc (neither), and three records of 500.00,
// 2000.00 and 75.00, one in each.
inline void ThreeClassBusiness(TestProgram& t) {
    LoadSmallBusiness(t.p);
    t.p.tables.classes.classCount = 3;
    t.p.tables.classes.entries[1] = {"Rent", kExpenseClass};
    t.p.tables.classes.entries[2] = {"Sales", kRevenueClass};
    t.p.tables.classes.entries[3] = {"Misc", kNeitherClass};
    WriteRegister(t, {MakeTransaction(1, 2, "Rent", "Landlord", 500, 1, 1, 12, -500, 0),
                      MakeTransaction(1, 3, "Sales", "", 2000, 2, 1, 0, 1500, 0),
                      MakeTransaction(1, 4, "Coffee", "", 75, 3, 0, 0, 1500, 0)});
}

// Deductions above revenue, a class name longer than 20 characters and a class of no known kind.
inline void LossReportClasses(Tables& t) {
    t.classes.classCount = 5;
    t.classes.entries[1] = {"Rent", kExpenseClass};
    t.classes.entries[2] = {"Sales", kRevenueClass};
    t.classes.entries[3] = {"Equipment leases and repairs", kExpenseClass};
    t.classes.entries[4] = {"Unsorted", 0};
    t.classes.entries[5] = {"Misc", kNeitherClass};
}

// The class report of totals for those classes: 900.00 of rent against 400.00 of sales.
inline void PrintLossReport(Program& p) {
    ScanTotals totals;
    totals.classTotals[1] = 900;
    totals.classTotals[2] = 400;
    totals.classTotals[3] = 50;
    totals.classTotals[4] = 25;
    totals.classTotals[5] = 10;
    totals.depositsTotal = 435;
    totals.checksTotal = 950;
    PrintClassReport(p, totals);
}

}  // namespace tallybook::test
