#include "log/change_log_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/change_log.h"
#include "cli/command_line.h"
#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

bool ParseRecordNumber(const std::string& text, long long& n) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoll(text);
    return n >= 1;
}

}  // namespace

int RunChangeLogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommand parsed = ParseCommandArguments(Command::Log, args);
    if (!parsed.error.empty()) {
        err << "tallybook log: " << parsed.error << "\n";
        return kExitBadUsage;
    }
    if (parsed.help) {
        out << CommandUsage(Command::Log);
        return kExitDone;
    }
    const std::string dataDir = OptionGiven(parsed, "--data") ? OptionValue(parsed, "--data") : ".";
    long long record = 0;
    if (OptionGiven(parsed, "--record") && !ParseRecordNumber(OptionValue(parsed, "--record"), record)) {
        err << "tallybook log: option --record needs a record number from 1 on\n";
        return kExitBadUsage;
    }
    // A folder that is not there is a mistyped --data, refused as every command refuses it, not a
    // folder without changes.
    if (!IsDirectory(dataDir)) {
        err << "tallybook log: data directory " << dataDir << " does not exist\n";
        return kExitBadUsage;
    }
    const std::string path = dataDir + "/" + std::string(kChangeLogName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) {
            err << "tallybook log: no change stored yet in " << dataDir << " (no " << kChangeLogName << ")\n";
            return kExitDone;
        }
        err << "tallybook log: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return kExitFailure;
    }
    const bool oneFile = OptionGiven(parsed, "--file");
    const std::string file = oneFile ? OptionValue(parsed, "--file") : std::string();
    std::string line;
    while (std::getline(in, line)) {
        if ((record == 0 || LineIsAboutRecord(line, record)) && (!oneFile || LineIsAboutFile(line, file))) {
            out << line << '\n';
        }
    }
    if (in.bad()) {
        err << "tallybook log: cannot read " << path << "\n";
        return kExitFailure;
    }
    out.flush();
    return out ? kExitDone : kExitFailure;
}

}  // namespace tallybook
