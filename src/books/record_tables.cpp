/*
 * Counts a record file's records in use by reading only its last whole record.
 */
#include "books/record_tables.h"

#include <vector>

namespace tallybook {

std::int64_t RecordsInUse(const RecordFile& file) {
    std::int64_t count = WholeRecordCount(file);
    if (count == 0) return 0;
    std::vector<unsigned char> last(static_cast<std::size_t>(file.recordLength));
    ReadRecord(file, count, last.data());
    // Example: five records, the fifth starting with 0, give 4.
    return last[0] == 0 ? count - 1 : count;
}

}  // namespace tallybook
