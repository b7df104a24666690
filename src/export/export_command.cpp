#include "export/export_command.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

#include "export/csv_export.h"
#include "export/export_books.h"
#include "export/journal_export.h"
#include "register/transaction_file.h"
#include "shell/error_screen.h"
#include "shell/program.h"

namespace tallybook {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadUsage = 2;

enum class ExportFormat { None, Journal, Csv };

struct ExportOptions {
    ExportFormat format = ExportFormat::None;
    std::string dataDir = ".";
    std::string driveB;  // DATA/drive-b unless given
    std::string driveC;  // DATA/drive-c unless given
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

// Sets the option `name` from `value`; returns a complaint, or nothing when it is taken.
std::string SetOption(ExportOptions& o, const std::string& name, const std::string& value) {
    if (name == "--data") {
        o.dataDir = value;
    } else if (name == "--drive-b") {
        o.driveB = value;
    } else if (name == "--drive-c") {
        o.driveC = value;
    } else if (name == "-o" || name == "--output") {
        o.output = value;
    } else if (name == "--drive") {
        if (value.size() != 1 || std::string("AaBbCc").find(value[0]) == std::string::npos) {
            return "option --drive takes A, B or C";
        }
        o.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    } else if (name == "--year") {
        o.year = ParseYear(value);
        if (o.year == 0) return "option --year takes a year of four digits, such as 2024";
    }
    return {};
}

ParsedExport ParseExportArguments(const std::vector<std::string>& args) {
    static const char* const kValueOptions[] = {"--data", "--drive",  "--drive-b", "--drive-c",
                                                "--year", "--output", "-o"};
    ParsedExport result;
    ExportOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (!arg.starts_with("-")) {
            if (o.format != ExportFormat::None) {
                result.error = "unexpected argument " + arg + " (try tallybook export --help)";
                return result;
            }
            if (arg == "journal") {
                o.format = ExportFormat::Journal;
            } else if (arg == "csv") {
                o.format = ExportFormat::Csv;
            } else {
                result.error = "unknown export format " + arg + ": journal or csv";
                return result;
            }
            continue;
        }
        std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        std::string name = arg.substr(0, equals);
        bool known = false;
        for (const char* option : kValueOptions) known = known || name == option;
        if (!known) {
            result.error = "unknown option " + name + " (try tallybook export --help)";
            return result;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        }
        if (value.empty()) {
            result.error = "option " + name + " needs a value";
            return result;
        }
        result.error = SetOption(o, name, value);
        if (!result.error.empty()) return result;
    }
    if (o.driveB.empty()) o.driveB = (std::filesystem::path(o.dataDir) / "drive-b").string();
    if (o.driveC.empty()) o.driveC = (std::filesystem::path(o.dataDir) / "drive-c").string();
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

std::string_view ExportUsage() {
    return "Usage: tallybook export journal|csv [OPTION]...\n"
           "Writes the register TRANSACT as an hledger journal or as CSV, to standard output\n"
           "unless -o is given. Nothing in the data directory is created or changed.\n"
           "\n"
           "  --data DIR         data directory, drive A: (default: the current directory)\n"
           "  --drive A|B|C      the drive that holds TRANSACT (default: A)\n"
           "  --drive-b DIR      directory of drive B: (default: DATA/drive-b)\n"
           "  --drive-c DIR      directory of drive C: (default: DATA/drive-c)\n"
           "  --year YYYY        the year of the register's dates (default: this year)\n"
           "  -o, --output FILE  write to FILE instead of standard output\n"
           "  -h, --help         show this help and exit\n"
           "\n"
           "Check the running balances with: tallybook export journal | hledger -f - check\n";
}

int RunExportCommand(const std::vector<std::string>& args, const Clock& clock, std::ostream& out,
                     std::ostream& err) {
    ParsedExport parsed = ParseExportArguments(args);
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

    BookNotes notes;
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
