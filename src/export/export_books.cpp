#include "export/export_books.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "business/business_files.h"
#include "contractors/contractor_file.h"
#include "formats/number_format.h"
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

void ReadRegisterBytes(ExportBooks& books, long n, TransactionBytes& bytes) {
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

void AppendExportText(std::string& out, std::string_view bytes) {
    // Each byte's UTF-8 text, made once.
    static const std::array<std::string, 256> kUtf8 = [] {
        std::array<std::string, 256> table;
        for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = Cp437ToUtf8(std::string(1, static_cast<char>(c)));
        return table;
    }();
    const std::size_t start = out.size();
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A run of printable ASCII is its own text.
        std::size_t ascii = i;
        while (ascii < bytes.size() && bytes[ascii] >= 0x20 && bytes[ascii] < 0x7F) ++ascii;
        out.append(bytes.data() + i, ascii - i);
        if (ascii == bytes.size()) break;
        out += kUtf8[static_cast<unsigned char>(bytes[ascii])];
        i = ascii + 1;
    }
    std::size_t end = out.size();
    while (end > start && out[end - 1] == ' ') --end;
    out.resize(end);
}

std::string ExportText(const std::string& bytes) {
    std::string text;
    AppendExportText(text, bytes);
    return text;
}

ExactDecimal WholeCentsDecimal(double value) {
    // The quick way of AmountInWholeCents, for a value below ten million that lies clearly away
    // from a half cent; that function decides the others.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e7) {
        const double hundredths = magnitude * 100;
        const double whole = std::floor(hundredths);
        const double fraction = hundredths - whole;
        if (std::fabs(fraction - 0.5) >= 1e-6) {
            const auto cents = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            return DecimalOfCents(value < 0 ? -cents : cents);
        }
    }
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
