#include "export/export_books.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "business/business_files.h"
#include "contractors/contractor_file.h"
#include "platform/code_page_437.h"
#include "register/transaction_file.h"
#include "shell/config_files.h"

namespace tallybook {

namespace {

// The contractor names of CONTRACT, read like LoadContractorNames reads them, from a file
// opened read-only. The program creates a missing CONTRACT empty; the export does not create
// it and reads no names.
void ReadContractorNames(Program& p) {
    ContractorNames& table = p.contractors;
    table.contractorCount = 0;
    std::fill(table.names.begin(), table.names.end(), std::string());
    const std::string path = ResolveFileName(p.platform.drives, kContractorTable.fileName);
    if (FileIsMissing(path)) return;
    RecordFile& file = p.platform.files.contract;
    file = OpenRecordFileReadOnly(path, kContractorTable);
    table.contractorCount =
        static_cast<int>(std::min<std::int64_t>(WholeRecordCount(file), kMaxContractors));
    LoadContractorNames(p);
    CloseRecordFile(file);
}

}  // namespace

bool FileIsMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

void OpenBooksForExport(Program& p, char drive) {
    At(p, ErrorLocation::ExportLoadClassTable);
    LoadClassTable(p);
    At(p, ErrorLocation::ExportLoadBankTable);
    LoadBankTable(p);
    At(p, ErrorLocation::ExportReadContractors);
    ReadContractorNames(p);
    OpenRegisterForExport(p, drive);
}

void OpenRegisterForExport(Program& p, char drive) {
    At(p, ErrorLocation::ExportOpenRegister);
    RecordFile& file = p.platform.files.transact;
    CloseRecordFile(file);
    file = OpenRecordFileReadOnly(ResolveFileName(p.platform.drives, TransactionFileName(drive)), kTransactionTable);
    p.reg.recordCount = RecordsInUse(file);
    p.reg.currentRecordNumber = 0;
    p.reg.lastBytesRecordNumber = 0;
}

std::string ExportText(const std::string& bytes) {
    std::string text = Cp437ToUtf8(bytes);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string IsoDate(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

const char* ClassKindWord(int classKind) {
    switch (classKind) {
        case kExpenseClass: return "expense";
        case kRevenueClass: return "revenue";
        case kNeitherClass: return "neither";
        default: return "";
    }
}

}  // namespace tallybook
