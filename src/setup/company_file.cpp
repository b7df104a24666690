// company: the five lines of the payer on the 1099 forms, one text item a line.

#include "platform/drives.h"
#include "platform/text_file.h"
#include "setup/business_files.h"
#include "setup/replace_text_file.h"

namespace tallybook {

std::array<std::string, kCompanyLines> ReadCompanyFile(Program& p) {
    LoadCompanyInfo(p);
    return p.tables.companyInfo;
}

std::string CompanyFileText(const std::array<std::string, kCompanyLines>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(TextItem(line)).append(kItemLineEnd);
    return text;
}

void WriteCompanyFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteCompany);
    ReplaceTextFile(p, "company", CompanyFileText(b.companyInfo));
}

}  // namespace tallybook
