/*
 * Turns the program's arguments into a CommandLine. Each argument is looked up in a fixed table of
 * options. An option that takes a value gets it from "=VALUE" or from the next argument. The first
 * problem stops parsing and returns a one-line message in `error`. Only after every argument is
 * read are the unset paths filled in from the final data directory, so the order of the options
 * does not matter.
 */
#include "shell/command_line.h"

#include <filesystem>

namespace tallybook {

namespace {

enum class Option { Data, DriveB, DriveC, Printer, Help, Version };

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

// "-h" is the only short name. Every other option must be spelled in full, since FindOption
// compares whole names.
constexpr OptionName kOptions[] = {
    {"--data", Option::Data, true},       {"--drive-b", Option::DriveB, true},
    {"--drive-c", Option::DriveC, true},  {"--printer", Option::Printer, true},
    {"--help", Option::Help, false},      {"-h", Option::Help, false},
    {"--version", Option::Version, false},
};

const OptionName* FindOption(std::string_view name) {
    for (const OptionName& o : kOptions) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// One line of complaint: `before`, the option or argument, `after`.
std::string Complaint(std::string_view before, std::string_view what, std::string_view after) {
    std::string text(before);
    text.append(what).append(after);
    return text;
}

std::string InDataDir(const std::string& dataDir, std::string_view name) {
    return (std::filesystem::path(dataDir) / name).string();
}

// "|COMMAND" pipes to the command; anything else names the spool file.
std::string SetPrinter(CommandLine& c, const std::string& value) {
    // front() can be called here because ParseCommandLine has already refused an empty value.
    // Example: "| lpr" skips the blanks after '|' (start 2) and pipes to "lpr"; "|" alone, or "|"
    // followed only by blanks, is an error.
    if (value.front() != '|') {
        c.printerSink = PrinterSink::SpoolFile;
        c.printerTarget = value;
        return {};
    }
    std::size_t start = value.find_first_not_of(" \t", 1);
    if (start == std::string::npos) return "option --printer needs a command after |";
    c.printerSink = PrinterSink::Pipe;
    c.printerTarget = value.substr(start);
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& c = result.options;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The split is at the first '=', so "--data=a=b" sets dataDir to "a=b".
        std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        std::string name = arg.substr(0, equals);
        const OptionName* option = FindOption(name);
        if (option == nullptr) {
            result.error = arg.starts_with("-")
                               ? Complaint("unknown option ", name, " (try --help)")
                               : Complaint("unexpected argument ", arg, " (try --help)");
            return result;
        }
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                result.error = Complaint("option ", name, " takes no value");
                return result;
            }
            (option->option == Option::Help ? help : version) = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        }
        if (value.empty()) {
            result.error = Complaint("option ", name, " needs a value");
            return result;
        }
        switch (option->option) {
            case Option::Data: c.dataDir = value; break;
            case Option::DriveB: c.driveB = value; break;
            case Option::DriveC: c.driveC = value; break;
            case Option::Printer:
                result.error = SetPrinter(c, value);
                if (!result.error.empty()) return result;
                break;
            // Help and Version never reach this switch, because they take no value and continue
            // above.
            default: break;
        }
    }
    // Example: "--drive-b x --data /d" leaves driveB as "x", while driveC becomes "/d/drive-c",
    // built from the final dataDir.
    c.driveBDefault = c.driveB.empty();
    c.driveCDefault = c.driveC.empty();
    if (c.driveBDefault) c.driveB = InDataDir(c.dataDir, "drive-b");
    if (c.driveCDefault) c.driveC = InDataDir(c.dataDir, "drive-c");
    // SetPrinter always stores a non-empty target, so this default applies only when no --printer
    // was given.
    if (c.printerTarget.empty()) c.printerTarget = InDataDir(c.dataDir, "PRINTER.TXT");
    c.printerMessages = InDataDir(c.dataDir, "PRINTER.LOG");
    // When both flags appear, help wins.
    if (help) {
        c.action = CommandAction::ShowHelp;
    } else if (version) {
        c.action = CommandAction::ShowVersion;
    }
    return result;
}

std::string_view CommandLineUsage() {
    return "Usage: tallybook [OPTION]...\n"
           "       tallybook setup [--data DIR]   create or change the business\n"
           "       tallybook newyear --year YYYY [--data DIR]   close the year YYYY\n"
           "Small-business bookkeeping on an 80 x 25 terminal.\n"
           "\n"
           "  --data DIR         data directory, drive A: (default: the current directory)\n"
           "  --drive-b DIR      directory of drive B: (default: DATA/drive-b, made when\n"
           "                     first used)\n"
           "  --drive-c DIR      directory of drive C: (default: DATA/drive-c, likewise)\n"
           "  --printer FILE     append printed output to FILE (default: DATA/PRINTER.TXT)\n"
           "  --printer '|CMD'   send printed output to the shell command CMD, e.g. '|lpr';\n"
           "                     its own messages go to DATA/PRINTER.LOG\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Ctrl-C leaves the program from any screen (exit status 130).\n"
           "Options may also be written --option=VALUE.\n";
}

}  // namespace tallybook
