// The benchmark of every walk over the register.
//
// Usage: tallybook_bench [--runs N] [--dir FOLDER] [--only STEP] [RECORDS...]
//   RECORDS  register sizes to measure (default 10000 100000 1000000)
//   --runs   timed runs of each step; the best is reported (default 5)
//   --dir    where the generated books are written (default $TMPDIR, else /tmp)
//   --only   times the floor and this one step (scan, scan+paper, scan+pdf, totals, reconcile,
//            journal, csv, beancount, import, import-csv or import-ofx-read), for a profiler; with
//            the step its ratio is taken against (scan+paper with read+write, scan+pdf with
//            scan+paper)
// tallybook_bench --write-books FOLDER RECORDS writes the generated TRANSACT, CONTRACT and Payck
// into FOLDER and ends (bench/terminal_scan.sh times a scan in a real terminal with them).
//
// For each size it writes a register (both banks, deposits, checks, non-bank entries,
// contractors), a contractor file and a payroll file with the program's own record codecs, then
// times, each in a child process of its own:
//   floor       reading TRANSACT from start to end in 1 MiB read() calls
//   scan        the register scan to the screen only
//   scan+paper  the scan on screen and paper (the printer spooling to PRINTER.TXT)
//   scan+pdf    the same with --printer-format pdf: the listing as one PDF in DATA/printouts
//   totals      the contractor totals run (20 contractors' totals stored)
//   reconcile   the bank statement reconciliation of bank 1: every open check and every payroll
//               check answered no, so every one is listed on paper
//   scan+log, totals+log, reconcile+log
//               the same walks with the backup and the change log on, as the program runs
//   entries     100 new register entries typed and stored in one run, without the change log
//   entries+log the same with the change log on (each entry one more synced append)
//   sync        100 record-sized writes each synced: what one sync costs on this disk
//   backup      the first-write backup of the data folder (the register copied whole)
//   read+write  what a printout cannot go below: the floor's read of TRANSACT and a write of as
//               many bytes as the scan put on paper (PRINTER.TXT), in 1 MiB write() calls
//   journal, csv, beancount
//               tallybook export of the register in that format to a file in the folder (the
//               output is removed after each run)
//   rw journal, rw csv, rw beancount
//               the floor of each export: the register read as the floor reads it and as many
//               bytes as the export wrote written as it writes them (beside the file, synced,
//               renamed); the ratios table gives each export against its floor
//   import      tallybook import of a 10,000-line OFX statement of bank 1 (its checks and
//               deposits not yet cleared, by number or by amount, and fees the register lacks):
//               read through libofx, matched, every proposal stored, and the reconciliation's
//               figures of its result worked out (the register put back after each run)
//   import-csv  the same statement as a CSV, read through its column map
//   import-ofx-read
//               the OFX statement read alone (libofx's parse and the program's own pass over the
//               file), the share of the import row that does not depend on the register
// A second table gives the ratios the printouts are held to: the scan on paper against the
// read+write of its output, the scan to PDF against the scan on paper.
// Every step but the floor runs the program's main menu driven by the keys a user would type,
// with the scripted terminal of the tests standing in for the terminal. The table gives the best
// wall time and its ratio to the floor of the same size, the best processor time (user and
// system, whole process) and its ratio to the floor's, and the peak resident memory of the run
// (less what the key script itself takes: a reconciliation's script holds a key for every check).
// Built by the preset "bench" (cmake --preset bench && cmake --build --preset bench).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "books/data_folder.h"
#include "platform/data_backup.h"
#include "contractors/contractor_file.h"
#include "export/export_command.h"
#include "import/import_command.h"
#include "import/import_figures.h"
#include "import/import_store.h"
#include "import/ofx_statement.h"
#include "platform/file_toolkit.h"
#include "platform/mbf.h"
#include "register/transaction_file.h"

