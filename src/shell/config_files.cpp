/*
 * Loads the files written by set-up into the program's tables, using the BANK, CLASS, SCREEN and
 * company readers from the business-file module. Each Load function assigns only after its reader
 * returns, so a read that throws leaves the old table as it was. The BankTableOf and ClassTableOf
 * builders need only the drives. They fill slots from index 1, leaving slot 0 unused, and stop at
 * kMaxBanks or kMaxClasses, so any extra items read are dropped.
 */
#include "shell/config_files.h"

#include <algorithm>

namespace tallybook {

void LoadClassMenuText(Program& p) { p.tables.classMenuText = ReadClassMenuFile(p.platform.drives); }

void LoadBankTable(Program& p) { p.tables.banks = BankTableOf(p.platform.drives); }

BankTable BankTableOf(const Drives& drives) {
    const std::vector<BankItem> banks = ReadBankFile(drives);
    BankTable table;
    // The count is capped first, so the loop never writes past the table. Item n of the file, at
    // vector index n-1, goes to slot n.
    table.bankCount = static_cast<int>(std::min<std::size_t>(banks.size(), kMaxBanks));
    for (int n = 1; n <= table.bankCount; ++n) {
        table.bankName[static_cast<std::size_t>(n)] = banks[static_cast<std::size_t>(n - 1)].bankName;
    }
    return table;
}

void LoadClassTable(Program& p) { p.tables.classes = ClassTableOf(p.platform.drives); }

ClassTable ClassTableOf(const Drives& drives) {
    const std::vector<ClassItem> classes = ReadClassFile(drives);
    ClassTable table;
    table.classCount = static_cast<int>(std::min<std::size_t>(classes.size(), kMaxClasses));
    for (int n = 1; n <= table.classCount; ++n) {
        const ClassItem& c = classes[static_cast<std::size_t>(n - 1)];
        // The kind is derived from the whole item by ClassKindOf.
        table.entries[static_cast<std::size_t>(n)] = ClassEntry{c.className, ClassKindOf(c)};
    }
    return table;
}

void LoadCompanyInfo(Program& p) { p.tables.companyInfo = ReadCompanyFile(p.platform.drives); }

}  // namespace tallybook
