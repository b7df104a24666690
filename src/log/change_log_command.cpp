#include "log/change_log_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "platform/change_log.h"
#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

// The longest line shown whole; the log's own lines are far shorter.
constexpr std::size_t kMaxShownLine = 4096;
constexpr std::string_view kCutMark = " [cut]";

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
    // CHANGES.LOG is read as a regular file of the folder (a link, a FIFO or a device under its
    // name is refused), a line at a time, each line at most kMaxShownLine bytes: a longer one is
    // shown cut, ending in kCutMark.
    try {
        std::optional<LineReader> reader;
        try {
            reader.emplace(path, kMaxShownLine);
        } catch (const FileError& e) {
            if (e.refusal != FileRefusal::None || e.error != ENOENT) throw;
            err << "tallybook log: no change stored yet in " << dataDir << " (no " << kChangeLogName << ")\n";
            return kExitDone;
        }
        const bool oneFile = OptionGiven(parsed, "--file");
        const std::string file = oneFile ? OptionValue(parsed, "--file") : std::string();
        std::string line;
        bool cut = false;
        while (reader->Next(line, cut)) {
            if (record != 0 && !LineIsAboutRecord(line, record)) continue;
            if (oneFile && !LineIsAboutFile(line, file)) continue;
            // A settled line without the blanks its mark left; an unsettled one with its mark.
            out << (cut ? std::string_view(line) : ShownLine(line)) << (cut ? kCutMark : "") << '\n';
        }
    } catch (const FileError& e) {
        err << "tallybook log: cannot read " << Describe(e) << "\n";
        return kExitFailure;
    }
    out.flush();
    return out ? kExitDone : kExitFailure;
}

}  // namespace tallybook