namespace bench {
namespace {

// The keys of each walk, from the main menu back out of the program ("0" and "Y" to leave it).
constexpr const char* kLeave = "0Y";

std::string ScanKeys(char output) {
    // Transactions, drive A, Scan, start at 1, no balances, all records, screen (A) or paper (B),
    // 0 at the end, 0 back to the main menu.
    return std::string("AAC1\rN0") + output + "00" + kLeave;
}

std::string TotalsKeys() {
    // Contractor summary, totals, drive A, screen only, a key after the list.
    return std::string("DAAA ") + kLeave;
}

std::string ReconcileKeys(const GeneratedBooks& books) {
    // Compare bank statement, drive A, the statement's month and day, its balance, bank 1, the
    // printer ready; no to every open check; payroll checks are written on the account, and no to
    // every one of them; a key after the summary.
    std::string keys = "BA" + std::to_string(kStatementMonth) + "\r" + std::to_string(kStatementDay) +
                       "\r0\r1\r ";
    keys.append(static_cast<std::size_t>(books.bank1ChecksAsked), 'N');
    keys += 'Y';
    keys.append(static_cast<std::size_t>(books.payrollChecks), 'N');
    return keys + " " + kLeave;
}

void ReadWholeFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(file.c_str());
        std::exit(1);
    }
    std::vector<char> buffer(1 << 20);
    unsigned long checksum = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t i = 0; i < got; i += kTransactionRecordLength) checksum += static_cast<unsigned char>(buffer[i]);
    }
    ::close(fd);
    if (checksum == 1) std::puts("");  // keeps the loop from being thrown away
}

// The floor of a step that writes `bytes`: TRANSACT read as by ReadWholeFile, and `bytes` written
// to `output` in 1 MiB write() calls (not synced: the program's printouts are not either).
void ReadAndWrite(const std::string& file, const std::string& output, std::uintmax_t bytes) {
    ReadWholeFile(file);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(output.c_str());
        std::exit(1);
    }
    const std::string block(1 << 20, 'x');
    for (std::uintmax_t left = bytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
            std::perror(output.c_str());
            std::exit(1);
        }
        left -= n;
    }
    ::close(fd);
}

// The floor of an export of `bytes`: TRANSACT read as by ReadWholeFile, and `bytes` written to
// `output` as the export writes a file: beside it, synced and renamed into place when whole.
void ReadAndWriteInPlace(const std::string& file, const std::string& output, std::uintmax_t bytes) {
    ReadWholeFile(file);
    ReplacingFile out(output);
    const std::string block(1 << 20, 'x');
    for (std::uintmax_t left = bytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
        out.Write(std::string_view(block.data(), n));
        left -= n;
    }
    out.Commit();
}

constexpr int kEntries = 100;

std::string EntryKeys() {
    // Transactions, drive A, New entry; each entry a description, no payee, an amount, no class,
    // bank or contractor, 0 to store it; Enter on an empty description, 0 to the main menu.
    std::string keys = "AAA";
    for (int i = 0; i < kEntries; ++i) keys += "Fuel\r\r5\r\r\r\r0\r";
    return keys + "\r0" + kLeave;
}

// kEntries appends of a record, each synced, as a store without the log costs at least.
void SyncedWrites(const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(file.c_str());
        std::exit(1);
    }
    char record[kTransactionRecordLength] = {};
    for (int i = 0; i < kEntries; ++i) {
        if (::write(fd, record, sizeof record) != static_cast<ssize_t>(sizeof record) || ::fdatasync(fd) != 0) {
            std::perror(file.c_str());
            std::exit(1);
        }
    }
    ::close(fd);
}

void CheckStoredTotals(const std::string& file, const GeneratedBooks& books) {
    std::ifstream in(file, std::ios::binary);
    for (int n = 1; n <= kBenchContractors; ++n) {
        unsigned char bytes[kContractorRecordLength];
        in.read(reinterpret_cast<char*>(bytes), kContractorRecordLength);
        const double stored = MbfToDouble(bytes + kYearTotalOffset);
        if (!in || stored != books.contractorSums[static_cast<std::size_t>(n)]) {
            std::fprintf(stderr, "contractor %d: stored %.2f, register sum %.2f\n", n, stored,
                         books.contractorSums[static_cast<std::size_t>(n)]);
            std::exit(1);
        }
    }
}

