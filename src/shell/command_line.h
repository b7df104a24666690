#pragma once
// The command line: where the data lives (drive A), the directories of drives B and C, and where
// printed output goes. Every option has a default, so the program needs none.

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace tallybook {

enum class CommandAction { Run, ShowHelp, ShowVersion };

struct CommandLine {
    CommandAction action = CommandAction::Run;
    std::string dataDir = ".";  // drive A; the current directory unless given
    std::string driveB;   // DATA/drive-b unless given
    std::string driveC;   // DATA/drive-c unless given
    // True for a drive left at its default: its folder is made when the drive is first used.
    bool driveBDefault = false;
    bool driveCDefault = false;
    PrinterSink printerSink = PrinterSink::SpoolFile;
    std::string printerTarget;  // spool file (DATA/PRINTER.TXT unless given) or shell command
    std::string printerMessages;  // a print command's own output and errors: DATA/PRINTER.LOG
    int backupsKept = 20;  // backups of the data files kept in DATA/backups; 0: none made
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty for a good command line; otherwise one line for the user
};

// Reads the arguments after the program name. Nothing is checked on disk here.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The text shown by --help.
std::string_view CommandLineUsage();

}  // namespace tallybook
