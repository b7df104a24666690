#pragma once
// Random-access files of fixed-length records numbered from 1. A file that does not exist is
// created empty. Every write is on the disk before the call returns, so an answered screen is
// never lost to a crash. A file that another running copy of the program holds open is refused.

#include <cstdint>
#include <string>

#include "platform/unique_fd.h"

namespace tallybook {

struct RecordFile {
    UniqueFd fd;
    int recordLength = 0;
    std::string path;
};

bool IsOpen(const RecordFile& f);
// Opens `path` for reading and writing, creating it empty when missing.
RecordFile OpenRecordFile(const std::string& path, int recordLength);
void CloseRecordFile(RecordFile& f);  // never throws; closing a closed file does nothing

std::int64_t FileLengthBytes(const RecordFile& f);
// The number of whole records in the file (a trailing short piece is not counted).
std::int64_t WholeRecordCount(const RecordFile& f);

// Reads record n (n >= 1) into `out` (recordLength bytes). Bytes beyond the end of the file read
// as zeros.
void ReadRecord(const RecordFile& f, std::int64_t n, unsigned char* out);
// Writes record n (n >= 1) and waits until it is on the disk.
void WriteRecord(const RecordFile& f, std::int64_t n, const unsigned char* data);

}  // namespace tallybook
