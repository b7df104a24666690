#include "newyear/year_close.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "books/transaction_record.h"
#include "newyear/opening_balances.h"
#include "newyear/register_check.h"
#include "newyear/year_close_log.h"
#include "platform/data_dir_lock.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"

namespace tallybook {

namespace {

constexpr const char* kJournalFirstLine = "tallybook close of the year";

std::string InDir(const std::string& dataDir, std::string_view name) { return dataDir + "/" + std::string(name); }
std::string JournalPath(const std::string& dataDir) { return InDir(dataDir, kCloseJournalName); }
std::string StagingFolder(const std::string& dataDir, int year) { return YearFolder(dataDir, year) + ".closing"; }
std::string NewYearFile(const std::string& dataDir, std::string_view name) { return InDir(dataDir, name) + ".newyear"; }

// The year a journal names; 0 when its text is not a journal's.
int JournalYear(const std::string& text) {
    const std::string head = std::string(kJournalFirstLine) + "\n";
    if (text.rfind(head, 0) != 0) return 0;
    const std::string rest = text.substr(head.size());
    if (rest.size() != 5 || rest[4] != '\n') return 0;
    for (int i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]))) return 0;
    }
    return std::stoi(rest.substr(0, 4));
}

// CONTRACT with every contractor's year total 0; names, addresses, numbers and every byte beyond
// the contractors the program numbers are kept.
std::string ContractorsWithTotalsCleared(std::string bytes) {
    const std::size_t records = std::min<std::size_t>(bytes.size() / kContractorRecordLength, kMaxContractors);
    for (std::size_t n = 0; n < records; ++n) {
        auto* record = reinterpret_cast<unsigned char*>(bytes.data()) + n * kContractorRecordLength;
        PutDouble(RecordBytesSpan(record, kContractorRecordLength), contract::kYearTotal, 0);
    }
    return bytes;
}

// Puts the folder back as it was before the close began: the year being built and the new
// year's files go, then the journal. Every step may already have been done.
void UndoClose(const std::string& dataDir, int year) {
    RemoveFolderWithFiles(StagingFolder(dataDir, year));
    for (std::string_view name : kFilesReplacedByClose) RemoveFile(NewYearFile(dataDir, name));
    SyncFolder(dataDir);
    RemoveFile(JournalPath(dataDir));
    SyncFolder(dataDir);
}

// Puts the new year's files in place, logs the close and removes the journal. Every step may
// already have been done: the close's lines go to the change log once.
void FinishClose(const std::string& dataDir, int year) {
    for (std::string_view name : kFilesReplacedByClose) {
        const std::string next = NewYearFile(dataDir, name);
        if (PathExists(next)) RenamePath(next, InDir(dataDir, name));
    }
    SyncFolder(dataDir);
    LogFinishedClose(dataDir, year);
    RemoveFile(JournalPath(dataDir));
    SyncFolder(dataDir);
}

void WriteJournal(const std::string& dataDir, int year) {
    ReplaceFileWith(JournalPath(dataDir), std::string(kJournalFirstLine) + "\n" + std::to_string(year) + "\n");
}

// The closed year, complete, in the staging folder: the moved files under a second name (or
// copied), the business's files copied, a missing car log or payroll file as an empty one.
void BuildClosedYear(const std::string& dataDir, const std::string& staging) {
    MakeFolder(staging);
    for (std::string_view name : kYearFiles) {
        const std::string from = InDir(dataDir, name);
        if (PathExists(from)) {
            LinkOrCopy(from, InDir(staging, name));
        } else {
            CreateFileWith(InDir(staging, name), "");
        }
    }
    for (std::string_view name : kFilesCopiedToClosedYear) {
        bool exists = false;
        const std::string bytes = ReadWholeFile(InDir(dataDir, name), &exists);
        if (exists) CreateFileWith(InDir(staging, name), bytes);
    }
    SyncFolder(staging);
}

// The new year's files beside the ones they replace.
void BuildNewYear(const std::string& dataDir, const std::string& openingRecords) {
    CreateFileWith(NewYearFile(dataDir, kTransactionTable.fileName), openingRecords);
    CreateFileWith(NewYearFile(dataDir, kCarLogTable.fileName), "");
    CreateFileWith(NewYearFile(dataDir, kPayrollTable.fileName), "");
    bool exists = false;
    const std::string contract = ReadWholeFile(InDir(dataDir, kContractorTable.fileName), &exists);
    if (exists) CreateFileWith(NewYearFile(dataDir, kContractorTable.fileName), ContractorsWithTotalsCleared(contract));
    SyncFolder(dataDir);
}

CloseResult Refuse(std::string message) { return {CloseOutcome::Refused, std::move(message)}; }

// The register's last entry, whose balances the new year opens with; false when it has none.
bool LastEntry(const std::string& registerPath, TransactionBytes& last) {
    if (RegisterIsEmpty(registerPath)) return false;
    RecordFile file = OpenRecordFileReadOnly(registerPath, kTransactionTable);
    const long count = RecordsInUse(file);
    if (count < 1) return false;
    ReadRecord(file, count, last.data());
    return true;
}

}  // namespace

bool CloseUnfinished(const std::string& dataDir) {
    return PathExists(JournalPath(dataDir)) || PathExists(JournalPath(dataDir) + ".tmp");
}

