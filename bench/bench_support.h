#pragma once
// Pieces shared by the benchmarks: a scratch directory, a generated register, a small business,
// scripted keys and timing.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "shell/tables.h"
#include "register/transaction_file.h"
#include "shell/program.h"
#include "shell/screen_helpers.h"
#include "support/scripted_terminal.h"

namespace bench {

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

// The amounts of the generated register added up by contractor number, in record order.
using SumsByContractor = std::array<Money, kMaxContractors + 1>;

// A register of checks, deposits and non-bank entries over four classes, two banks and, on every
// tenth record, contractors 1 to `contractorSpread`, so that every kind of summary line is
// listed. Written a block at a time, so generating a large register takes little memory.
inline SumsByContractor WriteRegisterFile(const std::filesystem::path& file, long records,
                                          int contractorSpread = 3) {
    SumsByContractor sums{};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string block;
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
        t.contractorNumber = n % 10 == 0 ? static_cast<int>(n % contractorSpread) + 1 : 0;
        if (t.bankNumber == 1) bank1 += t.checkNumber > 0 ? -t.amount : t.amount;
        if (t.bankNumber == 2) bank2 += t.checkNumber > 0 ? -t.amount : t.amount;
        t.bank1Balance = bank1;
        t.bank2Balance = bank2;
        sums[static_cast<std::size_t>(t.contractorNumber)] += t.amount;
        TransactionBytes b = EncodeTransaction(t);
        block.append(reinterpret_cast<const char*>(b.data()), b.size());
        if (block.size() >= (1 << 20) || n == records) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    if (!out) {
        std::perror("writing the register");
        std::exit(1);
    }
    return sums;
}

// The business of the benchmarks on `dir` (every drive), its keys typed by `terminal`, the printer
// spooling to PRINTER.TXT in `dir`.
inline void LoadBusiness(Program& p, Terminal& terminal, const std::filesystem::path& dir) {
    p.platform.drives = Drives{dir.string(), dir.string(), dir.string()};
    p.platform.keyboard.terminal = &terminal;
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

// Keys typed one by one as the program waits for them.
inline void Type(Terminal& terminal, const std::string& keys) {
    for (char c : keys) terminal.script.push_back(ScriptKey{Key{static_cast<unsigned char>(c), 0}, false});
}

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best of `runs` timings of `step`.
inline double Best(int runs, const std::function<void()>& step) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        step();
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

inline void Report(const char* what, double seconds, long records) {
    std::printf("%-42s %9.3f ms %12.0f records/s\n", what, seconds * 1e3, static_cast<double>(records) / seconds);
}

// The largest resident set of the process so far, in KiB.
inline long PeakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace bench
