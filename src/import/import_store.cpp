#include "import/import_store.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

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

// After a failure: the files are closed and, once the journal is on the disk, put back at once;
// what cannot be put back now is put back by the next start.
std::string Undo(const ImportStore& store, const std::map<std::string, FileBefore>& files,
                 std::map<std::string, RecordFile>& open, bool journalWritten, const std::string& reason) {
    for (auto& [path, file] : open) CloseRecordFile(file);
    if (!journalWritten) return "the import failed, nothing was changed: " + reason;
    try {
        RollBack(store.dataDir, files);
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
    } catch (const FileError& e) {
        return "could not undo an interrupted import: " + Describe(e);
    }
    return {};
}

std::string StoreImport(const ImportStore& store, Safekeeping& safekeeping) {
    std::map<std::string, FileBefore> files;
    std::map<std::string, RecordFile> open;
    bool journalWritten = false;
    try {
        if (ImportUnfinished(store.dataDir)) return "an earlier import was cut short; start the import again";
        // What each file holds before: its length and the records about to be overwritten.
        for (const RecordWrite& w : store.writes) {
            auto [it, fresh] = open.try_emplace(w.path);
            FileBefore& before = files[w.path];
            if (fresh) {
                it->second = OpenRecordFile(w.path, w.table);
                it->second.safekeeping = &safekeeping;
                before.length = FileLengthBytes(it->second);
            }
            const long long offset = static_cast<long long>(w.record - 1) * w.table.recordLength;
            if (offset < before.length && before.oldBytes.count(offset) == 0) {
                std::string old(static_cast<std::size_t>(w.table.recordLength), '\0');
                ReadRecord(it->second, w.record, reinterpret_cast<unsigned char*>(old.data()));
                // A record the file holds only part of keeps just that part.
                old.resize(static_cast<std::size_t>(std::min<long long>(w.table.recordLength, before.length - offset)));
                before.oldBytes[offset] = old;
            }
        }
        bool idsExisted = false;
        const std::string oldIds = ReadWholeFile(store.idsPath, &idsExisted);
        FileBefore& ids = files[store.idsPath];
        ids.existed = idsExisted;
        ids.length = static_cast<long long>(oldIds.size());
        if (idsExisted) ids.oldBytes[0] = oldIds;

        ReplaceFileWith(JournalPath(store.dataDir), JournalText(files));
        journalWritten = true;
        for (const RecordWrite& w : store.writes) {
            WriteRecord(open.at(w.path), w.record, reinterpret_cast<const unsigned char*>(w.bytes.data()));
        }
        for (auto& [path, file] : open) CloseRecordFile(file);
        ReplaceFileWith(store.idsPath, store.idsText);
        // The import happens here.
        RemoveFile(JournalPath(store.dataDir));
        SyncFolder(store.dataDir);
    } catch (const FileError& e) {
        return Undo(store, files, open, journalWritten, Describe(e));
    } catch (const ProgramError& e) {
        return Undo(store, files, open, journalWritten, "error " + std::to_string(e.code));
    }
    return {};
}

}  // namespace tallybook