// The business's CLASS and BANK as text files, which the export reads (the program's runs get
// their tables from LoadBusiness).
void WriteBusinessTextFiles(const std::string& dir) {
    std::ofstream(dir + "/CLASS", std::ios::binary)
        << "4\r\n\"Sales\",2,0\r\n\"Supplies\",1,0\r\n\"Rent\",1,0\r\n\"Owner draw\",3,0\r\n";
    std::ofstream(dir + "/BANK", std::ios::binary) << "2\r\n\"First National\",0,0\r\n\"Savings Bank\",0,0\r\n";
}

// `tallybook export FORMAT` of the register into a file of the folder.
long RunExport(const std::string& dir, const char* format) {
    std::ostringstream out;
    std::ostringstream err;
    Clock clock;
    const int status = RunExportCommand({format, "--data", dir, "--year", "1987", "-o", dir + "/export.out"},
                                        clock, out, err);
    if (status != 0) {
        std::fprintf(stderr, "export %s: %s", format, err.str().c_str());
        std::exit(1);
    }
    return 0;
}

constexpr long kStatementLines = 10000;

// An OFX statement of bank 1: up to 9/10 of kStatementLines taken evenly from the register's
// open checks and deposits (a check by its number, a deposit by its amount), the rest fees the
// register lacks. Returns the lines written.
long WriteStatement(const std::string& dir, const std::string& file, const std::string& csvFile) {
    RecordFile reg = OpenRecordFileReadOnly(dir + "/TRANSACT", kTransactionTable);
    const long count = RecordsInUse(reg);
    std::vector<long> open;
    TransactionBytes bytes{};
    for (long n = 1; n <= count; ++n) {
        ReadRecord(reg, n, bytes.data());
        const TransactionRecord t = DecodeTransaction(bytes);
        if (t.bankNumber == 1 && t.cleared != 'Y' && t.checkNumber >= 0) open.push_back(n);
    }
    const long matched = std::min<long>(static_cast<long>(open.size()), kStatementLines * 9 / 10);
    std::string text =
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
        "<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2"
        "<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>19870101<DTEND>19871231\n";
    std::string csv = "Date,Amount,Check,Payee,Id\n";
    char line[256];
    long written = 0;
    for (long i = 0; i < kStatementLines; ++i) {
        int month = 12, day = 28, check = 0;
        double amount = -2.50;
        if (i < matched) {
            ReadRecord(reg, open[static_cast<std::size_t>(i * static_cast<long>(open.size()) / matched)], bytes.data());
            const TransactionRecord t = DecodeTransaction(bytes);
            month = t.month;
            day = t.day;
            check = t.checkNumber;
            amount = check == 0 ? t.amount : -t.amount;
        }
        std::snprintf(line, sizeof line,
                      "<STMTTRN><TRNTYPE>%s<DTPOSTED>1987%02d%02d120000[-5:EST]<TRNAMT>%.2f<FITID>B%ld%s%s"
                      "<NAME>%s</STMTTRN>\n",
                      check > 0 ? "CHECK" : amount > 0 ? "CREDIT" : "FEE", month, day, amount, i,
                      check > 0 ? "<CHECKNUM>" : "", check > 0 ? std::to_string(check).c_str() : "",
                      i < matched ? "PAYEE" : "SERVICE CHARGE");
        text += line;
        std::snprintf(line, sizeof line, "1987-%02d-%02d,%.2f,%d,%s,B%ld\n", month, day, amount, check,
                      i < matched ? "PAYEE" : "SERVICE CHARGE", i);
        csv += line;
        ++written;
    }
    text += "</BANKTRANLIST><LEDGERBAL><BALAMT>0.00<DTASOF>19871228</LEDGERBAL></STMTRS></STMTTRNRS>"
            "</BANKMSGSRSV1></OFX>\n";
    std::ofstream(file, std::ios::binary) << text;
    std::ofstream(csvFile, std::ios::binary) << csv;
    return written;
}

