#include "export/export_books.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "business/business_files.h"
#include "contractors/contractor_file.h"
#include "platform/code_page_437.h"
#include "platform/file_toolkit.h"
#include "register/transaction_file.h"
#include "shell/config_files.h"

namespace tallybook {

namespace {

// The contractor names of CONTRACT, read like the program reads them, from a file opened
// read-only. The program creates a missing CONTRACT empty; the export does not create it and
// reads no names.
void ReadContractorNamesForExport(ExportBooks& books) {
    ContractorNames& table = books.contractors;
    table.contractorCount = 0;
    std::fill(table.names.begin(), table.names.end(), std::string());
    const std::string path = ResolveFileName(books.drives, kContractorTable.fileName);
    if (FileIsMissing(path)) return;
    const RecordFile file = OpenRecordFileReadOnly(path, kContractorTable);
    table.contractorCount = static_cast<int>(std::min<std::int64_t>(WholeRecordCount(file), kMaxContractors));
    ReadContractorNames(file, table);
}

Tables BusinessTables(const Drives& drives, std::string& reading) {
    Tables tables;
    reading = "cannot read CLASS in " + drives.a;
    tables.classes = ClassTableOf(drives);
    reading = "cannot read BANK in " + drives.a;
    tables.banks = BankTableOf(drives);
    return tables;
}

}  // namespace

bool FileIsMissing(const std::string& path) { return !IdentityOf(path) && errno == ENOENT; }

void OpenBooksForExport(ExportBooks& books, char drive) {
    books.tables = BusinessTables(books.drives, books.reading);
    books.reading = "cannot read CONTRACT in " + books.drives.a;
    ReadContractorNamesForExport(books);
    OpenRegisterForExport(books, drive);
}

void OpenRegisterForExport(ExportBooks& books, char drive) {
    books.reading = std::string("cannot open the register TRANSACT on drive ") + drive;
    CloseRecordFile(books.file);
    books.file = OpenRecordFileReadOnly(ResolveFileName(books.drives, TransactionFileName(drive)), kTransactionTable);
    books.recordCount = static_cast<long>(RecordsInUse(books.file));
}

void ReadRegisterRecord(ExportBooks& books, long n) {
    books.reading = "cannot read record " + std::to_string(n) + " of the register";
    TransactionBytes bytes;
    ReadRecord(books.file, n, bytes.data());
    DecodeTransactionInto(bytes, books.current);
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
