// Times the register scan over a generated TRANSACT against plain reads of the same file.
//
// The scan runs as a user would drive it, its keys typed by the scripted terminal of the tests:
// start at record 1, no balances, all records, listed on screen and paper (the spool file in a
// temporary folder), stopped with 0 at the end. For comparison it also
// times the scan on screen only, a loop of pread calls over the file, and a loop of
// ReadTransaction calls (pread plus decoding).

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "register/scan_transactions.h"

namespace bench {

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

// The scan benchmark over a register of `records` records, best of `runs`.
void ScanBench(long records, int runs) {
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
}

}  // namespace bench
