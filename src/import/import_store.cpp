#include "import/import_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "books/record_tables.h"
#include "import/imported_ids.h"
#include "platform/change_log.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "platform/record_file.h"
#include "platform/system_calls.h"
#include "platform/unique_fd.h"

namespace tallybook {

namespace {

constexpr const char* kJournalHead = "tallybook import journal";

std::string JournalPath(const std::string& dataDir) { return dataDir + "/" + kImportJournalName; }

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

bool FromHex(std::string_view hex, std::string& bytes) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// A file as the journal keeps it: its length before the import and the old bytes of each
// record the import overwrites (by byte offset).
struct FileBefore {
    long long length = 0;
    bool existed = true;
    std::map<long long, std::string> oldBytes;
};

std::string JournalText(const std::map<std::string, FileBefore>& files) {
    std::string text = std::string(kJournalHead) + "\n";
    for (const auto& [path, before] : files) {
        text += "file " + std::to_string(before.existed ? before.length : -1) + " " + Hex(path) + "\n";
        for (const auto& [offset, bytes] : before.oldBytes) {
            text += "bytes " + std::to_string(offset) + " " + Hex(bytes) + "\n";
        }
    }
    return text + "end\n";
}

bool ParseJournal(const std::string& text, std::map<std::string, FileBefore>& files) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHead) return false;
    FileBefore* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, hex;
        long long number = 0;
        if (line == "end") return true;
        if (!(words >> kind >> number >> hex)) return false;
        std::string value;
        if (!FromHex(hex, value)) return false;
        if (kind == "file") {
            current = &files[value];
            current->existed = number >= 0;
            current->length = number < 0 ? 0 : number;
        } else if (kind == "bytes" && current != nullptr) {
            current->oldBytes[number] = value;
        } else {
            return false;
        }
    }
    return false;  // a journal without its end was never renamed into place
}

long LineCount(const std::string& text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

[[noreturn]] void Fail(const std::string& path) { throw FileError{path, errno}; }

// Puts a file back as the journal has it.
void PutBack(const std::string& path, const FileBefore& before) {
    if (!before.existed) {
        RemoveFile(path);
        return;
    }
    const UniqueFd file = OpenFileInFolder(path, O_WRONLY);
    const int fd = file.get();
    for (const auto& [offset, bytes] : before.oldBytes) {
        if (!WriteAllBytes(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset))) Fail(path);
    }
    if (systemCalls.ftruncate(fd, static_cast<off_t>(before.length)) != 0) Fail(path);
    if (systemCalls.fdatasync(fd) != 0) Fail(path);
}

void RollBack(const std::string& dataDir, const std::map<std::string, FileBefore>& files) {
    for (const auto& [path, before] : files) {
        PutBack(path, before);
        RemoveFile(path + ".tmp");  // a whole file's replacement cut short
    }
    SyncFolder(dataDir);
    RemoveFile(JournalPath(dataDir));
    SyncFolder(dataDir);
}

// Records written together: writes [first, last) of the store, all in one file, and the bytes
// from the first one's start to the last one's end. Marks that lie near each other are read, and
// written, as one piece with the records between them (those go back as the file holds them):
// one read and one write for many marks, and the file's changed pages reach the disk in long
// runs when it is synced rather than one by one. New records that follow each other are one
// piece too.
struct Piece {
    std::size_t first = 0;
    std::size_t last = 0;
    long long offset = 0;
    long long length = 0;
};

// How far apart two marks may lie to be one piece, and how long a piece may grow.
constexpr long long kNearMarks = 32 * 1024;
constexpr long long kLongestPiece = 1 << 20;

std::vector<Piece> Pieces(const std::vector<RecordWrite>& writes) {
    auto start = [&](std::size_t i) { return static_cast<long long>(writes[i].record - 1) * writes[i].table.recordLength; };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < writes.size();) {
        Piece piece{i, i + 1, start(i), writes[i].table.recordLength};
        for (std::size_t next = i + 1; next < writes.size(); ++next) {
            const RecordWrite& w = writes[next];
            const long long end = piece.offset + piece.length;
            if (w.path != writes[i].path || (w.patchAt >= 0) != (writes[i].patchAt >= 0) || start(next) < end) break;
            if (w.patchAt >= 0 ? start(next) - end > kNearMarks : start(next) != end) break;
            if (start(next) + w.table.recordLength - piece.offset > kLongestPiece) break;
            piece.last = next + 1;
            piece.length = start(next) + w.table.recordLength - piece.offset;
        }
        pieces.push_back(piece);
        i = piece.last;
    }
    return pieces;
}

