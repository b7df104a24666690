#pragma once
// A walk over every record of a record file, read a large piece at a time straight into one
// buffer and handed out in place: a walk over a register of a million records costs the reads of
// the file and little more, with no copy of a record and no allocation per record.

#include <cerrno>
#include <cstdint>
#include <vector>

#include <unistd.h>

#include "platform/program_error.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/system_calls.h"

namespace tallybook {

// Calls `each(n, record)` for records `first` to `last` of `file` (a RecordBytesView of its
// recordLength bytes, valid during the call), in record order. Stops early when `each` returns
// false. A failed read is thrown as the record file's reads are (the disk's error); a file that
// ends early ends the walk.
template <class Each>
void ForEachRecord(const RecordFile& file, std::int64_t first, std::int64_t last, Each each) {
    constexpr std::size_t kPiece = 1 << 20;
    const auto length = static_cast<std::size_t>(file.recordLength);
    if (length == 0 || first > last) return;
    const std::size_t perPiece = kPiece / length;
    std::vector<unsigned char> buffer(perPiece * length);
    for (std::int64_t n = first; n <= last;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(last - n + 1, static_cast<std::int64_t>(perPiece)));
        const off_t offset = static_cast<off_t>((n - 1) * file.recordLength);
        std::size_t got = 0;
        while (got < wanted * length) {
            const ssize_t r = systemCalls.pread(file.fd.get(), buffer.data() + got, wanted * length - got,
                                      offset + static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) throw ProgramError{DiskErrorCode(errno)};
            if (r == 0) break;
            got += static_cast<std::size_t>(r);
        }
        const std::size_t records = got / length;
        for (std::size_t i = 0; i < records; ++i, ++n) {
            if (!each(n, RecordBytesView(buffer.data() + i * length, length))) return;
        }
        if (records < wanted) return;
    }
}

}  // namespace tallybook
