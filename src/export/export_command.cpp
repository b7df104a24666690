#include "export/export_command.h"


#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

#include "export/beancount_export.h"
#include "export/carlog_export.h"
#include "export/contractors_export.h"
#include "export/csv_export.h"
#include "export/export_books.h"
#include "export/journal_export.h"
#include "import/import_store.h"
#include "newyear/year_close.h"
#include "platform/file_toolkit.h"
#include "register/transaction_file.h"
#include "cli/command_line.h"
#include "screens/error_screen.h"

namespace tallybook {

namespace {

enum class ExportFormat { None, Journal, Csv, Beancount, CarLog, Contractors };

struct FormatName {
    ExportFormat format;
    const char* name;
};
constexpr FormatName kFormats[] = {
    {ExportFormat::Journal, "journal"},   {ExportFormat::Csv, "csv"},
    {ExportFormat::Beancount, "beancount"}, {ExportFormat::CarLog, "carlog"},
    {ExportFormat::Contractors, "contractors"},
};

struct ExportOptions : DataLocation {
    ExportFormat format = ExportFormat::None;
    char drive = 'A';
    int year = 0;        // 0: from the folder's name or the clock
    std::string output;  // empty or "-": standard output
    bool exact = false;  // amounts exact instead of whole cents
    bool raw = false;    // CSV texts without the formula guard
    bool help = false;
};

struct ParsedExport {
    ExportOptions options;
    std::string error;  // empty for a good command line
};

// The year of --year: exactly four digits.
int ParseYear(const std::string& text) {
    if (text.size() != 4) return 0;
    int year = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        year = year * 10 + (c - '0');
    }
    return year;
}

// The export's options from the command line read against the option table.
ParsedExport ExportOptionsOf(const ParsedCommand& parsed) {
    ParsedExport result;
    ExportOptions& o = result.options;
    result.error = parsed.error;
    if (!result.error.empty()) return result;
    o.help = parsed.help;
    static_cast<DataLocation&>(o) = DataLocationOf(parsed);
    o.output = OptionValue(parsed, "--output");
    o.exact = OptionGiven(parsed, "--exact");
    o.raw = OptionGiven(parsed, "--raw");
    if (OptionGiven(parsed, "--drive")) {
        const std::string value = OptionValue(parsed, "--drive");
        if (value.size() != 1 || std::string("AaBbCc").find(value[0]) == std::string::npos) {
            result.error = "option --drive takes A, B or C";
            return result;
        }
        o.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    }
    if (OptionGiven(parsed, "--year")) {
        o.year = ParseYear(OptionValue(parsed, "--year"));
        if (o.year == 0) {
            result.error = "option --year takes a year of four digits, such as 2024";
            return result;
        }
    }
    if (!parsed.operands.empty()) {
        const std::string& format = parsed.operands.front();
        for (const FormatName& f : kFormats) {
            if (format == f.name) o.format = f.format;
        }
        if (o.format == ExportFormat::None) {
            result.error = "unknown export format " + format + ": journal, csv, beancount, carlog or contractors";
            return result;
        }
    }
    // --exact says how amounts are written (the car log has none), --raw how CSV texts are.
    const bool csvText = o.format == ExportFormat::Csv || o.format == ExportFormat::Contractors ||
                         o.format == ExportFormat::CarLog;
    if (o.exact && o.format == ExportFormat::CarLog) {
        result.error = "option --exact is for the journal, csv, beancount and contractors exports";
    } else if (o.raw && !csvText && o.format != ExportFormat::None) {
        result.error = "option --raw is for the csv, carlog and contractors exports";
    }
    if (!o.help && o.format == ExportFormat::None) {
        result.error = "say which export: tallybook export journal|csv|beancount|carlog|contractors";
    }
    return result;
}

std::string LowerCaseName(const Tables& t, int code) {
    std::string name = code >= 0 && code <= kMaxErrorCode ? t.errorNames[static_cast<std::size_t>(code)] : "";
    name.erase(name.find_last_not_of(' ') + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? "error " + std::to_string(code) : name + " (error " + std::to_string(code) + ")";
}

// One line saying what could not be read and why.
std::string DescribeFailure(ExportBooks& books, const ProgramError& e) {
    FillErrorNames(books.tables);
    const std::string what = books.reading.empty() ? "export failed" : books.reading;
    return what + ": " + LowerCaseName(books.tables, e.code);
}

// The export's output file: a regular file (or a new one) is replaced whole, through a temporary
// file beside it; the file a link names is the one replaced. Anything else is opened as it
// stands into `device`, and no replacement is returned.
std::unique_ptr<ReplacingFile> OpenReplacingOutput(const std::string& output, std::ofstream& device) {
    std::string target = output;
    if (KindOf(output) == PathKind::Link) {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(output, error);
        if (!error) target = resolved.string();
    }
    const PathKind kind = KindOf(target);
    if (kind == PathKind::Missing || kind == PathKind::RegularFile) return std::make_unique<ReplacingFile>(target);
    device.open(target, std::ios::binary | std::ios::trunc);
    return nullptr;
}

// Whether `output` is the very file at one of the paths the export reads, or, for one of them that
// is missing (a business without a car log yet), names it: the export would create it with a
// CSV in it, which the program would then read as records.
bool IsOneOf(const std::string& output, const std::vector<std::string>& paths) {
    const std::optional<FileIdentity> outputFile = IdentityOf(output);
    // The full path, links resolved as far as the folders exist (a bare name has no folder that
    // weakly_canonical would resolve, so it is made absolute first).
    auto fullPath = [](const std::string& path, std::error_code& error) {
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        return error ? absolute : std::filesystem::weakly_canonical(absolute, error);
    };
    std::error_code error;
    const std::filesystem::path outputPath = fullPath(output, error);
    const bool outputNamed = !error;
    for (const std::string& path : paths) {
        if (const std::optional<FileIdentity> inputFile = IdentityOf(path)) {
            if (inputFile == outputFile) return true;
        } else if (outputNamed && fullPath(path, error) == outputPath && !error) {
            return true;
        }
    }
    return false;
}

bool DatesTheRegister(ExportFormat format) {
    return format == ExportFormat::Journal || format == ExportFormat::Csv || format == ExportFormat::Beancount;
}

struct ExportYear {
    int year = 0;
    bool given = false;  // by --year
    std::string source;  // where it came from otherwise, for the message
};

// The register keeps month and day only. The year is --year's; else a folder named for a year
// (a closed year, DIR/2023) gives its own; else the clock's.
ExportYear ChooseYear(const ExportOptions& o, const Clock& clock) {
    if (o.year != 0) return {o.year, true, "--year"};
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(o.dataDir, error).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    const std::string name = folder.filename().string();
    const int named = ParseYear(name);
    if (named >= kFirstClosedYear && named <= kLastClosedYear) return {named, false, "the year the folder " + name + " is named for"};
    return {SystemDate(clock).year, false, "this year"};
}

// Opens what the export reads; `inputs` gets the paths of the files it reads. False, with the
// failure written to `err`, when they cannot be read.
bool OpenExportBooks(const ExportOptions& o, ExportBooks& books, std::vector<std::string>& inputs, std::ostream& err) {
    books.drives = Drives{o.dataDir, o.driveB, o.driveC};
    const Drives& d = books.drives;
    try {
        if (o.format == ExportFormat::CarLog) {
            OpenCarLogForExport(books);
            inputs = {ResolveFileName(d, kCarLogTable.fileName)};
            return true;
        }
        if (o.format == ExportFormat::Contractors) {
            OpenContractorsForExport(books, o.drive);
        } else {
            OpenBooksForExport(books, o.drive);
        }
        inputs = {books.file.path, ResolveFileName(d, kClassFileName), ResolveFileName(d, kBankFileName),
                  ResolveFileName(d, kContractorTable.fileName)};
        return true;
    } catch (const ProgramError& e) {
        err << "tallybook export: " << DescribeFailure(books, e) << '\n';
        return false;
    }
}

// Where the export goes: standard output, or the file of -o. A file is written beside itself
// and put in place whole when the export is done, so a failed export (a full disk, say) leaves
// the file as it was. What is not a regular file (a device, a pipe) is written to as it stands.
struct ExportOutput {
    bool toFile = false;
    std::unique_ptr<ReplacingFile> replacing;
    std::ofstream device;
    std::ostream file{nullptr};
};

// Opens the output of -o; the exit status of a failure (written to `err`), or kExitDone.
int OpenOutput(const ExportOptions& o, const std::vector<std::string>& inputs, ExportOutput& output,
               std::ostream& err) {
    output.toFile = !o.output.empty() && o.output != "-";
    if (!output.toFile) return kExitDone;
    if (IsOneOf(o.output, inputs)) {
        err << "tallybook export: " << o.output << " is one of the files the export reads; "
            << "name another output file\n";
        return kExitBadUsage;
    }
    try {
        output.replacing = OpenReplacingOutput(o.output, output.device);
    } catch (const FileError& e) {
        err << "tallybook export: cannot write " << o.output << " (" << Describe(e) << ")\n";
        return kExitFailure;
    }
    if (!output.replacing && !output.device) {
        err << "tallybook export: cannot write " << o.output << '\n';
        return kExitFailure;
    }
    output.file.rdbuf(output.replacing ? static_cast<std::streambuf*>(output.replacing.get()) : output.device.rdbuf());
    return kExitDone;
}

// Writes the export of the chosen format; a failure to read the books is thrown.
void WriteExport(ExportBooks& books, const ExportOptions& o, int year, std::ostream& sink, BookNotes& notes) {
    const CsvStyle style{o.exact, o.raw};
    switch (o.format) {
        case ExportFormat::Csv: WriteRegisterCsv(books, year, style, sink); break;
        case ExportFormat::Beancount: WriteRegisterBeancount(books, year, o.exact, sink, notes); break;
        case ExportFormat::CarLog: WriteCarLogCsv(books, style, sink); break;
        case ExportFormat::Contractors: WriteContractorsCsv(books, style, sink); break;
        default: WriteRegisterJournal(books, year, o.exact, sink, notes); break;
    }
}

// Puts the written export in place; false, with the failure written to `err`, when it did not
// reach its output whole.
bool FinishOutput(const ExportOptions& o, std::ostream& sink, ExportOutput& output, std::ostream& err) {
    sink.flush();
    bool written = static_cast<bool>(sink);
    std::string why;
    if (output.replacing) {
        try {
            if (written) output.replacing->Commit();
        } catch (const FileError& e) {
            written = false;
            why = " (" + Describe(e) + ")";
        }
        if (!written) output.replacing->Abort();
    } else if (output.toFile) {
        output.device.close();
        written = written && !output.device.fail();
    }
    if (!written) {
        err << "tallybook export: writing " << (output.toFile ? o.output : "standard output") << " failed" << why
            << (output.replacing ? "; the file was left as it was\n" : "; the export is incomplete\n");
    }
    return written;
}

// What the user should know about the dates of the export.
void WriteDateNotes(const ExportOptions& o, const ExportYear& year, const BookNotes& notes, std::ostream& err) {
    if (DatesTheRegister(o.format) && !year.given) {
        err << "tallybook export: the register's dates are in " << year.year << " ("
            << year.source << "); --year YYYY dates them in another year\n";
    }
    if (notes.redatedRecords > 0) {
        err << "tallybook export: " << notes.redatedRecords << " record"
            << (notes.redatedRecords == 1 ? "" : "s") << " (the first is record "
            << notes.firstRedatedRecord << ") dated like the record before: their month and day are "
            << "no date of " << year.year << " or come before it; the tag register-date keeps them\n";
    }
}

// The help asked for: of the format named, or of the command.
void WriteHelp(const ExportOptions& o, std::ostream& out) {
    for (const FormatName& f : kFormats) {
        if (f.format == o.format) {
            out << ExportFormatUsage(f.name);
            return;
        }
    }
    out << ExportUsage();
}

// Why the data folder cannot be exported now (written to `err`): its exit status, or kExitDone.
int FolderRefusal(const ExportOptions& o, std::ostream& err) {
    if (!IsDirectory(o.dataDir)) {
        err << "tallybook export: data directory " << o.dataDir << " does not exist\n";
        return kExitBadUsage;
    }
    // The register's exports read CLASS and BANK: a folder without a business gets the program's
    // own hint rather than a failure to read CLASS. The car log and contractors need neither.
    const bool readsTheBusiness = o.format != ExportFormat::CarLog && o.format != ExportFormat::Contractors;
    const std::string missing = readsTheBusiness ? MissingBusinessNotice(o.dataDir, true) : std::string();
    if (!missing.empty()) {
        err << "tallybook export: " << missing << "\n";
        return kExitBadUsage;
    }
    // A close of the year cut short leaves the folder half moved until the next start of the
    // program or of newyear finishes or undoes it; the export takes no lock, so it must not read
    // the folder meanwhile.
    if (CloseUnfinished(o.dataDir)) {
        err << "tallybook export: a close of the year in " << o.dataDir << " was cut short; the next start "
            << "of tallybook (or tallybook newyear) finishes or undoes it, then export again\n";
        return kExitFailure;
    }
    // So does an import cut short: some of its records may be written and others not until the
    // next start of the program (or of import) puts the old bytes back.
    if (ImportUnfinished(o.dataDir)) {
        err << "tallybook export: an import in " << o.dataDir << " was cut short; the next start of "
            << "tallybook (or tallybook import) undoes it, then export again\n";
        return kExitFailure;
    }
    return kExitDone;
}

}  // namespace

std::string ExportUsage() { return CommandUsage(Command::Export); }

std::string ExportFormatUsage(std::string_view format) {
    if (format == "journal") {
        return "Usage: tallybook export journal [--data DIR] [--drive A|B|C] [--year YYYY]\n"
               "                                [--exact] [-o FILE]\n"
               "Writes the register as a plain-text journal that hledger and ledger read: one\n"
               "transaction per record, every account declared with its type (banks cash,\n"
               "non-bank entries an asset, classes expenses, revenue or equity), each bank entry\n"
               "asserting the running balance its record stores. Amounts and balances in whole\n"
               "cents (--exact: as the register holds them).\n"
               "Check it with: hledger -f FILE check --strict; report with hledger bs, is, cf.\n";
    }
    if (format == "csv") {
        return "Usage: tallybook export csv [--data DIR] [--drive A|B|C] [--year YYYY] [--exact]\n"
               "                            [--raw] [-o FILE]\n"
               "Writes the register as CSV, one row per record: record, date, description,\n"
               "payee, amount, class, class_name, class_kind, bank, bank_name, check_number,\n"
               "cleared, contractor, contractor_name, bank1_balance, bank2_balance and\n"
               "bank_change (what the record added to its bank: + deposit, - check, empty for\n"
               "non-bank entries and voids).\n"
               "Amounts in whole cents (--exact: as the register holds them); texts that begin\n"
               "with = + - @ get a leading ' (--raw: as they are).\n";
    }
    if (format == "beancount") {
        return "Usage: tallybook export beancount [--data DIR] [--drive A|B|C] [--year YYYY]\n"
               "                                  [--exact] [-o FILE]\n"
               "Writes the register for beancount: an open directive for every account, one\n"
               "transaction per record, and after each day a balance assertion of banks 1 and 2\n"
               "at the running balance the day's last record stores. Amounts and balances in\n"
               "whole cents (--exact: as the register holds them).\n"
               "Check it with: bean-check FILE\n";
    }
    if (format == "carlog") {
        return "Usage: tallybook export carlog [--data DIR] [--raw] [-o FILE]\n"
               "Writes the car log CARLOG as CSV for the mileage deduction, one row per trip in\n"
               "the order of the file: record, description, miles and running_total (the miles\n"
               "as the program shows them and their sum so far, as the car-log scan adds them).\n"
               "No CARLOG yet (no trip logged): the header row alone.\n";
    }
    if (format == "contractors") {
        return "Usage: tallybook export contractors [--data DIR] [--drive A|B|C] [--exact]\n"
               "                                    [--raw] [-o FILE]\n"
               "Writes the contractors of CONTRACT as CSV for the 1099 forms: contractor, name,\n"
               "street, city_state_zip, tax_number, year_total_stored (what the forms print)\n"
               "and year_total_register (the amounts of the register added up afresh by\n"
               "contractor, voids left out), so a stored total not brought up to date shows.\n"
               "Amounts in whole cents (--exact: as stored). No CONTRACT yet (no contractor\n"
               "named): the header row alone.\n";
    }
    return ExportUsage();
}

int RunExportCommand(const std::vector<std::string>& args, const Clock& clock, std::ostream& out,
                     std::ostream& err) {
    const ParsedExport parsed = ExportOptionsOf(ParseCommandArguments(Command::Export, args));
    if (!parsed.error.empty()) {
        err << "tallybook export: " << parsed.error << '\n';
        return kExitBadUsage;
    }
    const ExportOptions& o = parsed.options;
    if (o.help) {
        WriteHelp(o, out);
        return kExitDone;
    }
    if (const int refused = FolderRefusal(o, err); refused != kExitDone) return refused;
    const ExportYear year = ChooseYear(o, clock);

    ExportBooks books;
    std::vector<std::string> inputs;
    if (!OpenExportBooks(o, books, inputs, err)) return kExitFailure;
    ExportOutput output;
    if (const int failed = OpenOutput(o, inputs, output, err); failed != kExitDone) return failed;
    std::ostream& sink = output.toFile ? output.file : out;

    BookNotes notes;
    try {
        WriteExport(books, o, year.year, sink, notes);
    } catch (const ProgramError& e) {
        err << "tallybook export: " << DescribeFailure(books, e) << '\n';
        if (output.replacing) {
            err << "tallybook export: " << o.output << " was left as it was\n";
        } else if (output.toFile) {
            err << "tallybook export: " << o.output << " is incomplete\n";
        }
        return kExitFailure;
    }
    CloseRecordFile(books.file);
    CloseRecordFile(books.contract);
    if (!FinishOutput(o, sink, output, err)) return kExitFailure;
    WriteDateNotes(o, year, notes, err);
    return kExitDone;
}

}  // namespace tallybook
