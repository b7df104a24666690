// The car log file on arbitrary bytes: it opens and counts without a crash, every record in use
// reads, and writing a record back as it was read leaves the file's bytes as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "carlog/car_log_file.h"
#include "platform/program_error.h"

using namespace tallybook;

namespace {

std::string DataDir() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() /
                         ("carlog_fuzz." + std::to_string(::getpid())))
                            .string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = DataDir() + "/CARLOG";
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;

    Program p;
    p.platform.drives.a = DataDir();
    OpenCarLogFile(p);
    const long count = p.carLog.carLogCount;
    if (count < 0 || count > static_cast<long>(size / kCarLogRecordLength)) std::abort();
    CarLogRecord record;
    for (long n = 1; n <= count; ++n) {
        ReadCarLogRecord(p, n, record);
        if (record.description.size() != kLogTextWidth) std::abort();
        try {
            WriteCarLogRecord(p, n, record.description, record.mileage);
        } catch (const ProgramError&) {
            std::abort();  // a mileage read must be writable again
        }
    }
    CloseAllFiles(p.platform);
    if (ReadAll(path) != original) std::abort();
    return 0;
}