void LogUndone(Safekeeping& s) { LogChange(s, kImportJournalName, "-", "import", "cut short", "undone"); }

// After a failure: the files are closed and, once the journal is on the disk, put back at once;
// what cannot be put back now is put back by the next start.
std::string Undo(const ImportStore& store, const std::map<std::string, FileBefore>& files,
                 std::map<std::string, RecordFile>& open, bool journalWritten, const std::string& reason,
                 Safekeeping& safekeeping) {
    for (auto& [path, file] : open) CloseRecordFile(file);
    // The intended lines stay in the log, to be settled against the files as they are put back.
    AbandonRecordWrite(safekeeping);
    if (!journalWritten) {
        SettleChangeLog(safekeeping, kRecordTables);
        return "the import failed, nothing was changed: " + reason;
    }
    try {
        RollBack(store.dataDir, files);
        SettleChangeLog(safekeeping, kRecordTables);
        LogUndone(safekeeping);
    } catch (const ProgramError&) {
        // The books are as before; only the log's line about it is missing.
    } catch (const FileError&) {
        return "the import failed (" + reason + "); the next start of tallybook puts the books back as they were";
    }
    return "the import failed, nothing was changed: " + reason;
}

}  // namespace

bool ImportUnfinished(const std::string& dataDir) {
    return PathExists(JournalPath(dataDir)) || PathExists(JournalPath(dataDir) + ".tmp");
}

std::string RollBackImport(const std::string& dataDir, std::string& notice) {
    notice.clear();
    try {
        RemoveFile(JournalPath(dataDir) + ".tmp");  // a journal still being written: nothing began
        bool exists = false;
        const std::string text = ReadWholeFile(JournalPath(dataDir), &exists);
        if (!exists) return {};
        std::map<std::string, FileBefore> files;
        if (!ParseJournal(text, files)) {
            return JournalPath(dataDir) + " is not a journal of this program; look at it, and remove it";
        }
        RollBack(dataDir, files);
        notice = "undid an import that was interrupted; the books are as they were before it";
        // The log may hold the lines of the changes just undone, still marked intended: the
        // start that follows settles them against the files put back, as not done.
        Safekeeping log;
        StartSafekeeping(log, Drives{dataDir, dataDir + "/drive-b", dataDir + "/drive-c"}, {}, 0);
        try {
            LogUndone(log);
        } catch (const ProgramError&) {
            notice += " (" + std::string(kChangeLogName) + " could not say so)";
        }
    } catch (const FileError& e) {
        return "could not undo an interrupted import: " + Describe(e);
    }
    return {};
}

