#pragma once
// A bank statement to import on the confirm screen: a CSV of six lines of bank 1, its column
// map kept in IMPORT.RULES, against a register of January 2026 with a closed year 2025 beside it
// and the ids of an earlier import. The screen runs on the data folder of a TestProgram.

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "import/import_command.h"
#include "reconcile/reconcile_fixture.h"
#include "register/register_fixture.h"

namespace tallybook::test {

inline void LayDownImport(TestProgram& t) {
    LoadSmallBusiness(t.p);
    t.writeFile("BANK", "2\r\n\"First National\",0,0\r\n\"Savings Bank\",0,0\r\n");
    WriteRegister(t, {
        MakeTransaction(1, 2, "Opening deposit", "", 1000, 1, 1, 0, 1000, 0),      // 1
        MakeTransaction(1, 5, "Rent", "Hill Properties", 500, 3, 1, 101, 500, 0),  // 2
        MakeTransaction(1, 6, "Fuel", "Valley Oil", 40, 2, 1, 102, 460, 0),        // 3
        MakeTransaction(1, 15, "Sales", "", 300, 1, 1, 0, 760, 0),                 // 4
        MakeTransaction(1, 15, "Repair", "Ace Engine", 60, 2, 1, 105, 700, 0),     // 5
        MakeTransaction(1, 20, "Sales", "", 300, 1, 1, 0, 1000, 0),                // 6
    });
    std::filesystem::create_directory(t.dir.path / "2025");
    t.writeFile("2025/TRANSACT", RegisterBytes({MakeTransaction(12, 28, "Plow", "Kent", 120, 2, 1, 99, 0, 0)}));
    t.writeFile("IMPORT1.IDS", "2025-12-30\t-999\tOLD\n");
    t.writeFile("IMPORT.RULES",
                "bank1.csv.date = 1\nbank1.csv.amount = 2\nbank1.csv.check = 3\nbank1.csv.payee = 4\n"
                "bank1.csv.date-format = MM/DD/YYYY\nbank1.csv.skip = 1\n");
    t.writeFile("statement.csv",
                "Date,Amount,Check,Payee\n"
                "01/07/2026,-500.00,101,CHECK 101\n"      // check 101
                "01/08/2026,-45.00,102,CHECK 102\n"       // check 102 says 40: left alone
                "01/19/2026,300.00,,DEPOSIT\n"            // the deposits of the 20th and the 15th
                "01/31/2026,-12.00,,SERVICE CHARGE\n"     // the register lacks it
                "01/31/2026,0.85,,INTEREST PAID\n"        // the register lacks it
                "01/16/2026,-60.00,,ACE ENGINE\n");       // check 105 by its amount
}

// `tallybook import --bank 1 statement.csv` on the TestProgram's data folder, its screen on `p`.
inline void ImportOnScreen(Program& p) {
    ImportSession session;
    DataDirLock lock;
    std::ostringstream out, err;
    const std::string dir = p.platform.drives.a;
    if (PrepareImport({"--data", dir, "--bank", "1", dir + "/statement.csv"}, out, err, session, lock)) {
        throw std::runtime_error(err.str());
    }
    ImportStatement(p, session);
}

// Keys of the confirm screen: line 2 marked all the same (M), line 3 given its other deposit (N),
// line 4 given class 7 (C), line 5 left alone (S), line 6 added instead of marking check 105 (A).
inline constexpr const char* kImportChanges = "<Down>M<Down>N<Down>C7<Enter><Down>S<Down>A";
// Then stored (W), with the statement's month, last day and balance asked for a CSV.
inline constexpr const char* kImportStore = "W1<Enter>31<Enter>1000<Enter>";

}  // namespace tallybook::test
