#pragma once
// What a data folder holds: its files (the record files of books/record_tables.h and the
// business's text files of business/business_files.h), which of them a close of the year moves,
// copies and starts afresh, what a backup keeps, and the closed years in folders beside them
// (DIR/2023/, each itself a complete data folder).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "books/record_tables.h"
#include "business/business_files.h"
#include "platform/data_backup.h"
#include "platform/drives.h"

namespace tallybook {

// The business's text files, the first three of which a business needs before the program starts.
inline constexpr std::array<std::string_view, 4> kBusinessFiles = {kClassFileName, kBankFileName,
                                                                   kClassMenuFileName, kCompanyFileName};
inline constexpr std::array<std::string_view, 3> kRequiredBusinessFiles = {kClassFileName, kBankFileName,
                                                                           kClassMenuFileName};

// The statement import's files: its CSV column maps and payee rules, and each bank's ids of the
// statement lines imported (which must go back with the register they were stored in).
inline constexpr std::string_view kImportRulesFileName = "IMPORT.RULES";
inline constexpr std::array<std::string_view, 2> kImportedIdsFileNames = {"IMPORT1.IDS", "IMPORT2.IDS"};

// Every data file of a folder: the record files, the text files, then the import's files.
inline constexpr std::array<std::string_view, 11> kDataFolderFiles = {
    kTransactionTable.fileName, kContractorTable.fileName, kCarLogTable.fileName,    kPayrollTable.fileName,
    kClassFileName,             kBankFileName,             kClassMenuFileName,       kCompanyFileName,
    kImportRulesFileName,       kImportedIdsFileNames[0],  kImportedIdsFileNames[1]};

// The files of one year: a close moves them into the year's folder and the new year starts with
// new ones (an opening register, an empty car log and payroll file).
inline constexpr std::array<std::string_view, 3> kYearFiles = {kTransactionTable.fileName, kCarLogTable.fileName,
                                                               kPayrollTable.fileName};
// The files a closed year gets a copy of: the business's, and the contractors as the year ends.
inline constexpr std::array<std::string_view, 5> kFilesCopiedToClosedYear = {
    kClassFileName, kBankFileName, kClassMenuFileName, kCompanyFileName, kContractorTable.fileName};
// The files a close replaces in the data folder: the year's, and the contractors with their
// year totals set to 0.
inline constexpr std::array<std::string_view, 4> kFilesReplacedByClose = {
    kTransactionTable.fileName, kCarLogTable.fileName, kPayrollTable.fileName, kContractorTable.fileName};

// The files a backup keeps: every data file of the folder of drive A, the registers of drives B
// and C when their folders are elsewhere (kept as "drive-b/TRANSACT", "drive-c/TRANSACT"), and
// every data file of the closed years beside it (kept as "2023/TRANSACT").
std::vector<BackupSource> DataFilesToBackUp(const Drives& drives);

// The lowest and highest year a closed year's folder may be named for.
inline constexpr int kFirstClosedYear = 1900;
inline constexpr int kLastClosedYear = 2999;

// The folder of the closed `year` beside the books in `dataDir`.
std::string YearFolder(const std::string& dataDir, int year);
// Whether the closed `year` beside `dataDir` holds the file `fileName` (a regular file).
bool ClosedYearHolds(const std::string& dataDir, int year, std::string_view fileName);
// The years closed beside `dataDir`: its sub-folders named by four digits that hold a register,
// oldest first.
std::vector<int> ClosedYears(const std::string& dataDir);

// A restore of a backup (tallybook restore) puts its files together in the staging folder, then
// writes its journal; until it has ended, no other command may use the folder.
inline constexpr const char* kRestoreJournalName = "RESTORE.JOURNAL";
inline constexpr const char* kRestoreStagingName = "RESTORE.staging";
// Whether a restore was begun in `dataDir` and not ended (journal or staging left).
bool RestoreUnfinished(const std::string& dataDir);

}  // namespace tallybook
