/*
 * Prepares the import command and turns its outcome into a store. PrepareImport parses the
 * options, takes the data folder for sole use, and runs SettleUnfinishedClose and then
 * RollBackImport. It then reads the rules, the bank's imported ids and the statement. The
 * statement is read as OFX when its bytes look like it, or else as CSV through the bank's kept map
 * with the command-line options over it. It then indexes the open entries and matches each
 * statement line, leaving everything in the ImportSession. DescribeEntry renders a matched entry
 * for display. StoreOfPlan turns the session's plan into record writes and the new ids text: marks
 * first, then new register entries after the last, then the ids.
 */
#include "import/import_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <tuple>
#include <charconv>
#include <cstring>

#include "import/import_store.h"
#include "import/imported_ids.h"
#include "import/ofx_statement.h"
#include "newyear/new_year_command.h"
#include "newyear/year_close.h"
#include "platform/file_toolkit.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"
#include "cli/command_line.h"
#include "formats/number_format.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

// A statement file larger than this is no bank's statement.
constexpr long long kLargestStatement = 64L * 1024 * 1024;

// The whole text must be a decimal number from low to high. "2x", "" and "+1" fail, since
// from_chars takes no plus sign and must reach the text's end. On a number out of range, value is
// already written when false is returned; every caller stops at false.
bool WholeNumber(const std::string& text, int low, int high, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// The statement file's bytes; false with a reason when it cannot be read.
bool ReadStatementFile(const std::string& path, std::string& bytes, std::string& reason) {
    try {
        bytes = ReadNamedFile(path, kLargestStatement);
        return true;
    } catch (const FileError& e) {
        // A text for the user: not a regular file, EFBIG as too large for a statement, any other
        // errno through strerror.
        if (e.refusal == FileRefusal::NotRegular) {
            reason = "not a regular file";
        } else if (e.error == EFBIG) {
            reason = "too large for a bank statement";
        } else {
            reason = std::strerror(e.error);
        }
        return false;
    }
}

// The CSV map's options given on the command line, over the map kept for the bank (if any).
// `given` tells whether any option was given.
std::string CsvColumnsOf(const ParsedCommand& parsed, CsvColumns& c, bool& given) {
    // given is set for any map option present, even one that then fails or repeats the kept value.
    // It decides whether the session carries rules with this map.
    given = false;
    const struct {
        const char* option;
        int* column;
    } columns[] = {{"--csv-date", &c.date},   {"--csv-amount", &c.amount}, {"--csv-debit", &c.debit},
                   {"--csv-credit", &c.credit}, {"--csv-check", &c.checkNumber}, {"--csv-payee", &c.payee},
                   {"--csv-memo", &c.memo},   {"--csv-id", &c.id}};
    // Each column option takes 0-999; 0 clears a column kept for the bank.
    for (const auto& col : columns) {
        if (!OptionGiven(parsed, col.option)) continue;
        given = true;
        if (!WholeNumber(OptionValue(parsed, col.option), 0, 999, *col.column)) {
            return std::string(col.option) + " takes a column number from 1 (0: none)";
        }
    }
    // An amount column and a debit/credit pair exclude each other. Giving one kind clears the
    // other kind from the kept map, so --csv-debit 3 --csv-credit 4 over a kept amount column
    // reads debits and credits.
    if (OptionGiven(parsed, "--csv-amount")) c.debit = c.credit = 0;
    if (OptionGiven(parsed, "--csv-debit") || OptionGiven(parsed, "--csv-credit")) c.amount = 0;
    if (OptionGiven(parsed, "--csv-date-format")) {
        given = true;
        c.dateFormat = OptionValue(parsed, "--csv-date-format");
    }
    if (OptionGiven(parsed, "--csv-skip")) {
        given = true;
        if (!WholeNumber(OptionValue(parsed, "--csv-skip"), 0, 999, c.skipLines)) {
            return "--csv-skip takes the number of lines above the first statement line";
        }
    }
    if (OptionGiven(parsed, "--csv-separator")) {
        given = true;
        const std::string v = OptionValue(parsed, "--csv-separator");
        if (v == "tab") {
            c.separator = '\t';
        } else if (v.size() == 1 && v != "\"") {
            c.separator = v[0];
        } else {
            return "--csv-separator takes one character, or tab";
        }
    }
    if (OptionGiven(parsed, "--csv-decimal")) {
        given = true;
        const std::string v = OptionValue(parsed, "--csv-decimal");
        // That the decimal differs from the separator is checked later, by CheckCsvColumns on the
        // merged map.
        if (v != "." && v != ",") return "--csv-decimal takes . or ,";
        c.decimal = v[0];
    }
    if (OptionGiven(parsed, "--encoding")) {
        given = true;
        if (!EncodingNamed(OptionValue(parsed, "--encoding"), c.encoding)) {
            return "--encoding takes utf-8, windows-1252 or latin-1";
        }
    }
    return {};
}

// The bytes of one field of a record.
std::string FieldBytes(RecordBytesView record, RecordField field) {
    // Cuts one field out of a record built whole in zeros, so a write carries just that field's
    // bytes for its offset.
    return std::string(reinterpret_cast<const char*>(record.data()) + field.offset, static_cast<std::size_t>(field.width));
}

// The day right-aligned in two places, then the month's name: day 5 gives " 5" followed by the
// name.
std::string DayMonth(const Tables& tables, int month, int day) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d", day);
    return text + MonthName(tables, month);
}

}  // namespace

