/*
 * Makes the benchmark's scratch folder, writes its generated books, and drives the program with
 * scripted keys. WriteBooks writes the register, contractor and payroll files through BlockWriter
 * and records in GeneratedBooks what later key scripts and checks need. WriteBooksInChild runs
 * WriteBooks in a forked child and gets those counts and sums back over a pipe. LoadBusiness
 * points every drive, the printer spool and a fixed clock at the folder. RunMainMenu then types
 * the keys and ends the process if the script does not leave the menu exactly.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/main_menu.h"
#include "books/data_folder.h"
#include "contractors/contractor_file.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"
#include "screens/screen_helpers.h"
#include "support/small_business.h"

namespace bench {

BenchDir::BenchDir(const std::string& parent) {
    std::string pattern = parent + "/tallybook-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX in pattern's own buffer, so pattern holds the created folder's
    // path afterwards; failure ends the process.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror(parent.c_str());
        std::exit(1);
    }
    path = pattern;
}

BenchDir::~BenchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

namespace {

// Appends to a file a block at a time, so that writing a large file takes little memory.
struct BlockWriter {
    std::ofstream out;
    std::string block;
    explicit BlockWriter(const std::string& file) : out(file, std::ios::binary | std::ios::trunc) {}
    void add(const unsigned char* bytes, std::size_t n) {
        block.append(reinterpret_cast<const char*>(bytes), n);
        // Writes once the block reaches 1 MiB (1 << 20 bytes), so memory stays near one block
        // whatever the file's size.
        if (block.size() >= (1u << 20)) flush();
    }
    void flush() {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
    }
    // Writes the last partial block; write errors are only checked here, after close, and end the
    // process.
    ~BlockWriter() {
        flush();
        out.close();
        if (!out) {
            std::perror("writing the benchmark's books");
            std::exit(1);
        }
    }
};

// A register of checks, deposits and non-bank entries over four classes, both banks and, on every
// tenth record, contractors 1 to 22, so that every kind of summary line is listed. A quarter of
// the records are cleared; the rest of the checks are open. Dates run through the year again and
// again, days 1 to 28.
void WriteRegister(const std::string& file, long records, GeneratedBooks& books) {
    BlockWriter out(file);
    // 101 slots indexed by contractor number; records without a contractor add their amount to
    // slot 0.
    books.contractorSums.assign(101, 0.0);
    Money bank1 = 0;
    Money bank2 = 0;
    for (long n = 1; n <= records; ++n) {
        TransactionRecord t;
        // For n = 14: month 3, day 15, class 4, bank 2, check number 15 (n even), not cleared (14
        // % 4 is 2), no contractor.
        t.month = static_cast<int>(n % 12) + 1;
        t.day = static_cast<int>(n % 28) + 1;
        t.description = "Entry " + std::to_string(n);
        t.payee = n % 3 == 0 ? "" : "Payee " + std::to_string(n % 97);
        t.amount = static_cast<Money>(n % 100000) / 100.0 + 1.0;
        t.classNumber = static_cast<int>(n % 5);
        t.bankNumber = static_cast<int>(n % 3);
        t.checkNumber = n % 2 == 0 ? static_cast<int>(n % 9999) + 1 : 0;
        t.cleared = n % 4 == 0 ? 'Y' : 'N';
        t.contractorNumber = n % 10 == 0 ? static_cast<int>(n % kContractorSpread) + 1 : 0;
        // Checks take their amount off their bank's running balance, other entries add it; bank 0
        // changes neither balance.
        if (t.bankNumber == 1) bank1 += t.checkNumber > 0 ? -t.amount : t.amount;
        if (t.bankNumber == 2) bank2 += t.checkNumber > 0 ? -t.amount : t.amount;
        t.bank1Balance = bank1;
        t.bank2Balance = bank2;
        books.contractorSums[static_cast<std::size_t>(t.contractorNumber)] += t.amount;
        // Only uncleared bank-1 checks are counted, one for each question the reconciliation
        // script must answer.
        if (t.bankNumber == 1 && t.checkNumber != 0 && t.cleared != 'Y') ++books.bank1ChecksAsked;
        const TransactionBytes b = EncodeTransaction(t);
        out.add(b.data(), b.size());
    }
}

void WriteContractors(const std::string& file) {
    BlockWriter out(file);
    for (int n = 1; n <= kBenchContractors; ++n) {
        ContractorRecord c;
        c.contractorName = "Contractor " + std::to_string(n);
        c.streetAddress = std::to_string(n) + " Main Street";
        c.cityStateZip = "Akron, OH 44301";
        c.taxIdNumber = "987-65-4320";
        unsigned char bytes[kContractorRecordLength];
        EncodeContractorRecord(c, bytes);
        out.add(bytes, kContractorRecordLength);
    }
}

// One payroll check for every 20 register records, none cleared yet, dated through the year.
void WritePayroll(const std::string& file, long records, GeneratedBooks& books) {
    BlockWriter out(file);
    // Integer division: fewer than 20 records give no payroll checks, and the loop below is
    // skipped.
    books.payrollChecks = records / 20;
    for (long n = 1; n <= books.payrollChecks; ++n) {
        PayrollCheckBytes b{};
        // Spreads the checks evenly over the months: with 5 checks, n = 5 gives 4 * 12 / 5 = 9, so
        // month 10.
        PutByte(b, payck::kMonth, static_cast<int>((n - 1) * 12 / books.payrollChecks) + 1);
        PutByte(b, payck::kDay, static_cast<int>(n % 28) + 1);
        PutDouble(b, payck::kAmount, static_cast<double>(n % 50000) / 100.0 + 400.0);
        PutInt16(b, payck::kCheckNumber, static_cast<int>(n % 30000) + 1);
        out.add(b.data(), b.size());
    }
}

}  // namespace

GeneratedBooks WriteBooks(const std::string& dir, long records) {
    GeneratedBooks books;
    books.records = records;
    // Register records have a fixed length, so the file's size is a plain product.
    books.registerBytes = records * kTransactionRecordLength;
    WriteRegister(dir + "/TRANSACT", records, books);
    WriteContractors(dir + "/CONTRACT");
    WritePayroll(dir + "/Payck", records, books);
    return books;
}

void LoadBusiness(Program& p, Terminal& terminal, const std::string& dir) {
    // The same folder serves as every drive.
    p.platform.drives = Drives{dir, dir, dir};
    p.platform.keyboard.terminal = &terminal;
    p.platform.printer.sink = PrinterSink::SpoolFile;
    p.platform.printer.target = dir + "/PRINTER.TXT";
    p.platform.clock.fixed = true;
    // A fixed date keeps every run's output alike.
    p.platform.clock.fixedDate = CalendarDate{12, 31, 1987};
    test::FillSmallBusinessTables(p.tables);
    p.contractors.contractorCount = kBenchContractors;
    // Names are loaded directly as WriteContractors writes them, numbers 1 to kBenchContractors.
    for (int n = 1; n <= kBenchContractors; ++n) p.contractors.names[n] = "Contractor " + std::to_string(n);
}

void Type(Terminal& terminal, const std::string& keys) {
    // Each character becomes a plain key with second code 0, not typed ahead.
    for (char c : keys) terminal.script.push_back(ScriptKey{Key{static_cast<unsigned char>(c), 0}, false});
}

namespace {

// The resident size of this process now, in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value follows the six-character label; atol skips the spaces and stops at " kB".
        // Without the line the result is 0.
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace

long RunMainMenu(const std::string& dir, const std::string& keys, const char* what, int backupsKept) {
    Terminal terminal;
    Program p;
    LoadBusiness(p, terminal, dir);
    if (backupsKept >= 0) StartSafekeeping(p.platform.safekeeping, p.platform.drives, DataFilesToBackUp(p.platform.drives), backupsKept);
    // The growth between these two readings is the memory the queued key script takes.
    const long beforeKeys = ResidentKiB();
    Type(terminal, keys);
    const long scriptKiB = ResidentKiB() - beforeKeys;
    // MainMenu returns when the user leaves it; ScriptEnded means the keys ran out first.
    try {
        MainMenu(p);
    } catch (const ScriptEnded&) {
        std::fprintf(stderr, "%s: the keys ran out before the program was left\n", what);
        std::exit(1);
    } catch (const ProgramError& e) {
        std::fprintf(stderr, "%s: program error %d\n", what, e.code);
        std::exit(1);
    }
    // Keys left over mean the script and the screens did not match.
    if (!terminal.script.empty()) {
        std::fprintf(stderr, "%s: %zu keys left over\n", what, terminal.script.size());
        std::exit(1);
    }
    return scriptKiB;
}

GeneratedBooks WriteBooksInChild(const std::string& dir, long records) {
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // Flushes stdio buffers before the fork, so that output buffered before it is not written
    // again by the child.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        // The child sends four counts and then 101 doubles, the order the parent reads them; _exit
        // skips flushing stdio and running destructors.
        const GeneratedBooks books = WriteBooks(dir, records);
        const long counts[4] = {books.records, books.registerBytes, books.bank1ChecksAsked, books.payrollChecks};
        const bool sent = ::write(ends[1], counts, sizeof counts) == sizeof counts &&
                          ::write(ends[1], books.contractorSums.data(), 101 * sizeof(double)) ==
                              static_cast<ssize_t>(101 * sizeof(double));
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    GeneratedBooks books;
    long counts[4] = {0, 0, 0, 0};
    books.contractorSums.assign(101, 0.0);
    std::size_t wanted = sizeof counts;
    // A pipe read can return fewer bytes than asked, so it loops; end of file or an error before n
    // bytes gives false.
    auto readAll = [&](void* into, std::size_t n) {
        auto* at = static_cast<char*>(into);
        while (n > 0) {
            const ssize_t got = ::read(ends[0], at, n);
            if (got <= 0) return false;
            at += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    };
    // A failed fork (pid below 0) leaves ok false without reading.
    const bool ok = pid > 0 && readAll(counts, wanted) && readAll(books.contractorSums.data(), 101 * sizeof(double));
    ::close(ends[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    // Any short read or unsuccessful child exit ends the process.
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "writing the books failed\n");
        std::exit(1);
    }
    books.records = counts[0];
    books.registerBytes = counts[1];
    books.bank1ChecksAsked = counts[2];
    books.payrollChecks = counts[3];
    return books;
}

}  // namespace bench
