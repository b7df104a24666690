#include "export/export_command.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <memory>

#include "export/csv_export.h"
#include "export/export_books.h"
#include "export/journal_export.h"
#include "register/transaction_file.h"
#include "shell/command_line.h"
#include "shell/error_screen.h"
#include "shell/program.h"

namespace tallybook {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadUsage = 2;

enum class ExportFormat { None, Journal, Csv };

struct ExportOptions : DataLocation {
    ExportFormat format = ExportFormat::None;
    char drive = 'A';
    int year = 0;        // 0: this year
    std::string output;  // empty or "-": standard output
    bool help = false;
};

struct ParsedExport {
    ExportOptions options;
    std::string error;  // empty for a good command line
};

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
        if (format == "journal") {
            o.format = ExportFormat::Journal;
        } else if (format == "csv") {
            o.format = ExportFormat::Csv;
        } else {
            result.error = "unknown export format " + format + ": journal or csv";
            return result;
        }
    }
    if (!o.help && o.format == ExportFormat::None) {
        result.error = "say which export: tallybook export journal or tallybook export csv";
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
std::string DescribeFailure(Program& p, const ExportOptions& o, const ProgramError& e) {
    FillErrorNames(p.tables);
    std::string what;
    switch (p.errorLocation) {
        case ErrorLocation::ExportLoadClassTable: what = "cannot read CLASS in " + o.dataDir; break;
        case ErrorLocation::ExportLoadBankTable: what = "cannot read BANK in " + o.dataDir; break;
        case ErrorLocation::ExportReadContractors: what = "cannot read CONTRACT in " + o.dataDir; break;
        case ErrorLocation::ExportOpenRegister:
            what = std::string("cannot open the register TRANSACT on drive ") + o.drive;
            break;
        case ErrorLocation::ExportReadRegister:
            what = "cannot read record " + std::to_string(p.reg.currentRecordNumber) + " of the register";
            break;
        default: what = "export failed"; break;
    }
    return what + ": " + LowerCaseName(p.tables, e.code);
}

// Whether `output` is the very file at one of the paths the export reads.
bool IsOneOf(const std::string& output, const std::vector<std::string>& paths) {
    struct stat out {};
    if (::stat(output.c_str(), &out) != 0) return false;
    for (const std::string& path : paths) {
        struct stat in {};
        if (::stat(path.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) return true;
    }
    return false;
}

}  // namespace

std::string ExportUsage() { return CommandUsage(Command::Export); }

int RunExportCommand(const std::vector<std::string>& args, const Clock& clock, std::ostream& out,
                     std::ostream& err) {
    ParsedExport parsed = ExportOptionsOf(ParseCommandArguments(Command::Export, args));
    if (!parsed.error.empty()) {
        err << "tallybook export: " << parsed.error << '\n';
        return kExitBadUsage;
    }
    const ExportOptions& o = parsed.options;
    if (o.help) {
        out << ExportUsage();
        return 0;
    }
    if (!IsDirectory(o.dataDir)) {
        err << "tallybook export: data directory " << o.dataDir << " does not exist\n";
        return kExitBadUsage;
    }
    const int year = o.year != 0 ? o.year : SystemDate(clock).year;

    auto program = std::make_unique<Program>();
    Program& p = *program;
    p.platform.drives = Drives{o.dataDir, o.driveB, o.driveC};
    p.platform.clock = clock;
    std::vector<std::string> inputs;
    try {
        OpenBooksForExport(p, o.drive);
        const Drives& d = p.platform.drives;
        inputs = {p.platform.files.transact.path, ResolveFileName(d, "CLASS"),
                  ResolveFileName(d, "BANK"), ResolveFileName(d, "CONTRACT")};
    } catch (const ProgramError& e) {
        err << "tallybook export: " << DescribeFailure(p, o, e) << '\n';
        CloseAllFiles(p.platform);
        return kExitFailure;
    }

    const bool toFile = !o.output.empty() && o.output != "-";
    std::ofstream file;
    if (toFile) {
        if (IsOneOf(o.output, inputs)) {
            err << "tallybook export: " << o.output << " is one of the files the export reads; "
                << "name another output file\n";
            CloseAllFiles(p.platform);
            return kExitBadUsage;
        }
        file.open(o.output, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << "tallybook export: cannot write " << o.output << '\n';
            CloseAllFiles(p.platform);
            return kExitFailure;
        }
    }
    std::ostream& sink = toFile ? file : out;

    JournalNotes notes;
    try {
        if (o.format == ExportFormat::Csv) {
            WriteRegisterCsv(p, year, sink);
        } else {
            WriteRegisterJournal(p, year, sink, notes);
        }
    } catch (const ProgramError& e) {
        err << "tallybook export: " << DescribeFailure(p, o, e) << '\n';
        if (toFile) err << "tallybook export: " << o.output << " is incomplete\n";
        CloseAllFiles(p.platform);
        return kExitFailure;
    }
    CloseAllFiles(p.platform);

    sink.flush();
    if (toFile) file.close();
    if (!sink || (toFile && file.fail())) {
        err << "tallybook export: writing " << (toFile ? o.output : "standard output")
            << " failed; the export is incomplete\n";
        return kExitFailure;
    }
    if (notes.redatedRecords > 0) {
        err << "tallybook export: " << notes.redatedRecords << " record"
            << (notes.redatedRecords == 1 ? "" : "s") << " (the first is record "
            << notes.firstRedatedRecord << ") dated like the record before: their month and day are "
            << "no date of " << year << " or come before it; the tag register-date keeps them\n";
    }
    return 0;
}

}  // namespace tallybook
