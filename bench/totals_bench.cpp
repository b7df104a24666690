// Times the contractor totals run over generated registers next to plain reads of the same file.
//
// The run is driven as a user would drive it, through the contractor sub-menu: A for the totals,
// A for the register on the default drive, and a key after the list. The contractor file holds
// 20 contractors; the register pays contractors 1 to 22 on every tenth record, so two numbers lie
// beyond the file. Every run's stored totals are checked against the sums the generator made.
// For comparison: one read() of 64 KiB at a time over the file (the cost of reading it), one
// pread of 80 bytes per record (as the register file reads), and ReadTransaction over every
// record (those reads plus decoding). An empty register shows the run's fixed cost: the drive
// question and 20 contractor records written and synced to the disk.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "contractors/contractor_file.h"
#include "contractors/contractor_menu.h"
#include "platform/mbf.h"

namespace bench {

namespace {

constexpr int kBenchContractors = 20;
constexpr int kContractorSpread = 22;

void WriteContractFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int n = 1; n <= kBenchContractors; ++n) {
        ContractorRecord c;
        c.contractorName = "Contractor " + std::to_string(n);
        c.streetAddress = std::to_string(n) + " Main Street";
        c.cityStateZip = "Akron, OH 44301";
        c.taxIdNumber = "987-65-4320";
        unsigned char bytes[kContractorRecordLength];
        EncodeContractorRecord(c, bytes);
        out.write(reinterpret_cast<const char*>(bytes), kContractorRecordLength);
    }
}

void RunTotals(const std::filesystem::path& dir) {
    Terminal terminal;
    Program p;
    LoadBusiness(p, terminal, dir);
    Type(terminal, "AA ");
    ContractorMenu(p);
    CloseAllFiles(p.platform);
    if (!terminal.script.empty()) {
        std::fprintf(stderr, "the totals run did not take every key\n");
        std::exit(1);
    }
}

void CheckStoredTotals(const std::filesystem::path& file, const SumsByContractor& sums) {
    std::ifstream in(file, std::ios::binary);
    for (int n = 1; n <= kBenchContractors; ++n) {
        unsigned char bytes[kContractorRecordLength];
        in.read(reinterpret_cast<char*>(bytes), kContractorRecordLength);
        const double stored = MbfToDouble(bytes + kYearTotalOffset);
        if (!in || stored != sums[static_cast<std::size_t>(n)]) {
            std::fprintf(stderr, "contractor %d: stored %.2f, register sum %.2f\n", n, stored,
                         sums[static_cast<std::size_t>(n)]);
            std::exit(1);
        }
    }
}

void TotalsOverRegister(long records, int runs) {
    BenchDir dir;
    const std::filesystem::path file = dir.path / "TRANSACT";
    const SumsByContractor sums = WriteRegisterFile(file, records, kContractorSpread);
    WriteContractFile(dir.path / "CONTRACT");
    std::printf("\nregister: %ld records, %ld bytes; best of %d runs\n", records,
                records * kTransactionRecordLength, runs);

    unsigned long checksum = 0;
    const double readSeconds = Best(runs, [&] {
        int fd = ::open(file.c_str(), O_RDONLY);
        static unsigned char buffer[1 << 16];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < got; i += kTransactionRecordLength) checksum += buffer[i];
        }
        ::close(fd);
    });
    const double preadSeconds = Best(runs, [&] {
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
    const double decodeSeconds = Best(runs, [&] {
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
    const double totalsSeconds = Best(runs, [&] {
        RunTotals(dir.path);
        CheckStoredTotals(dir.path / "CONTRACT", sums);
    });

    Report("read() of 64 KiB blocks", readSeconds, records);
    Report("pread of one record at a time", preadSeconds, records);
    Report("ReadTransaction loop", decodeSeconds, records);
    Report("totals run (20 contractors stored)", totalsSeconds, records);
    std::printf("totals run / read(): %.1fx   / pread loop: %.2fx   peak resident %ld KiB (checksum %lu)\n",
                totalsSeconds / readSeconds, totalsSeconds / preadSeconds, PeakResidentKiB(), checksum);
}

}  // namespace

// Registers of each size in `sizes`, smallest first, so the peak resident size printed after each
// shows whether memory grows with the register.
void TotalsBench(const std::vector<long>& sizes, int runs) {
    {
        BenchDir dir;
        WriteRegisterFile(dir.path / "TRANSACT", 0);
        WriteContractFile(dir.path / "CONTRACT");
        const double seconds = Best(runs, [&] { RunTotals(dir.path); });
        std::printf("totals run over an empty register (fixed cost): %.3f ms; peak resident %ld KiB\n",
                    seconds * 1e3, PeakResidentKiB());
    }
    for (long records : sizes) TotalsOverRegister(records, runs);
}

}  // namespace bench
