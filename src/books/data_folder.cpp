#include "books/data_folder.h"

#include <algorithm>
#include <cctype>

#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

std::string InDir(const std::string& dir, std::string_view name) { return dir + "/" + std::string(name); }

}  // namespace

std::vector<BackupSource> DataFilesToBackUp(const Drives& drives) {
    std::vector<BackupSource> files;
    for (std::string_view name : kDataFolderFiles) files.push_back({InDir(drives.a, name), std::string(name)});
    const std::string registerName(kTransactionTable.fileName);
    const struct {
        const std::string& folder;
        const char* inBackup;
    } otherDrives[] = {{drives.b, "drive-b/"}, {drives.c, "drive-c/"}};
    for (const auto& drive : otherDrives) {
        if (drive.folder.empty() || IsSameFolder(drive.folder, drives.a)) continue;
        files.push_back({InDir(drive.folder, registerName), drive.inBackup + registerName});
    }
    // The closed years beside it, whose registers and payroll checks the reconciliation marks:
    // kept whole, so that a backup holds the folder as it was, closed years included.
    for (const int year : ClosedYears(drives.a)) {
        const std::string folder = std::to_string(year);
        for (std::string_view name : kDataFolderFiles) {
            files.push_back({InDir(YearFolder(drives.a, year), name), folder + "/" + std::string(name)});
        }
    }
    return files;
}

std::string YearFolder(const std::string& dataDir, int year) { return InDir(dataDir, std::to_string(year)); }

bool ClosedYearHolds(const std::string& dataDir, int year, std::string_view fileName) {
    return IsRegularFile(InDir(YearFolder(dataDir, year), fileName));
}

std::vector<int> ClosedYears(const std::string& dataDir) {
    std::vector<int> years;
    std::vector<std::string> names;
    try {
        names = FolderEntries(OpenFolder(dataDir, true).get(), dataDir);
    } catch (const FileError&) {
        return years;
    }
    for (const std::string& name : names) {
        if (name.size() != 4 || !std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            continue;
        }
        // A year folder is a real folder holding a real register: a link to another business's
        // folder is not one of this business's years.
        const int year = std::stoi(name);
        if (IsRealFolder(YearFolder(dataDir, year)) && ClosedYearHolds(dataDir, year, kTransactionTable.fileName)) {
            years.push_back(year);
        }
    }
    std::sort(years.begin(), years.end());
    return years;
}

bool RestoreUnfinished(const std::string& dataDir) {
    const std::string journal = dataDir + "/" + kRestoreJournalName;
    return PathExists(journal) || PathExists(journal + ".tmp") || PathExists(dataDir + "/" + kRestoreStagingName);
}

}  // namespace tallybook
