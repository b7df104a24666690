#include "setup/business_saves.h"

#include <functional>
#include <string>

#include "business/item_grammar.h"
#include "platform/safekeeping.h"
#include "platform/text_file.h"

namespace tallybook {

namespace {

// The file's bytes, empty when it is not there or cannot be read.
std::string PresentText(const Program& p, std::string_view name) {
    try {
        return ReadTextFile(ResolveFileName(p.platform.drives, name));
    } catch (const ProgramError&) {
        return {};
    }
}

// The number of items the item reader finds in `bytes`.
long CountItems(std::string_view bytes) {
    ItemReader reader(bytes);
    long count = 0;
    for (;;) {
        const std::size_t next = reader.text.find_first_not_of(" \t\r\n", reader.position);
        if (next == std::string_view::npos) return count;
        try {
            ReadTextItem(reader);
        } catch (const ProgramError&) {
            return count;
        }
        ++count;
    }
}

// Every save passes here: the run's backup is taken before the first change, and a file that the
// save changed gets its line in the change log with its old and new counts of items.
void SaveLogged(Program& p, std::string_view name, const std::function<void()>& write) {
    BackUpBeforeFirstWrite(p.platform.safekeeping);
    const std::string before = PresentText(p, name);
    write();
    const std::string after = PresentText(p, name);
    if (after != before) LogFileRewrite(p.platform.safekeeping, name, CountItems(before), CountItems(after));
}

}  // namespace

void SaveCompanyFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteCompany);
    SaveLogged(p, kCompanyFileName, [&] { WriteCompanyFile(p.platform.drives, b.companyInfo); });
}

void SaveBankFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteBank);
    SaveLogged(p, kBankFileName, [&] { WriteBankFile(p.platform.drives, b.banks); });
}

void SaveClassFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClass);
    SaveLogged(p, kClassFileName, [&] { WriteClassFile(p.platform.drives, b.classes); });
}

void SaveClassMenuFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClassMenu);
    SaveLogged(p, kClassMenuFileName, [&] { WriteClassMenuFile(p.platform.drives, b.classMenuText); });
}

}  // namespace tallybook