std::string ImportUsage() { return CommandUsage(Command::Import); }

// Returns an exit code when the command ends here (bad usage, help or failure), and nullopt when
// the session holds a plan ready to show and store. `lock` is filled by LockDataDir and is the
// caller's to keep until the store is done.
std::optional<int> PrepareImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                 ImportSession& s, DataDirLock& lock) {
    const ParsedCommand parsed = ParseCommandArguments(Command::Import, args);
    if (!parsed.error.empty()) {
        err << "tallybook: " << parsed.error << "\n";
        return kExitBadUsage;
    }
    if (parsed.help) {
        out << ImportUsage();
        return kExitDone;
    }
    auto usage = [&](const std::string& message) {
        err << "tallybook: " << message << " " << TryHelp(Command::Import) << "\n";
        return kExitBadUsage;
    };
    if (OptionGiven(parsed, "--data")) s.dataDir = OptionValue(parsed, "--data");
    // Without --data the current directory is the data folder.
    if (s.dataDir.empty()) s.dataDir = ".";
    // The usage checks come before the folder is locked, so a malformed command touches nothing.
    if (parsed.operands.size() != 1) return usage("import needs the statement file to read");
    s.fileName = parsed.operands.front();
    if (!OptionGiven(parsed, "--bank") || !WholeNumber(OptionValue(parsed, "--bank"), 1, 2, s.bank)) {
        return usage("import needs --bank 1 or --bank 2, the account of the statement");
    }
    // --days is optional; without it s.days keeps the session's default.
    if (OptionGiven(parsed, "--days") && !WholeNumber(OptionValue(parsed, "--days"), 0, 366, s.days)) {
        return usage("--days takes a number of days from 0 to 366");
    }
    s.dryRun = OptionGiven(parsed, "--dry-run");
    const std::string backups = BackupsKeptOf(parsed, s.backupsKept);
    if (!backups.empty()) return usage(backups);
    if (!IsDirectory(s.dataDir)) {
        err << "tallybook: data directory " << s.dataDir << " does not exist\n";
        return kExitBadUsage;
    }
    // The import runs alone on the folder, as set-up does: nothing may change the books between
    // the matching and the store.
    switch (LockDataDir(s.dataDir, DataDirUse::SetUp, lock)) {
        case DataDirLockResult::Taken: break;
        case DataDirLockResult::HeldByProgram:
            err << "tallybook: tallybook is running on " << s.dataDir << "; leave it, then import again\n";
            return kExitFailure;
        case DataDirLockResult::HeldBySetUp:
            err << "tallybook: set-up is running on " << s.dataDir << "; leave it, then import again\n";
            return kExitFailure;
        case DataDirLockResult::Failed:
            err << "tallybook: cannot lock the data directory " << s.dataDir << ": " << std::strerror(errno) << "\n";
            return kExitFailure;
    }
    std::string notice;
    // Recovery runs under the lock, before anything is read: SettleUnfinishedClose first, then
    // RollBackImport only while the folder is still usable. Each may leave a notice for the user.
    std::string unusable = SettleUnfinishedClose(s.dataDir, lock, true, notice);
    if (!notice.empty()) out << "tallybook: " << notice << "\n";
    if (unusable.empty()) unusable = RollBackImport(s.dataDir, notice);
    if (!notice.empty()) out << "tallybook: " << notice << "\n";
    if (!unusable.empty()) {
        err << "tallybook: " << unusable << "\n";
        return kExitFailure;
    }

    // The rules and the ids imported before.
    StatementError error;
    bool exists = false;
    const std::string rulesPath = s.dataDir + "/" + kImportRulesName;
    // A rules or ids file that fails to parse stops the import before the statement is read.
    std::optional<ImportRules> rules = ParseImportRules(ReadWholeFile(rulesPath, &exists), error);
    if (!rules) {
        err << "tallybook: " << Describe(rulesPath, error) << "\n";
        return kExitFailure;
    }
    s.rules = *rules;
    // The imported ids are kept per bank, so an id imported for bank 1 is not taken as imported
    // for bank 2.
    const std::string idsPath = s.dataDir + "/" + ImportedIdsName(s.bank);
    std::optional<ImportedIds> ids = ParseImportedIds(ReadWholeFile(idsPath, &exists), error);
    if (!ids) {
        err << "tallybook: " << Describe(idsPath, error) << "\n";
        return kExitFailure;
    }

    // The statement.
    std::string bytes, reason;
    if (!ReadStatementFile(s.fileName, bytes, reason)) {
        err << "tallybook: " << s.fileName << ": " << reason << "; nothing was changed\n";
        return kExitFailure;
    }
    std::optional<Statement> statement;
    // OFX or QFX is recognized by the bytes, not by the file's name; anything else must be a CSV.
    if (LooksLikeOfx(bytes)) {
        statement = ReadOfxStatement(s.fileName, bytes, error);
    } else {
        std::string problem;
        // The bank's kept map, or the defaults when there is none, with the command-line options
        // laid over it.
        CsvColumns columns = KeptCsvColumns(s.rules, s.bank, problem).value_or(CsvColumns{});
        bool given = false;
        problem = CsvColumnsOf(parsed, columns, given);
        if (!problem.empty()) return usage(problem);
        // The merged map is checked before the CSV is read, and its problem is reported as usage,
        // with the help hint.
        problem = CheckCsvColumns(columns);
        if (!problem.empty()) {
            err << "tallybook: " << s.fileName << " is no OFX or QFX file, and for a CSV " << problem << " "
                << TryHelp(Command::Import) << "\n";
            return kExitBadUsage;
        }
        // Only when options were given does the session carry rules holding this map for the bank.
        if (given) s.rulesToKeep = RulesWithCsvColumns(s.rules, s.bank, columns);
        statement = ReadCsvStatement(bytes, columns, error);
    }
    if (!statement) {
        err << "tallybook: " << Describe(s.fileName, error) << "; nothing was changed\n";
        return kExitFailure;
    }
    // A statement without lines is a failure, so an export holding only its header is noticed.
    if (statement->lines.empty()) {
        err << "tallybook: " << s.fileName << " holds no statement line; nothing was changed\n";
        return kExitFailure;
    }
    s.statement = std::move(*statement);

    // The books, indexed once, and the match.
    s.payroll = !OptionGiven(parsed, "--no-payroll");
    try {
        // Both the index and the match read the record files. A ProgramError from either ends the
        // command with its code, before any store is built.
        s.index = IndexOpenEntries(IndexRequestOf(s.statement, s.dataDir, s.bank, s.payroll));
        s.plan = MatchStatement(s.statement, s.index, *ids, s.rules, MatchOptions{s.days});
    } catch (const ProgramError& e) {
        err << "tallybook: cannot read the books in " << s.dataDir << " (error " << e.code << ")\n";
        return kExitFailure;
    }
    return std::nullopt;
}