RecoveryResult FinishOrUndoClose(const std::string& dataDir) {
    RecoveryResult result;
    try {
        // A journal still being written: the close had not begun.
        RemoveFile(JournalPath(dataDir) + ".tmp");
        bool exists = false;
        const std::string text = ReadWholeFile(JournalPath(dataDir), &exists);
        if (!exists) return result;
        const int year = JournalYear(text);
        if (year == 0) {
            return {false, JournalPath(dataDir) + " is not a journal of this program; look at it, and remove it"};
        }
        if (PathExists(YearFolder(dataDir, year)) && !PathExists(StagingFolder(dataDir, year))) {
            FinishClose(dataDir, year);
            result.message = "finished the close of " + std::to_string(year) + " that was interrupted";
        } else {
            UndoClose(dataDir, year);
            result.message = "undid the close of " + std::to_string(year) + " that was interrupted; the year is open";
        }
    } catch (const FileError& e) {
        return {false, "could not put right an interrupted close of the year: " + Describe(e)};
    }
    return result;
}

std::string CloseRefusal(const YearCloseRequest& request) {
    const std::string& dataDir = request.dataDir;
    const int year = request.year;
    if (year < kFirstClosedYear || year > kLastClosedYear) {
        return "the year to close must lie between " + std::to_string(kFirstClosedYear) + " and " +
               std::to_string(kLastClosedYear);
    }
    const std::string yearFolder = YearFolder(dataDir, year);
    if (PathExists(yearFolder)) {
        return yearFolder + " exists already: the year " + std::to_string(year) + " is closed";
    }
    const std::string staging = StagingFolder(dataDir, year);
    if (PathExists(staging)) return staging + " is in the way; move it elsewhere first";
    // Read-only media, or a folder shared read-only: nothing of the close could be written.
    if (DataDirReadOnly(dataDir)) return dataDir + " is read-only: the close cannot write there";
    for (std::string_view name : kFilesReplacedByClose) {
        if (PathExists(NewYearFile(dataDir, name))) {
            return NewYearFile(dataDir, name) + " is in the way; move it elsewhere first";
        }
    }
    // A link or anything else than a regular file under one of the names the close reads or
    // moves is refused before anything is written.
    std::vector<std::string_view> readOrMoved(kYearFiles.begin(), kYearFiles.end());
    readOrMoved.insert(readOrMoved.end(), kFilesCopiedToClosedYear.begin(), kFilesCopiedToClosedYear.end());
    for (std::string_view name : readOrMoved) {
        const std::string path = InDir(dataDir, name);
        const PathKind kind = KindOf(path);
        if (kind == PathKind::Missing || kind == PathKind::RegularFile) continue;
        const FileRefusal why = kind == PathKind::Link ? FileRefusal::Link : FileRefusal::NotRegular;
        return Describe(FileError{path, EINVAL, why}) + "; nothing was changed";
    }
    const std::string registerPath = InDir(dataDir, kTransactionTable.fileName);
    if (RegisterIsEmpty(registerPath)) {
        return "the register in " + dataDir + " holds no entry: there is no year to close";
    }
    // The new year opens with the last record's balances: a damaged register is not carried over.
    try {
        const std::string fault = FirstRegisterFault(registerPath, request.bankCount);
        if (!fault.empty()) {
            return "the register " + registerPath + " is damaged, " + fault +
                   "; mend it (or restore a backup) before closing the year";
        }
    } catch (const ProgramError&) {
        return "cannot read the register " + registerPath;
    }
    return {};
}

CloseResult CloseYear(const YearCloseRequest& request) {
    const std::string& dataDir = request.dataDir;
    const int year = request.year;
    const std::string yearName = std::to_string(year);
    if (year < kFirstClosedYear || year > kLastClosedYear) return Refuse(CloseRefusal(request));
    if (CloseUnfinished(dataDir)) {
        RecoveryResult recovered = FinishOrUndoClose(dataDir);
        if (!recovered.ok) return Refuse(recovered.message);
    }
    if (std::string refusal = CloseRefusal(request); !refusal.empty()) return Refuse(std::move(refusal));
    const std::string yearFolder = YearFolder(dataDir, year);
    const std::string staging = StagingFolder(dataDir, year);

    TransactionBytes last{};
    try {
        if (!LastEntry(InDir(dataDir, kTransactionTable.fileName), last)) {
            return Refuse("the register in " + dataDir + " holds no entry: there is no year to close");
        }
    } catch (const ProgramError&) {
        return Refuse("cannot read the register " + InDir(dataDir, kTransactionTable.fileName));
    } catch (const FileError& e) {
        return Refuse("cannot read the register: " + Describe(e));
    }
    const std::string opening = OpeningBalanceRecords(1, 1, request.bankCount, last);

    // The callers (the newyear command and set-up's close) back the folder up before this point
    // and log the close after it returns closed: the journal below is the close's first write.
    bool committed = false;
    try {
        WriteJournal(dataDir, year);
        BuildClosedYear(dataDir, staging);
        BuildNewYear(dataDir, opening);
        // The close happens here: from now on the year's folder is whole and the close is finished,
        // by this run or by the next one.
        RenamePath(staging, yearFolder);
        committed = true;
        SyncFolder(dataDir);
        FinishClose(dataDir, year);
    } catch (const FileError& e) {
        if (committed) {
            return {CloseOutcome::Failed, "the year " + yearName + " is closed but not finished (" + Describe(e) +
                                              "); the next start of tallybook finishes it"};
        }
        try {
            UndoClose(dataDir, year);
        } catch (const FileError&) {
            return {CloseOutcome::Failed, "the close of " + yearName + " failed (" + Describe(e) +
                                              "); the next start of tallybook puts the old year back"};
        }
        return {CloseOutcome::Failed, "the close of " + yearName + " failed, nothing was changed: " + Describe(e)};
    }
    return {CloseOutcome::Closed, "closed the year " + yearName + " into " + yearFolder +
                                      "; the new year starts from its balances"};
}

}  // namespace tallybook
