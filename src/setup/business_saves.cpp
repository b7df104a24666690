#include "setup/business_saves.h"

namespace tallybook {

void SaveCompanyFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteCompany);
    WriteCompanyFile(p.platform.drives, b.companyInfo);
}

void SaveBankFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteBank);
    WriteBankFile(p.platform.drives, b.banks);
}

void SaveClassFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClass);
    WriteClassFile(p.platform.drives, b.classes);
}

void SaveClassMenuFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClassMenu);
    WriteClassMenuFile(p.platform.drives, b.classMenuText);
}

}  // namespace tallybook
