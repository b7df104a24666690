#include "export/export_books.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "business/business_files.h"
#include "contractors/contractor_file.h"
#include "export/export_writer.h"
#include "formats/number_format.h"
#include "platform/code_page_437.h"
#include "platform/file_toolkit.h"
#include "platform/mbf.h"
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

void ReadRegisterBytes(ExportBooks& books, long n, TransactionBytes& bytes) {
    // A walk's records nearly always lie in the record file's read-ahead window, which ReadRecord
    // would copy them from: taken from there at once. ReadRecord reads the others (and the
    // window beyond them), and reports a failure.
    const ReadAhead& window = books.file.readAhead;
    const std::int64_t offset = static_cast<std::int64_t>(n - 1) * kTransactionRecordLength;
    if (n >= 1 && books.file.recordLength == kTransactionRecordLength && offset >= window.start &&
        offset + kTransactionRecordLength <= window.start + static_cast<std::int64_t>(window.bytes.size())) {
        std::memcpy(bytes.data(), window.bytes.data() + (offset - window.start), bytes.size());
        return;
    }
    try {
        ReadRecord(books.file, n, bytes.data());
    } catch (const ProgramError&) {
        books.reading = "cannot read record " + std::to_string(n) + " of the register";
        throw;
    }
}

void ReadRegisterRecord(ExportBooks& books, long n) {
    TransactionBytes bytes;
    ReadRegisterBytes(books, n, bytes);
    DecodeTransactionInto(bytes, books.current);
}

void ReadRegisterFigures(ExportBooks& books, long n) {
    TransactionBytes& bytes = books.currentBytes;
    ReadRegisterBytes(books, n, bytes);
    // The fields straight from their places (the codec's way, without a call per field).
    using namespace transact;
    const unsigned char* b = bytes.data();
    TransactionRecord& t = books.current;
    t.month = b[kMonth.offset];
    t.day = b[kDay.offset];
    t.description.clear();
    t.payee.clear();
    t.amount = MbfToDouble(b + kAmount.offset);
    t.classNumber = DecodeClassNumber(bytes);
    t.contractorNumber = DecodeContractorNumber(bytes);
    t.checkNumber = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[kCheckNumber.offset] | (b[kCheckNumber.offset + 1] << 8)));
    t.cleared = static_cast<char>(b[kCleared.offset]);
    t.bankNumber = b[kBankNumber.offset];
    t.bank1Balance = MbfToDouble(b + kBank1Balance.offset);
    t.bank2Balance = MbfToDouble(b + kBank2Balance.offset);
}

void AppendExportText(std::string& out, std::string_view bytes) {
    static const TextForm kPlain;
    const std::string_view text = TrimmedText(bytes, false);
    const std::size_t start = out.size();
    out.resize(start + TextRoom(text.size()));
    out.resize(static_cast<std::size_t>(kPlain.Write(text, out.data() + start) - out.data()));
}

std::string ExportText(const std::string& bytes) {
    std::string text;
    AppendExportText(text, bytes);
    return text;
}

ExactDecimal WholeCentsDecimalSlowly(double value) {
    const double cents = AmountInWholeCents(value);
    // The double nearest a number of cents is within a thousandth of a cent of it, times 100,
    // while the number is well inside a double's 53 bits.
    if (std::fabs(cents) < 1e13) return DecimalOfCents(std::llround(cents * 100));
    return DecimalOf(cents);
}

void AppendNumber(std::string& out, long long n) {
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, n);
    (void)ec;  // 24 characters hold any 64-bit number
    out.append(text, end);
}

void AppendIsoDate(std::string& out, int year, int month, int day) {
    // At least four digits of the year and two of the month and day, as "%04d-%02d-%02d" gives.
    auto put = [&](int n, int width) {
        if (n >= 0 && n < 10000) {
            char text[4];
            for (int i = 3; i >= 0; --i, n /= 10) text[i] = static_cast<char>('0' + n % 10);
            int skip = 0;
            while (skip < 4 - width && text[skip] == '0') ++skip;
            out.append(text + skip, static_cast<std::size_t>(4 - skip));
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%0*d", width, n);
            out += text;
        }
    };
    put(year, 4);
    out.push_back('-');
    put(month, 2);
    out.push_back('-');
    put(day, 2);
}

std::string IsoDate(int year, int month, int day) {
    std::string text;
    AppendIsoDate(text, year, month, day);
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
