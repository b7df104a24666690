// BANK: the number of banks, then per bank its name and two figures the program reads past.

#include "platform/drives.h"
#include "platform/text_file.h"
#include "setup/business_files.h"
#include "setup/replace_text_file.h"

namespace tallybook {

std::vector<SetUpBank> ReadBankFile(Program& p) {
    const std::string bytes = ReadTextFile(ResolveFileName(p.platform.drives, "BANK"));
    ItemReader r(bytes);
    const double announced = ReadNumberItem(r);
    std::vector<SetUpBank> banks;
    // Each bank takes at least three bytes of the file, so a huge count ends at the file's end.
    for (double n = 1; n <= announced; ++n) {
        SetUpBank bank;
        bank.bankName = ReadTextItem(r);
        bank.firstFigure = ReadNumberItemAsWritten(r);
        bank.secondFigure = ReadNumberItemAsWritten(r);
        banks.push_back(std::move(bank));
    }
    return banks;
}

std::string BankFileText(const std::vector<SetUpBank>& banks) {
    std::string text = std::to_string(banks.size());
    text.append(kItemLineEnd);
    for (const SetUpBank& bank : banks) {
        text.append(TextItem(bank.bankName)).append(",");
        text.append(bank.firstFigure.written).append(",");
        text.append(bank.secondFigure.written).append(kItemLineEnd);
    }
    return text;
}

void WriteBankFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteBank);
    ReplaceTextFile(p, "BANK", BankFileText(b.banks));
}

}  // namespace tallybook
