#include "carlog/car_log_file.h"

#include <array>

namespace tallybook {

namespace {

using CarLogBytes = std::array<unsigned char, kCarLogRecordLength>;

}  // namespace

void OpenCarLogFile(Program& p) {
    RecordFile& file = p.platform.files.carlog;
    OpenDataFile(p.platform, file, kCarLogTable.fileName, kCarLogTable);
    p.carLog.carLogCount = static_cast<long>(RecordsInUse(file));
}

void ReadCarLogRecord(Program& p, long n, CarLogRecord& record) { ReadCarLogRecord(p.platform.files.carlog, n, record); }

void ReadCarLogRecord(const RecordFile& file, long n, CarLogRecord& record) {
    CarLogBytes bytes;
    ReadRecord(file, n, bytes.data());
    record.description.assign(reinterpret_cast<const char*>(bytes.data()) + carlog::kDescription.offset,
                              static_cast<std::size_t>(carlog::kDescription.width));
    record.mileage = GetSingle(bytes, carlog::kMileage);
}

void WriteCarLogRecord(Program& p, long n, std::string_view description, double mileage) {
    const RecordFile& file = p.platform.files.carlog;
    // The record is put over the bytes it holds now (zeros past the end of the file), so an
    // unchanged mileage goes back in its stored form.
    CarLogBytes bytes;
    ReadRecord(file, n, bytes.data());
    PutText(bytes, carlog::kDescription, description);
    PutSingle(bytes, carlog::kMileage, mileage);
    WriteRecord(file, n, bytes.data());
    if (n > p.carLog.carLogCount) p.carLog.carLogCount = n;
}

}  // namespace tallybook