std::string StoreImport(const ImportStore& store, Safekeeping& safekeeping) {
    std::map<std::string, FileBefore> files;
    std::map<std::string, RecordFile> open;
    bool journalWritten = false;
    std::string oldIds;
    try {
        if (ImportUnfinished(store.dataDir)) return "an earlier import was cut short; start the import again";
        // What each file holds before: its length and the records about to be overwritten.
        std::vector<StoredRecord> logged;
        logged.reserve(store.writes.size());
        // The records as stored, a piece at a time (see Pieces): one read for marks near each
        // other costs less than one read for each.
        const std::vector<Piece> pieces = Pieces(store.writes);
        std::string piece;
        for (const Piece& p : pieces) {
            const std::string& path = store.writes[p.first].path;
            auto [it, fresh] = open.try_emplace(path);
            FileBefore& before = files[path];
            if (fresh) {
                it->second = OpenRecordFile(path, store.writes[p.first].table);
                before.length = FileLengthBytes(it->second);
            }
            piece.resize(static_cast<std::size_t>(std::clamp<long long>(before.length - p.offset, 0, p.length)));
            if (!ReadAllBytes(it->second.fd.get(), piece, static_cast<off_t>(p.offset))) Fail(path);
            for (std::size_t i = p.first; i < p.last; ++i) {
                const RecordWrite& w = store.writes[i];
                const long long offset = static_cast<long long>(w.record - 1) * w.table.recordLength;
                const auto at = static_cast<std::size_t>(offset - p.offset);
                const std::string old = at < piece.size() ? piece.substr(at, static_cast<std::size_t>(w.table.recordLength)) : "";
                std::string now = w.bytes;
                if (w.patchAt >= 0) {
                    if (old.size() != static_cast<std::size_t>(w.table.recordLength)) {
                        throw FileError{w.path, EIO};  // the record to mark is gone
                    }
                    now = old;
                    now.replace(static_cast<std::size_t>(w.patchAt), w.bytes.size(), w.bytes);
                    // Only the patched bytes change: the journal keeps just their old value.
                    before.oldBytes.try_emplace(offset + w.patchAt,
                                                old.substr(static_cast<std::size_t>(w.patchAt), w.bytes.size()));
                } else if (!old.empty()) {
                    // A record the file holds only part of keeps just that part.
                    before.oldBytes.try_emplace(offset, old);
                }
                logged.push_back({w.path, w.table.fields, w.record, old, std::move(now)});
            }
        }
        bool idsExisted = false;
        oldIds = ReadWholeFile(store.idsPath, &idsExisted);
        FileBefore& ids = files[store.idsPath];
        ids.existed = idsExisted;
        ids.length = static_cast<long long>(oldIds.size());
        if (idsExisted) ids.oldBytes[0] = oldIds;

        // The lines go to the log, marked intended, before any record changes: a kill from here
        // on leaves them for the next start to settle against the files, stored or undone.
        // The id list's line goes with them: it is settled by the number of ids the list holds.
        IntendRecordWrites(safekeeping, logged,
                           ItemsChangeLine(safekeeping, ImportedIdsName(store.bank), LineCount(oldIds),
                                           LineCount(store.idsText)));
        ReplaceFileWith(JournalPath(store.dataDir), JournalText(files));
        journalWritten = true;
        // The journal keeps every old byte, so the records need not reach the disk one by one:
        // each file is synced once, before the journal goes.
        for (const Piece& p : pieces) {
            const RecordWrite& w = store.writes[p.first];
            const int fd = open.at(w.path).fd.get();
            // The records between the piece's own, as the file holds them; a piece without any
            // is all its own records' bytes.
            if (p.length > (static_cast<long long>(p.last - p.first)) * w.table.recordLength) {
                piece.resize(static_cast<std::size_t>(std::clamp<long long>(files.at(w.path).length - p.offset, 0, p.length)));
                if (!ReadAllBytes(fd, piece, static_cast<off_t>(p.offset))) Fail(w.path);
            }
            piece.resize(static_cast<std::size_t>(p.length), '\0');
            for (std::size_t i = p.first; i < p.last; ++i) {
                const long long at = static_cast<long long>(store.writes[i].record - 1) * w.table.recordLength - p.offset;
                piece.replace(static_cast<std::size_t>(at), logged[i].newBytes.size(), logged[i].newBytes);
            }
            if (systemCalls.pwrite(fd, piece.data(), piece.size(), static_cast<off_t>(p.offset)) !=
                static_cast<ssize_t>(piece.size())) {
                Fail(w.path);
            }
        }
        for (auto& [path, file] : open) {
            if (systemCalls.fdatasync(file.fd.get()) != 0) Fail(path);
            CloseRecordFile(file);
        }
        ReplaceFileWith(store.idsPath, store.idsText);
        // The import happens here.
        RemoveFile(JournalPath(store.dataDir));
        SyncFolder(store.dataDir);
    } catch (const FileError& e) {
        return Undo(store, files, open, journalWritten, Describe(e), safekeeping);
    } catch (const ProgramError& e) {
        return Undo(store, files, open, journalWritten, "error " + std::to_string(e.code), safekeeping);
    }
    try {
        ConfirmRecordWrite(safekeeping);
    } catch (const ProgramError&) {
        TakeStoredNotice(safekeeping);
        return "stored, but " + std::string(kChangeLogName) + " could not say so yet; the next start of tallybook does";
    }
    return {};
}

}  // namespace tallybook
