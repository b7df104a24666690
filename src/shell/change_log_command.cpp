/*
 * Implements the "log" command, which prints the data directory's change log. It reads the
 * arguments into a data directory and an optional record number, then copies the file's lines to
 * `out`, keeping only those LineIsAboutRecord matches when a record was asked for. It returns 0 on
 * success or when the log does not exist yet, 2 for a bad command line, and 1 when the file cannot
 * be read or the output fails.
 */
#include "shell/change_log_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/change_log.h"

namespace tallybook {

std::string_view ChangeLogUsage() {
    return "Usage: tallybook log [--data DIR] [--record N]\n"
           "Shows DIR/CHANGES.LOG, the trail of every change the program and set-up stored:\n"
           "one line per change, its columns separated by tabs: local time, file, record,\n"
           "field, old value, new value. A new record lists its fields with the old value\n"
           "(new); a text file set-up rewrote gives its old and new counts of items.\n"
           "\n"
           "  --data DIR         data directory, drive A: (default: the current directory)\n"
           "  --record N         only the lines about record N (of any file)\n"
           "  -h, --help         show this help and exit\n";
}

namespace {

constexpr int kExitBadUsage = 2;
constexpr int kExitFailure = 1;

bool ParseRecordNumber(const std::string& text, long long& n) {
    // At most 18 digits keeps std::stoll below the long long limit, so it never throws; only
    // digits are allowed, so no sign gets in. "0" is parsed but refused, and `n` is written before
    // that check.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoll(text);
    return n >= 1;
}

}  // namespace

int RunChangeLogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dataDir = ".";
    long long record = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only "--" options split at '=': "--record=12" gives name "--record" and value "12",
        // while "-h=x" stays whole and is refused as unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        if (name == "--help" || name == "-h") {
            out << ChangeLogUsage();
            return 0;
        }
        if (name != "--data" && name != "--record") {
            err << "tallybook log: " << (arg.starts_with("-") ? "unknown option " : "unexpected argument ")
                << name << " (try tallybook log --help)\n";
            return kExitBadUsage;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it starts with, so "--data
            // --record" sets the data directory to "--record".
            value = args[++i];
        }
        if (value.empty()) {
            err << "tallybook log: option " << name << " needs a value\n";
            return kExitBadUsage;
        }
        if (name == "--data") {
            dataDir = value;
        } else if (!ParseRecordNumber(value, record)) {
            err << "tallybook log: option --record needs a record number from 1 on\n";
            return kExitBadUsage;
        }
    }
    const std::string path = dataDir + "/" + std::string(kChangeLogName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file means nothing has been changed yet, so it is a note on `err` with exit
        // status 0 rather than a failure.
        if (errno == ENOENT) {
            err << "tallybook log: no change stored yet in " << dataDir << " (no " << kChangeLogName << ")\n";
            return 0;
        }
        err << "tallybook log: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return kExitFailure;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (record == 0 || LineIsAboutRecord(line, record)) out << line << '\n';
    }
    // End of file sets only eof and fail, so bad() is true only for a real read error.
    if (in.bad()) {
        err << "tallybook log: cannot read " << path << "\n";
        return kExitFailure;
    }
    // A failed write to `out`, such as a closed pipe, shows only in its state after the flush, and
    // it turns into exit status 1.
    out.flush();
    return out ? 0 : kExitFailure;
}

}  // namespace tallybook
