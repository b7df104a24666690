#pragma once
// Random-access files of fixed-length records numbered from 1. A file that does not exist is
// created empty. Every write is on the disk before the call returns, so an answered screen is
// never lost to a crash, and a write that fails leaves the file as it was. A file that another
// running copy of the program holds open is refused. Readers that must leave the data untouched
// (the export) open a file read-only instead.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record_layout.h"
#include "platform/unique_fd.h"

namespace tallybook {

struct Safekeeping;

// Bytes of the file read ahead of the records asked for, so that a walk from record to record
// costs one system call per window instead of one per record. Every write through the same
// RecordFile lands in the window too; nothing else writes the file while it is open (the lock).
struct ReadAhead {
    std::vector<unsigned char> bytes;  // the file's bytes from `start`, as many as were there
    std::int64_t start = 0;
};

struct RecordFile {
    UniqueFd fd;
    int recordLength = 0;  // the table's
    RecordTable table;     // the fields its writes are logged by
    std::string path;
    mutable ReadAhead readAhead;  // a copy of bytes on disk: reading fills it, writing keeps it true
    // The data folder's backup and change log, for a file the program opened as one of its data
    // files; none for other uses.
    Safekeeping* safekeeping = nullptr;
    // The file could only be opened for reading (read-only media, no permission to write): it is
    // read as usual, and every write is refused as on a write-protected disk.
    bool writeProtected = false;
};

bool IsOpen(const RecordFile& f);
// Opens `path`, a file of the records `table` describes, for reading and writing, creating it
// empty when missing. A file that exists in a folder that takes no writes (DataDirReadOnly) is
// opened for reading only, write-protected.
RecordFile OpenRecordFile(const std::string& path, const RecordTable& table);
// Opens `path` for reading only: nothing is created and no lock is taken, so a running copy of
// the program that holds the file keeps it, and the reader sees the records as they stand. A
// missing file is FILE NOT FOUND; what is not a regular file is PATH/FILE ACCESS ERROR. Writing
// to a file opened this way fails.
RecordFile OpenRecordFileReadOnly(const std::string& path, const RecordTable& table);
// The same for records of `recordLength` bytes with no named fields.
RecordFile OpenRecordFile(const std::string& path, int recordLength);
RecordFile OpenRecordFileReadOnly(const std::string& path, int recordLength);
void CloseRecordFile(RecordFile& f);  // never throws; closing a closed file does nothing

std::int64_t FileLengthBytes(const RecordFile& f);
// The number of whole records in the file (a trailing short piece is not counted).
std::int64_t WholeRecordCount(const RecordFile& f);

// Reads record n (n >= 1) into `out` (recordLength bytes). Bytes beyond the end of the file read
// as zeros. A record not in the read-ahead window is read together with the records after it.
void ReadRecord(const RecordFile& f, std::int64_t n, unsigned char* out);
// Writes record n (n >= 1) and waits until it is on the disk. The write lands whole or not at
// all: when any part of it fails (a full disk, say) the file keeps its old bytes and length, and
// the failure is thrown. With safekeeping, the run's backup is taken before its first write, the
// fields the write changed are appended to the change log marked intended before the record is
// written (a failure of the log is thrown, the record untouched), and settled once the record is
// on the disk (a failure then is thrown with the safekeeping's storedNotice set: the record is
// stored). A write-protected file is DISK WRITE PROTECTED before anything else happens: no
// backup, no log line.
void WriteRecord(const RecordFile& f, std::int64_t n, const unsigned char* data);

}  // namespace tallybook