// The import without its screen: the file read and matched, every proposal stored, and the
// reconciliation's figures its result screen shows.
long RunImport(const std::string& dir, const std::string& file, bool csv) {
    std::ostringstream out, err;
    ImportSession session;
    DataDirLock lock;
    std::vector<std::string> args = {"--data", dir, "--bank", "1", "--no-payroll", file};
    if (csv) {
        args.insert(args.end(), {"--csv-date", "1", "--csv-amount", "2", "--csv-check", "3", "--csv-payee", "4",
                                 "--csv-id", "5", "--csv-date-format", "YYYY-MM-DD"});
    }
    bool refused = false;
    try {
        refused = PrepareImport(args, out, err, session, lock).has_value();
    } catch (const FileError& e) {
        err << Describe(e) << "\n";
        refused = true;
    }
    if (refused) {
        std::fprintf(stderr, "import: %s", err.str().c_str());
        std::exit(1);
    }
    Safekeeping none;
    std::string failure;
    try {
        failure = StoreImport(StoreOfPlan(session), none);
    } catch (const FileError& e) {
        failure = Describe(e);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "import: %s\n", failure.c_str());
        std::exit(1);
    }
    const ReconciliationRun run = FiguresAfterImport(
        FiguresRequest{dir, 1, kStatementMonth, kStatementDay, 0, false});
    if (run.stopRecord < 1) std::exit(1);
    return 0;
}

struct Row {
    long records;
    const char* step;
    Timing best;
    double ratio;
    double cpuRatio;
};

// One step's time against another's (its goal is stated as such a ratio).
struct Ratio {
    long records;
    std::string what;
    Timing step;
    Timing against;
};

template <class Step, class After>
Timing Best(int runs, Step step, After after) {
    Timing best;
    best.seconds = 1e300;
    for (int i = 0; i < runs; ++i) {
        const Timing t = TimeInChild(step);
        after();
        if (t.seconds < best.seconds) best.seconds = t.seconds;
        if (i == 0 || t.cpuSeconds < best.cpuSeconds) best.cpuSeconds = t.cpuSeconds;
        if (t.peakKiB > best.peakKiB) best.peakKiB = t.peakKiB;
    }
    return best;
}

