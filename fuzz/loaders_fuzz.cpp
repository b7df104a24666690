// The loaders of the business's text files on arbitrary file bytes: the first byte picks the
// file (CLASS, BANK, SCREEN or company), the rest is its content. A loader either fills its table
// within bounds or fails with INPUT PAST END leaving the table as it was; nothing else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "platform/program_error.h"
#include "shell/config_files.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Program p;
    p.platform.drives.a = fuzz::DataDir();
    // Something in every table, to see that a failed load keeps it.
    p.tables.classes.classCount = 1;
    p.tables.classes.entries[1].className = "kept";
    p.tables.banks.bankCount = 1;
    p.tables.banks.bankName[1] = "kept";
    p.tables.classMenuText[0] = "kept";
    p.tables.companyInfo[0] = "kept";
    const Tables before = p.tables;
    const int which = data[0] % 4;
    try {
        switch (which) {
            case 0: fuzz::WriteFile("CLASS", bytes); LoadClassTable(p); break;
            case 1: fuzz::WriteFile("BANK", bytes); LoadBankTable(p); break;
            case 2: fuzz::WriteFile("SCREEN", bytes); LoadClassMenuText(p); break;
            default: fuzz::WriteFile("company", bytes); LoadCompanyInfo(p); break;
        }
    } catch (const ProgramError& e) {
        if (e.code != errc::InputPastEnd) std::abort();
        if (p.tables.classes.classCount != before.classes.classCount ||
            p.tables.classes.entries[1].className != "kept" || p.tables.banks.bankName[1] != "kept" ||
            p.tables.classMenuText[0] != "kept" || p.tables.companyInfo[0] != "kept") {
            std::abort();
        }
        return 0;
    }
    const ClassTable& c = p.tables.classes;
    if (c.classCount < 0 || c.classCount > kMaxClasses) std::abort();
    if (p.tables.banks.bankCount < 0 || p.tables.banks.bankCount > kMaxBanks) std::abort();
    for (const ClassEntry& e : c.entries) {
        if (e.className.size() > kMaxTextItemLength) std::abort();
    }
    for (const std::string& s : p.tables.banks.bankName) {
        if (s.size() > kMaxTextItemLength) std::abort();
    }
    for (const std::string& s : p.tables.classMenuText) {
        if (s.size() > kMaxTextItemLength) std::abort();
    }
    for (const std::string& s : p.tables.companyInfo) {
        if (s.size() > kMaxTextItemLength) std::abort();
    }
    // The entries beyond the count are empty: nothing of an earlier table is left to be shown.
    for (int n = c.classCount + 1; n <= kMaxClasses; ++n) {
        if (!c.entries[n].className.empty()) std::abort();
    }
    return 0;
}
