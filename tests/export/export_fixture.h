#pragma once
// Books for the export tests: a small business's CLASS, BANK and CONTRACT files, registers laid
// down record by record, the export command run in-process, hledger run on a journal, and a
// plain RFC 4180 reader to read CSV back.

#include <stdio.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "contractors/contractor_file.h"
#include "export/export_command.h"
#include "register/transaction_file.h"
#include "support/harness.h"
#include "support/small_business.h"

namespace tallybook::test {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Classes of every kind (one with a colon and a semicolon in its name, one of a kind that is
// none of the three), three banks (bank 3 has no running balance), two contractors (one with a
// comma in its name).
inline void WriteSmallBusiness(const fs::path& dir) {
    WriteBytes(dir / "CLASS",
               "5\r\n\"Sales\",2,0\r\n\"Supplies: paper; ink\",1,0\r\n\"Rent\",1,0\r\n"
               "\"Owner draw\",3,0\r\n\"Odd kind\",7,0\r\n");
    WriteBytes(dir / "BANK",
               "3\r\n\"First National\",0,0\r\n\"Savings Bank\",0,0\r\n\"Petty Cash Box\",0,0\r\n");
    std::string contract;
    for (const char* name : {"Ace Plumbing, Inc.", "Bob Electric"}) {
        ContractorRecord c;
        c.contractorName = name;
        c.streetAddress = "1 Main Street";
        c.cityStateZip = "Springfield";
        c.taxIdNumber = "12-3456789";
        unsigned char bytes[kContractorRecordLength];
        EncodeContractorRecord(c, bytes);
        contract.append(reinterpret_cast<const char*>(bytes), kContractorRecordLength);
    }
    WriteBytes(dir / "CONTRACT", contract);
}

// The small business's register (see expected/small.journal for what each record shows): a
// deposit, a check with a bar and a semicolon in its description, a check with a negative
// number, a non-bank sale, a deposit of 0.1 onto 0.2 whose stored balance carries the binary
// rounding, an entry dated before the one above it, an impossible date on bank 3, a class and
// a contractor the tables do not name, class 0, an empty record in the middle, and an empty
// last record that does not count.
inline std::string SmallRegisterBytes() {
    const Money b2 = 0.2 + 0.1;  // worked out as the program does: 0.30000000000000004
    std::string bytes = RegisterBytes({
        MakeTransaction(3, 1, "Opening sale", "Walk-in customer", 250.00, 1, 1, 0, 1250.00, 0.2, 'Y', 0),
        MakeTransaction(3, 2, "Paper | ink; toner", "Caf\x82 Noir", 42.50, 2, 1, 101, 1207.50, 0.2, 'N', 0),
        MakeTransaction(3, 2, "(void) check", "", 10.00, 3, 1, -5, 1207.50, 0.2, 'N', 0),
        MakeTransaction(3, 5, " Cash sale", "", 30.00, 1, 0, 101, 1207.50, 0.2, 'N', 0),
        MakeTransaction(3, 6, "Refund", "Ace Plumbing", 0.1, 3, 2, 0, 1207.50, b2, 'Y', 1),
        MakeTransaction(2, 10, "Late entry", "Bob Electric", 75.00, 4, 1, 102, 1132.50, b2, 'N', 2),
        MakeTransaction(2, 30, "*Star item", "", 5.00, 5, 3, 0, 1132.50, b2, 'N', 0),
        MakeTransaction(3, 9, "Part \"B\", misc", "X", 12.00, 9, 1, 103, 1120.50, b2, 'N', 7),
        MakeTransaction(3, 10, "No class", "", 20.00, 0, 1, 104, 1100.50, b2, 'Y', 0),
    });
    bytes += std::string(kTransactionRecordLength, '\0');
    bytes += RecordBytes(MakeTransaction(3, 11, "Deposit", "Bank", 100.00, 1, 1, 0, 1200.50, b2, 'N', 0));
    bytes += std::string(kTransactionRecordLength, '\0');
    return bytes;
}

// A register made the way the program makes one: amounts typed in cents, each running balance
// worked out in double arithmetic from the balances of the record before. Alongside, in cents
// and added up on their own, what every journal account other than banks 1 and 2 must hold.
struct GeneratedRegister {
    std::vector<TransactionRecord> records;
    std::map<std::string, long long> accountCents;
};

inline std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

inline long long Pick(std::uint64_t& state, long long n) {
    return static_cast<long long>(NextRandom(state) % static_cast<std::uint64_t>(n));
}

// The journal account of each class of the small business, by class number.
inline std::string SmallBusinessClassAccount(int classNumber) {
    static const char* const kAccounts[] = {"equity:unclassified", "revenue:Sales",
                                            "expenses:Supplies- paper, ink", "expenses:Rent",
                                            "equity:Owner draw", "equity:unclassified:Odd kind"};
    if (classNumber >= 0 && classNumber <= 5) return kAccounts[classNumber];
    return "equity:unclassified:class " + std::to_string(classNumber);
}

// `count` records of every sort: checks and deposits on banks 1, 2 and 3, non-bank entries,
// checks with negative numbers, negative and very large amounts, classes and a contractor the
// tables do not name, impossible dates, dates before the record above, and one empty record
// (month 0) in the middle.
inline GeneratedRegister GenerateRegister(int count, std::uint64_t seed) {
    static const char* const kDescriptionEnds[] = {"", ", misc", " \"quoted\"", " caf\x82", "; a|b", " (x)"};
    static const char* const kPayees[] = {"", "Ace", "Bob's Supply", "*Star", "(Paren) Co"};
    GeneratedRegister g;
    std::uint64_t state = seed;
    Money b1 = 15000.00;
    Money b2 = 2500.25;
    int month = 1;
    int day = 1;
    int nextCheck = 1000;
    int lastCheck = 0;
    for (int i = 1; i <= count; ++i) {
        TransactionRecord t;
        if (Pick(state, 4) == 0 && ++day > 28) {
            day = 1;
            month = std::min(12, month + 1);
        }
        t.month = month;
        t.day = day;
        const long long dateRoll = Pick(state, 100);
        if (dateRoll < 2) {
            t.month = 2;
            t.day = 30;
        } else if (dateRoll < 4 && month > 1) {
            t.month = month - 1;
        }
        if (i == count / 2) t.month = 0;

        long long cents = 1 + Pick(state, 250000);
        if (Pick(state, 20) == 0) cents = 1 + Pick(state, 2000000000);
        if (Pick(state, 25) == 0) cents = -cents;
        t.amount = static_cast<Money>(cents) / 100;
        t.classNumber = Pick(state, 30) == 0 ? 9 : static_cast<int>(Pick(state, 6));
        t.contractorNumber = static_cast<int>(Pick(state, 4));
        t.cleared = Pick(state, 2) == 0 ? 'Y' : 'N';
        t.description = "Item " + std::to_string(i) + kDescriptionEnds[Pick(state, 6)];
        t.payee = kPayees[Pick(state, 5)];

        const long long sort = Pick(state, 100);
        if (sort < 40) {
            t.bankNumber = 1;
            t.checkNumber = ++nextCheck;
        } else if (sort < 55) {
            t.bankNumber = 1;
        } else if (sort < 65) {
            t.bankNumber = 2;
            t.checkNumber = ++nextCheck;
        } else if (sort < 73) {
            t.bankNumber = 2;
        } else if (sort < 85) {
            t.checkNumber = lastCheck;  // a non-bank entry keeps the check number it had
        } else if (sort < 90) {
            t.bankNumber = 1 + static_cast<int>(Pick(state, 2));
            t.checkNumber = -1 - static_cast<int>(Pick(state, 9));
        } else {
            t.bankNumber = 3;
            t.checkNumber = Pick(state, 2) == 0 ? 0 : ++nextCheck;
        }
        lastCheck = t.checkNumber;

        // The program's arithmetic: the old balance less a check, plus a deposit.
        if (t.bankNumber == 1 && t.checkNumber > 0) b1 = b1 - t.amount;
        if (t.bankNumber == 1 && t.checkNumber == 0) b1 = b1 + t.amount;
        if (t.bankNumber == 2 && t.checkNumber > 0) b2 = b2 - t.amount;
        if (t.bankNumber == 2 && t.checkNumber == 0) b2 = b2 + t.amount;
        t.bank1Balance = b1;
        t.bank2Balance = b2;

        // The journal's postings: a check moves the amount from the bank to the class, a deposit
        // from the class to the bank; a void moves nothing; a non-bank entry debits its class
        // against non-bank, or credits it for a revenue class (Sales).
        const std::string classAccount = SmallBusinessClassAccount(t.classNumber);
        if (t.bankNumber != 0 && t.checkNumber < 0) {
            // a void
        } else if (t.bankNumber != 0) {
            const long long toBank = t.checkNumber > 0 ? -cents : cents;
            g.accountCents[classAccount] -= toBank;
            if (t.bankNumber == 3) g.accountCents["assets:bank:Petty Cash Box"] += toBank;
        } else {
            const long long toClass = t.classNumber == 1 ? -cents : cents;
            g.accountCents[classAccount] += toClass;
            g.accountCents["assets:non-bank"] -= toClass;
        }
        g.records.push_back(t);
    }
    return g;
}

// The small business with `records` in which each record of `changed` had its amount (or bank
// 1's stored balance) changed by `by` afterwards, without the balances after it reworked.
inline void WriteBrokenBooks(const fs::path& dir, std::vector<TransactionRecord> records,
                             const std::vector<long>& changed, bool amount, Money by) {
    for (long n : changed) {
        TransactionRecord& t = records[static_cast<std::size_t>(n - 1)];
        (amount ? t.amount : t.bank1Balance) += by;
    }
    WriteSmallBusiness(dir);
    WriteBytes(dir / "TRANSACT", RegisterBytes(records));
}

struct ExportRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `tallybook export ARGS` in-process with the date 5 January 1987.
inline ExportRun RunExport(const std::vector<std::string>& args) {
    Clock clock;
    clock.fixed = true;
    clock.fixedDate = CalendarDate{1, 5, 1987};
    std::ostringstream out;
    std::ostringstream err;
    ExportRun run;
    run.status = RunExportCommand(args, clock, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

inline ToolRun RunTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline constexpr const char* kNoHledger =
    "hledger is not installed; the journal tests run it (scripts/install-deps.sh installs it)";

inline bool HledgerInstalled() { return RunTool("command -v hledger").status == 0; }

// hledger on a journal file; the journal is UTF-8, which hledger reads only in a UTF-8 locale.
inline ToolRun Hledger(const fs::path& journal, const std::string& arguments) {
    return RunTool("LC_ALL=C.UTF-8 hledger -f '" + journal.string() + "' " + arguments);
}

// The journal without its commodity format, so that hledger shows every digit it holds instead
// of cents.
inline std::string FullPrecision(const std::string& journal) {
    std::string text = journal;
    const std::string format = "    format $1000.00\n";
    std::size_t at = text.find(format);
    if (at != std::string::npos) text.erase(at, format.size());
    return text;
}

// RFC 4180: rows end in CR LF (or `rowEnd`), fields are separated by commas, a quoted field may
// hold commas, line ends and doubled quotes.
inline std::vector<std::vector<std::string>> ReadCsv(std::string_view text,
                                                     std::string_view rowEnd = "\r\n") {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field.push_back(text[i]);
                }
            }
        }
        while (i < text.size() && text[i] != ',' && text[i] != rowEnd[0]) field.push_back(text[i++]);
        row.push_back(field);
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
        } else {
            EXPECT_EQ(text.substr(i, rowEnd.size()), rowEnd) << "a row must end in CR LF";
            i += rowEnd.size();
            rows.push_back(row);
            row.clear();
        }
    }
    return rows;
}

// The balance of every account, as hledger prints it in its CSV balance report ("$12.50").
inline std::map<std::string, std::string> HledgerBalances(const fs::path& journal) {
    ToolRun run = Hledger(journal, "balance --flat --empty --output-format=csv");
    EXPECT_EQ(run.status, 0) << run.output;
    std::map<std::string, std::string> balances;
    for (const std::vector<std::string>& row : ReadCsv(run.output, "\n")) {
        if (row.size() == 2) balances[row[0]] = row[1];
    }
    return balances;
}

}  // namespace tallybook::test
