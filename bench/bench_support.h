#pragma once
// Pieces shared by the benchmark: a scratch folder, the generated data files of a business, the
// program driven by scripted keys, and a step timed in a child process of its own.

#include <string>
#include <vector>

#include "support/scripted_terminal.h"
#include "shell/program.h"

namespace bench {

using namespace tallybook;

// A fresh folder under `parent`, removed with its contents at the end.
struct BenchDir {
    std::string path;
    explicit BenchDir(const std::string& parent);
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
};

// What the generator wrote, for typing the keys of the reconciliation and checking the totals.
struct GeneratedBooks {
    long records = 0;
    long registerBytes = 0;
    long bank1ChecksAsked = 0;    // checks of bank 1 not yet cleared: each one is asked about
    long payrollChecks = 0;       // payroll checks not yet cleared: each one is asked about
    std::vector<double> contractorSums;  // register amounts by contractor number, 0..100
};

inline constexpr int kBenchContractors = 20;
// The register pays contractors 1 to 22, so two numbers lie beyond the contractor file.
inline constexpr int kContractorSpread = 22;
// The reconciliation's statement date: on or after every generated date.
inline constexpr int kStatementMonth = 12;
inline constexpr int kStatementDay = 28;

// Writes TRANSACT (`records` records), CONTRACT and Payck into `dir` with the program's own
// record codecs.
GeneratedBooks WriteBooks(const std::string& dir, long records);

// The business of the benchmark on `dir` (every drive), its keys typed by `terminal`, the printer
// spooling to PRINTER.TXT in `dir`.
void LoadBusiness(Program& p, Terminal& terminal, const std::string& dir);

// Keys typed one by one as the program waits for them; "\r" is Enter.
void Type(Terminal& terminal, const std::string& keys);

// Runs the main menu with `keys` until the user leaves it; exits the process with a message when
// the keys did not take it there exactly. Returns the KiB the key script itself took in memory
// (a reconciliation's script holds a key for every check), which the table leaves out of the
// program's peak. With `backupsKept` 0 or more, the run backs up and logs its changes as the
// program does (keeping that many backups); below 0 it does neither. `format` is the printouts'
// (--printer-format).
long RunMainMenu(const std::string& dir, const std::string& keys, const char* what, int backupsKept = -1,
                 PrinterFormat format = PrinterFormat::Text);

// WriteBooks in a child process, so that the parent, from which every timed run is forked, has
// the same few pages resident whatever the size of the books.
GeneratedBooks WriteBooksInChild(const std::string& dir, long records);

// One timed run of a step (which returns the KiB of scaffolding to leave out of the peak): its
// wall time and the peak resident memory of the process that ran it. Every run is a child process of its own, forked from a small parent, so the peak is the
// step's own (plus the few MiB of the parent it starts as).
// The processor time (user and system) of the child is given too: on a machine shared with
// other work it varies less than the wall time.
struct Timing {
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
};
template <class Step>
Timing TimeInChild(Step step);

}  // namespace bench

#include "bench_child.h"