void MeasureSize(const std::string& parent, long records, int runs, const std::string& only,
                 std::vector<Row>& rows, std::vector<Ratio>& ratios) {
    BenchDir dir(parent);
    const GeneratedBooks books = WriteBooksInChild(dir.path, records);
    const std::string spool = dir.path + "/PRINTER.TXT";
    auto removeSpool = [&] { std::filesystem::remove(spool); };
    std::uintmax_t printed = 0;
    auto keepSpoolSize = [&] {
        std::error_code e;
        printed = std::filesystem::file_size(spool, e);
        removeSpool();
    };
    auto nothing = [] {};
    // A step that --only leaves out is not run.
    auto runsOf = [&](const char* name) { return only.empty() || only == name ? runs : 0; };

    const Timing floor = Best(runs, [&] { ReadWholeFile(dir.path + "/TRANSACT"); return 0L; }, nothing);
    const std::string scanScreen = ScanKeys('A');
    const std::string scanPaper = ScanKeys('B');
    const std::string totals = TotalsKeys();
    const std::string reconcile = ReconcileKeys(books);
    const Timing screenRun = Best(runsOf("scan"), [&] { return RunMainMenu(dir.path, scanScreen, "scan"); }, removeSpool);
    // The scan to PDF is held to the scan on paper: --only scan+pdf times both.
    const Timing paperRun =
        Best(only == "scan+pdf" ? runs : runsOf("scan+paper"), [&] { return RunMainMenu(dir.path, scanPaper, "scan+paper"); }, keepSpoolSize);
    const std::uintmax_t scanPrinted = printed;
    // The floor of the scan on paper needs its output's size: run with it (and alone with --only).
    const std::string written = dir.path + "/WRITTEN";
    const Timing paperFloor = Best(paperRun.seconds < 1e299 ? runs : 0,
                                   [&] { ReadAndWrite(dir.path + "/TRANSACT", written, scanPrinted); return 0L; },
                                   [&] { std::filesystem::remove(written); });
    std::uintmax_t pdfBytes = 0;
    const std::string printouts = dir.path + "/printouts";
    const Timing pdfRun = Best(runsOf("scan+pdf"),
                               [&] { return RunMainMenu(dir.path, scanPaper, "scan+pdf", -1, PrinterFormat::Pdf); }, [&] {
                                   std::error_code e;
                                   pdfBytes = 0;
                                   for (const auto& f : std::filesystem::directory_iterator(printouts, e)) {
                                       pdfBytes += std::filesystem::file_size(f.path(), e);
                                   }
                                   std::filesystem::remove_all(printouts, e);
                               });
    const Timing totalsRun = Best(runsOf("totals"), [&] { return RunMainMenu(dir.path, totals, "totals"); },
                                  [&] { CheckStoredTotals(dir.path + "/CONTRACT", books); removeSpool(); });
    const Timing reconcileRun =
        Best(runsOf("reconcile"), [&] { return RunMainMenu(dir.path, reconcile, "reconcile"); }, keepSpoolSize);

    // The backup the first write of a run takes, on a folder with no backup yet: every data file
    // copied and synced.
    const std::string backups = dir.path + "/" + std::string(kBackupsFolderName);
    auto noBackups = [&] { std::filesystem::remove_all(backups); };
    const Timing backupRun = Best(runsOf("backup"), [&] {
        const std::string failure = BackUpDataFiles(dir.path, DataFilesToBackUp(Drives{dir.path, "", ""}), 20, std::time(nullptr));
        if (!failure.empty()) {
            std::fprintf(stderr, "backup: %s\n", failure.c_str());
            std::exit(1);
        }
        return 0L;
    }, noBackups);
    // The walks as the program runs them, backups and log on; one backup is there already, so the
    // walks that store nothing take none, as every run after a first one.
    // (In a child, as every step: the parent, from which each run is forked, stays small.)
    TimeInChild([&] {
        BackUpDataFiles(dir.path, DataFilesToBackUp(Drives{dir.path, "", ""}), 20, std::time(nullptr));
        return 0L;
    });
    const Timing screenLogRun =
        Best(runsOf("scan+log"), [&] { return RunMainMenu(dir.path, scanScreen, "scan+log", 20); }, removeSpool);
    const Timing totalsLogRun = Best(runsOf("totals+log"), [&] { return RunMainMenu(dir.path, totals, "totals+log", 20); },
                                     [&] { CheckStoredTotals(dir.path + "/CONTRACT", books); removeSpool(); });
    const Timing reconcileLogRun = Best(runsOf("reconcile+log"),
                                        [&] { return RunMainMenu(dir.path, reconcile, "reconcile+log", 20); }, removeSpool);
    noBackups();
    // Entries last: they lengthen the register. Without backups, so that only the log differs.
    const std::string entries = EntryKeys();
    const Timing entriesRun = Best(runsOf("entries"), [&] { return RunMainMenu(dir.path, entries, "entries"); }, nothing);
    const Timing entriesLogRun =
        Best(runsOf("entries+log"), [&] { return RunMainMenu(dir.path, entries, "entries+log", 0); }, nothing);
    const std::string syncFile = dir.path + "/SYNCED";
    const Timing syncRun = Best(runsOf("sync"), [&] { SyncedWrites(syncFile); return 0L; },
                                [&] { std::filesystem::remove(syncFile); });
    WriteBusinessTextFiles(dir.path);
    const std::string exported = dir.path + "/export.out";
    std::uintmax_t exportBytes[3] = {0, 0, 0};
    const char* const formats[3] = {"journal", "csv", "beancount"};
    Timing exportRuns[3];
    Timing exportFloors[3];
    for (int f = 0; f < 3; ++f) {
        exportRuns[f] = Best(runsOf(formats[f]), [&] { return RunExport(dir.path, formats[f]); }, [&] {
            std::error_code e;
            exportBytes[f] = std::filesystem::file_size(exported, e);
            std::filesystem::remove(exported);
        });
        // Its floor: the register read and as many bytes written, as the export writes them.
        exportFloors[f] = Best(exportRuns[f].seconds < 1e299 ? runs : 0, [&] {
            ReadAndWriteInPlace(dir.path + "/TRANSACT", exported, exportBytes[f]);
            return 0L;
        }, [&] { std::filesystem::remove(exported); });
    }

    // The import last but one: each run's store is undone by putting the register back.
    const std::string statement = dir.path + "/statement.ofx";
    const std::string statementCsv = dir.path + "/statement.csv";
    TimeInChild([&] { return WriteStatement(dir.path, statement, statementCsv) * 0; });
    std::filesystem::copy_file(dir.path + "/TRANSACT", dir.path + "/TRANSACT.before");
    auto putBack = [&] {
        std::filesystem::copy_file(dir.path + "/TRANSACT.before", dir.path + "/TRANSACT",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(dir.path + "/IMPORT1.IDS");
        std::filesystem::remove(dir.path + "/IMPORT.RULES");
    };
    const Timing importRun = Best(runsOf("import"), [&] { return RunImport(dir.path, statement, false); }, putBack);
    const Timing importCsvRun =
        Best(runsOf("import-csv"), [&] { return RunImport(dir.path, statementCsv, true); }, putBack);
    const Timing ofxReadRun = Best(only == "import" ? runs : runsOf("import-ofx-read"), [&] {
        bool exists = false;
        const std::string bytes = tallybook::ReadWholeFile(statement, &exists);
        StatementError error;
        if (!ReadOfxStatement(statement, bytes, error)) {
            std::fprintf(stderr, "import-ofx-read: %s\n", Describe(statement, error).c_str());
            std::exit(1);
        }
        return 0L;
    }, nothing);
    std::filesystem::remove(dir.path + "/TRANSACT.before");

    std::printf("%ld records: TRANSACT %ld bytes; scan paper %ju bytes; reconciliation asked %ld checks "
                "and %ld payroll checks, printed %ju bytes\n",
                records, books.registerBytes, scanPrinted, books.bank1ChecksAsked, books.payrollChecks, printed);
    std::printf("  scan to PDF: %ju bytes\n", pdfBytes);
    std::printf("  exported: journal %ju bytes, csv %ju bytes, beancount %ju bytes\n", exportBytes[0], exportBytes[1],
                exportBytes[2]);
    for (const auto& [name, t] : {std::pair{"floor", floor}, std::pair{"scan", screenRun},
                                  std::pair{"read+write", paperFloor}, std::pair{"scan+paper", paperRun},
                                  std::pair{"scan+pdf", pdfRun},
                                  std::pair{"totals", totalsRun},
                                  std::pair{"reconcile", reconcileRun}, std::pair{"rw journal", exportFloors[0]},
                                  std::pair{"journal", exportRuns[0]}, std::pair{"rw csv", exportFloors[1]},
                                  std::pair{"csv", exportRuns[1]}, std::pair{"rw beancount", exportFloors[2]},
                                  std::pair{"beancount", exportRuns[2]},
                                  std::pair{"scan+log", screenLogRun}, std::pair{"totals+log", totalsLogRun},
                                  std::pair{"reconcile+log", reconcileLogRun}, std::pair{"entries", entriesRun},
                                  std::pair{"entries+log", entriesLogRun}, std::pair{"sync", syncRun},
                                  std::pair{"backup", backupRun}, std::pair{"import", importRun},
                                  std::pair{"import-csv", importCsvRun}, std::pair{"import-ofx-read", ofxReadRun}}) {
        if (t.seconds > 1e299) continue;  // not run
        rows.push_back(Row{records, name, t, t.seconds / floor.seconds, t.cpuSeconds / floor.cpuSeconds});
    }
    auto ratio = [&](const char* what, const Timing& step, const Timing& against) {
        if (step.seconds < 1e299 && against.seconds < 1e299) ratios.push_back(Ratio{records, what, step, against});
    };
    ratio("scan+paper / read+write", paperRun, paperFloor);
    ratio("scan+pdf / scan+paper", pdfRun, paperRun);
    ratio("journal / read+write", exportRuns[0], exportFloors[0]);
    ratio("csv / read+write", exportRuns[1], exportFloors[1]);
    ratio("beancount / read+write", exportRuns[2], exportFloors[2]);
    if (entriesRun.seconds < 1e299 && entriesLogRun.seconds < 1e299 && syncRun.seconds < 1e299) {
        const double perEntry = entriesRun.seconds / kEntries * 1e3;
        const double perEntryLogged = entriesLogRun.seconds / kEntries * 1e3;
        const double perSync = syncRun.seconds / kEntries * 1e3;
        std::printf("  a stored entry: %.3f ms, with the change log %.3f ms: %+.3f ms, %.2f syncs of %.3f ms\n",
                    perEntry, perEntryLogged, perEntryLogged - perEntry, (perEntryLogged - perEntry) / perSync, perSync);
    }
    // The import's goal: within 3 x the time of reading the register once.
    for (const auto& [name, t] : {std::pair{"import", importRun}, std::pair{"import-csv", importCsvRun}}) {
        if (t.seconds > 1e299) continue;
        std::printf("  %s of %ld statement lines: %.1f x the floor's wall time, %.1f x its processor time (goal: 3 x)",
                    name, kStatementLines, t.seconds / floor.seconds, t.cpuSeconds / floor.cpuSeconds);
        if (name == std::string("import") && ofxReadRun.seconds < 1e299) {
            std::printf("; reading the OFX file alone (libofx) %.1f ms of %.1f ms processor time, %.0f %%",
                        ofxReadRun.cpuSeconds * 1e3, t.cpuSeconds * 1e3, 100 * ofxReadRun.cpuSeconds / t.cpuSeconds);
        }
        std::printf("\n");
    }
    if (backupRun.seconds < 1e299) {
        std::printf("  the first-write backup of the folder (TRANSACT %ld bytes): %.1f ms\n", books.registerBytes,
                    backupRun.seconds * 1e3);
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-books") {
        const bench::GeneratedBooks books = bench::WriteBooks(argv[2], std::atol(argv[3]));
        std::printf("%ld records written to %s\n", books.records, argv[2]);
        return 0;
    }
    int runs = 5;
    const char* tmp = std::getenv("TMPDIR");
    std::string parent = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    std::vector<long> sizes;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--dir" && i + 1 < argc) {
            parent = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && std::atol(arg.c_str()) > 0) {
            sizes.push_back(std::atol(arg.c_str()));
        } else {
            std::fprintf(stderr, "usage: tallybook_bench [--runs N] [--dir FOLDER] [--only STEP] [RECORDS...]\n");
            return 2;
        }
    }
    if (runs < 1) runs = 1;
    if (sizes.empty()) sizes = {10000, 100000, 1000000};

    std::printf("best of %d runs, books in %s\n", runs, parent.c_str());
    std::vector<bench::Row> rows;
    std::vector<bench::Ratio> ratios;
    for (long records : sizes) bench::MeasureSize(parent, records, runs, only, rows, ratios);

    std::printf("\n%10s  %-13s %10s %8s %10s %8s %10s\n", "records", "step", "wall ms", "x floor", "cpu ms",
                "x floor", "peak KiB");
    for (const bench::Row& r : rows) {
        std::printf("%10ld  %-13s %10.3f %8.2f %10.3f %8.2f %10ld\n", r.records, r.step, r.best.seconds * 1e3,
                    r.ratio, r.best.cpuSeconds * 1e3, r.cpuRatio, r.best.peakKiB);
    }
    if (!ratios.empty()) {
        std::printf("\n%10s  %-26s %8s %8s\n", "records", "ratio", "wall", "cpu");
        for (const bench::Ratio& r : ratios) {
            std::printf("%10ld  %-26s %8.2f %8.2f\n", r.records, r.what.c_str(), r.step.seconds / r.against.seconds,
                        r.step.cpuSeconds / r.against.cpuSeconds);
        }
    }
    // How much more memory each step took on the largest register than on the smallest.
    if (sizes.size() > 1) {
        std::printf("\npeak memory, %ld records less %ld records:\n", sizes.back(), sizes.front());
        for (const bench::Row& small : rows) {
            if (small.records != sizes.front()) continue;
            for (const bench::Row& large : rows) {
                if (large.records == sizes.back() && std::strcmp(large.step, small.step) == 0) {
                    std::printf("  %-11s %+8ld KiB\n", small.step, large.best.peakKiB - small.best.peakKiB);
                }
            }
        }
    }
    return 0;
}
