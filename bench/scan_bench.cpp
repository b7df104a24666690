// Times the register scan over a 100,000-record TRANSACT against plain reads of the same file.
//
// The scan runs as a user would drive it, its keys typed by the scripted terminal of the tests:
// start at record 1, no balances, all records, listed on screen and paper (the spool file in a
// temporary folder), stopped with 0 at the end. For comparison it also
// times the scan on screen only, a loop of pread calls over the file, and a loop of
// ReadTransaction calls (pread plus decoding).
//
// Usage: tallybook_bench [records] [runs]   (defaults 100000 and 5; the best run is reported)

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "register/scan_transactions.h"
#include "register/transaction_file.h"
#include "shell/program.h"
#include "shell/screen_helpers.h"
#include "support/scripted_terminal.h"

namespace {

using namespace tallybook;
using Clock = std::chrono::steady_clock;

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallybook-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// A register of checks, deposits and non-bank entries over four classes, two banks and three
// contractors, so that every kind of summary line is listed.
void WriteRegisterFile(const std::filesystem::path& file, long records) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(records) * kTransactionRecordLength);
    Money bank1 = 0;
    Money bank2 = 0;
    for (long n = 1; n <= records; ++n) {
        TransactionRecord t;
        t.month = static_cast<int>(n % 12) + 1;
        t.day = static_cast<int>(n % 28) + 1;
        t.description = "Entry " + std::to_string(n);
        t.payee = n % 3 == 0 ? "" : "Payee " + std::to_string(n % 97);
        t.amount = static_cast<Money>(n % 100000) / 100.0 + 1.0;
        t.classNumber = static_cast<int>(n % 5);
        t.bankNumber = static_cast<int>(n % 3);
        t.checkNumber = n % 2 == 0 ? static_cast<int>(n % 9999) + 1 : 0;
        t.cleared = n % 4 == 0 ? 'Y' : 'N';
        t.contractorNumber = n % 10 == 0 ? static_cast<int>(n % 3) + 1 : 0;
        if (t.bankNumber == 1) bank1 += t.checkNumber > 0 ? -t.amount : t.amount;
        if (t.bankNumber == 2) bank2 += t.checkNumber > 0 ? -t.amount : t.amount;
        t.bank1Balance = bank1;
        t.bank2Balance = bank2;
        TransactionBytes b = EncodeTransaction(t);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LoadBusiness(Program& p, Terminal& terminal, const std::filesystem::path& dir) {
    p.platform.keyboard.terminal = &terminal;
    p.platform.drives = Drives{dir.string(), dir.string(), dir.string()};
    p.platform.printer.sink = PrinterSink::SpoolFile;
    p.platform.printer.target = (dir / "PRINTER.TXT").string();
    FillMonthNames(p.tables);
    p.tables.classes.classCount = 4;
    p.tables.classes.entries[1] = {"Sales", 2};
    p.tables.classes.entries[2] = {"Supplies", 1};
    p.tables.classes.entries[3] = {"Rent", 1};
    p.tables.classes.entries[4] = {"Owner draw", 3};
    p.tables.banks.bankCount = 2;
    p.tables.banks.bankName[1] = "First National";
    p.tables.banks.bankName[2] = "Savings Bank";
    p.contractors.contractorCount = 3;
    p.contractors.names[1] = "Ace Plumbing";
    p.contractors.names[2] = "Bob Electric";
    p.contractors.names[3] = "Carla Painting";
}

void Type(Terminal& terminal, const std::string& keys) {
    for (char c : keys) terminal.script.push_back(ScriptKey{Key{static_cast<unsigned char>(c), 0}, false});
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best of `runs` timings of `step`.
double Best(int runs, const std::function<void()>& step) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        step();
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

// One scan of the whole register: drive A, start 1, no balances, all records, screen only (A) or
// paper as well (B), then 0 at the end. Returns the number of printed bytes.
std::size_t RunScan(const std::filesystem::path& dir, char output) {
    Terminal terminal;
    Program p;
    LoadBusiness(p, terminal, dir);
    Type(terminal, std::string("A1\rn0") + output + "0");
    OpenTransactionFile(p);
    ScanTransactions(p);
    CloseAllFiles(p.platform);
    const std::filesystem::path spool = dir / "PRINTER.TXT";
    std::error_code ignored;
    const std::size_t printed =
        std::filesystem::exists(spool) ? static_cast<std::size_t>(std::filesystem::file_size(spool)) : 0;
    std::filesystem::remove(spool, ignored);
    if (!terminal.script.empty()) {
        std::fprintf(stderr, "the scan did not take every key\n");
        std::exit(1);
    }
    return printed;
}

void Report(const char* what, double seconds, long records) {
    std::printf("%-42s %9.3f ms %12.0f records/s\n", what, seconds * 1e3, static_cast<double>(records) / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const long records = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    BenchDir dir;
    const std::filesystem::path file = dir.path / "TRANSACT";
    WriteRegisterFile(file, records);
    std::printf("register: %ld records, %ld bytes; best of %d runs\n", records,
                records * kTransactionRecordLength, runs);

    // Plain reads: one pread of 80 bytes per record, as the register file does.
    unsigned long checksum = 0;
    double preadSeconds = Best(runs, [&] {
        int fd = ::open(file.c_str(), O_RDONLY);
        unsigned char buffer[kTransactionRecordLength];
        for (long n = 1; n <= records; ++n) {
            if (::pread(fd, buffer, sizeof buffer, (n - 1) * kTransactionRecordLength) != kTransactionRecordLength) {
                std::perror("pread");
                std::exit(1);
            }
            checksum += buffer[0];
        }
        ::close(fd);
    });

    // ReadTransaction over every record: the reads plus decoding into the current transaction.
    double readSeconds = Best(runs, [&] {
        Terminal terminal;
        Program p;
        LoadBusiness(p, terminal, dir.path);
        Type(terminal, "A");
        OpenTransactionFile(p);
        for (p.reg.currentRecordNumber = 1; p.reg.currentRecordNumber <= p.reg.recordCount;
             ++p.reg.currentRecordNumber) {
            ReadTransaction(p);
            checksum += static_cast<unsigned long>(p.reg.current.month);
        }
        CloseAllFiles(p.platform);
    });

    std::size_t printed = 0;
    double screenSeconds = Best(runs, [&] { RunScan(dir.path, 'A'); });
    double paperSeconds = Best(runs, [&] { printed = RunScan(dir.path, 'B'); });

    Report("pread loop", preadSeconds, records);
    Report("ReadTransaction loop", readSeconds, records);
    Report("scan, screen only", screenSeconds, records);
    Report("scan, screen and paper (spool file)", paperSeconds, records);
    std::printf("paper listing: %zu bytes; scan with paper / pread loop: %.1fx\n", printed,
                paperSeconds / preadSeconds);
    std::printf("(checksum %lu)\n", checksum);
    return 0;
}