// Builds the day and month, the year for a closed year's entry, then the check number. A payroll
// entry shows its payroll check number. A register entry shows its number or dep, then its
// description and payee read from its record with trailing blanks cut. The amount comes last. Each
// call opens the register file again.
std::string DescribeEntry(const ImportSession& s, std::uint32_t entry) {
    Tables tables;
    FillMonthNames(tables);
    const OpenEntry& e = s.index.entries[entry];
    // A closed year's entry lives in its year folder, so its record is read there.
    const std::string folder = e.year == 0 ? s.dataDir : YearFolder(s.dataDir, e.year);
    std::string text = DayMonth(tables, e.month, e.day);
    if (e.year != 0) text += " " + std::to_string(e.year);
    if (e.file == BookFile::Payroll) {
        text += " payroll #" + std::to_string(e.checkNumber);
    } else {
        RecordFile file = OpenRecordFileReadOnly(folder + "/TRANSACT", kTransactionRecordLength);
        TransactionBytes bytes{};
        ReadRecord(file, e.record, bytes.data());
        const TransactionRecord t = DecodeTransaction(bytes);
        text += e.checkNumber > 0 ? " #" + std::to_string(e.checkNumber) : std::string(" dep");
        text += " " + t.description;
        text.erase(text.find_last_not_of(' ') + 1);
        text += " / " + t.payee;
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return text + " " + FormatWithPicture(e.amount, Picture::Dollars12);
}

// Only builds the writes and the ids text from the session; every file it opens is opened for
// reading.
ImportStore StoreOfPlan(const ImportSession& s) {
    ImportStore store;
    store.dataDir = s.dataDir;
    store.bank = s.bank;
    // Marks: the cleared byte of a register record, the negated number of a payroll check, each
    // put into its record as the store finds it; in the order of the files and records.
    std::vector<std::uint32_t> marked;
    for (const LinePlan& line : s.plan.lines) {
        if (line.action == LineAction::Mark) marked.push_back(line.candidates[line.chosen]);
    }
    // Sorted by year, file and record, so the marks come in file and record order rather than in
    // statement order.
    std::sort(marked.begin(), marked.end(), [&](std::uint32_t a, std::uint32_t b) {
        const OpenEntry& x = s.index.entries[a];
        const OpenEntry& y = s.index.entries[b];
        return std::tuple(x.year, x.file, x.record) < std::tuple(y.year, y.file, y.record);
    });
    for (std::uint32_t entry : marked) {
        const OpenEntry& e = s.index.entries[entry];
        const std::string folder = e.year == 0 ? s.dataDir : YearFolder(s.dataDir, e.year);
        if (e.file == BookFile::Register) {
            TransactionBytes bytes{};
            // Only the cleared byte is set in an otherwise zero record, and FieldBytes cuts that
            // byte out, so the write changes nothing else in the record.
            PutByte(bytes, transact::kCleared, 'Y');
            store.writes.push_back({folder + "/TRANSACT", kTransactionTable, e.record,
                                    FieldBytes(bytes, transact::kCleared), transact::kCleared.offset});
        } else {
            std::array<unsigned char, kPayrollRecordLength> bytes{};
            // A payroll check is marked by negating its number in its record: check 1234 is
            // written as -1234.
            PutInt16(bytes, payck::kCheckNumber, -e.checkNumber);
            store.writes.push_back({folder + "/Payck", kPayrollTable, e.record, FieldBytes(bytes, payck::kCheckNumber),
                                    payck::kCheckNumber.offset});
        }
    }
    // New entries after the register's last, each with the running balances of the one before.
    const std::string registerPath = s.dataDir + "/TRANSACT";
    // count starts at the register's records in use, and each added entry takes the next record
    // number through ++count.
    long count = 0;
    BankBalances balances;
    // Without a register file the first new entry is record 1, and the balances start from
    // BankBalances as constructed.
    if (IsRegularFile(registerPath)) {
        const RecordFile file = OpenRecordFileReadOnly(registerPath, kTransactionRecordLength);
        count = RecordsInUse(file);
        // The running balances are taken from the last record in use, so the new entries continue
        // them.
        if (count > 0) {
            TransactionBytes last{};
            ReadRecord(file, count, last.data());
            const TransactionRecord t = DecodeTransaction(last);
            balances = {t.bank1Balance, t.bank2Balance};
        }
    }
    for (const LinePlan& line : s.plan.lines) {
        if (line.action != LineAction::Add) continue;
        TransactionRecord t;
        t.month = line.entry.month;
        t.day = line.entry.day;
        t.description = line.entry.description;
        t.payee = line.entry.payee;
        t.amount = line.entry.amount;
        t.classNumber = line.entry.classNumber;
        t.contractorNumber = line.entry.contractorNumber;
        t.checkNumber = line.entry.checkNumber;
        t.cleared = 'Y';  // the bank has it: the reconciliation has nothing to ask about it
        t.bankNumber = s.bank;
        // BalancesAfterEntry carries both banks' balances forward, so each added line starts from
        // the one added before it.
        balances = BalancesAfterEntry(t, balances);
        t.bank1Balance = balances.bank1;
        t.bank2Balance = balances.bank2;
        const TransactionBytes bytes = EncodeTransaction(t);
        // New entries are written as whole records, with no field offset, unlike the marks.
        store.writes.push_back({registerPath, kTransactionTable, ++count,
                                std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
    }
    // The ids of the lines marked or added; a line left alone may be imported later.
    store.idsPath = s.dataDir + "/" + ImportedIdsName(s.bank);
    bool idsExist = false;  // a bank's first import has no list yet
    // The new ids are appended to the list as read here, so idsText holds the old list followed by
    // the new lines.
    store.idsText = ReadWholeFile(store.idsPath, &idsExist);
    for (std::size_t i = 0; i < s.plan.lines.size(); ++i) {
        // Plan lines and statement lines share their indices, so plan line i takes the id of
        // statement line i.
        if (s.plan.lines[i].action != LineAction::Skip) store.idsText += ImportedIdLine(s.statement.lines[i]);
    }
    return store;
}

}  // namespace tallybook
