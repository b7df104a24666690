#include "export/journal_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "business/business_files.h"
#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

constexpr const char* kOpeningAccount = "equity:opening balances";
constexpr const char* kRoundingAccount = "equity:rounding";
constexpr const char* kNonBankAccount = "non-bank";
constexpr const char* kUnclassifiedAccount = "unclassified";
constexpr int kBankNumbers = 256;     // the bank byte of a record
constexpr int kBalancedBanks = 2;     // banks with running balances in every record
constexpr int kAccountColumns = 40;   // posting lines: account, then the amount right-aligned
constexpr int kAmountColumns = 14;
// A stored balance that differs from the sum before it by no more than this part of the
// numbers involved (a few units in the last of a double's 53 binary digits) is rounding of the
// binary arithmetic that worked it out, not a wrong balance.
constexpr int kRoundingBinaryDigits = 50;

// ---- Account names ----

// Class and bank names as hledger account name parts: a colon would start a sub-account and is
// written as "-", a semicolon as ","; blanks (a run of two ends an account name) are single.
std::string AccountPart(const std::string& bytes) {
    std::string text = ExportText(bytes);
    std::string part;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {  // no-break space
            c = ' ';
            ++i;
        }
        if (c == ':') c = '-';
        if (c == ';') c = ',';
        if (c == ' ' && (part.empty() || part.back() == ' ')) continue;
        part.push_back(c);
    }
    if (!part.empty() && part.back() == ' ') part.pop_back();
    return part;
}

struct JournalAccounts {
    std::array<std::string, kMaxClasses + 1> classAccount;
    std::array<std::string, kBankNumbers> bankAccount;
    // Accounts outside the chart that CLASS and BANK make; declared at the end when used.
    std::array<bool, kMaxClasses + 1> classOutsideChart{};
    std::array<bool, kBankNumbers> bankOutsideChart{};
    std::set<std::string> usedOutsideChart;
};

// `base`, or `base` followed by " (class N)" (or bank) as often as needed to be a name no
// earlier class or bank has.
std::string UniqueName(std::set<std::string>& taken, std::string base, const std::string& suffix) {
    while (!taken.insert(base).second) base += suffix;
    return base;
}

JournalAccounts MakeAccounts(const Tables& t) {
    JournalAccounts a;
    std::set<std::string> taken{kUnclassifiedAccount};
    a.classAccount[0] = kUnclassifiedAccount;
    a.classOutsideChart[0] = true;
    for (int n = 1; n <= kMaxClasses; ++n) {
        std::string number = "class " + std::to_string(n);
        std::string prefix = kUnclassifiedAccount;
        std::string part = number;
        if (n <= t.classes.classCount) {
            const ClassEntry& c = t.classes.entries[static_cast<std::size_t>(n)];
            switch (c.classKind) {
                case kExpenseClass: prefix = "expenses"; break;
                case kRevenueClass: prefix = "revenue"; break;
                case kNeitherClass: prefix = "neither"; break;
                default: break;
            }
            part = AccountPart(c.className);
            if (part.empty()) part = number;
        } else {
            a.classOutsideChart[static_cast<std::size_t>(n)] = true;
        }
        a.classAccount[static_cast<std::size_t>(n)] =
            UniqueName(taken, prefix + ":" + part, " (" + number + ")");
    }
    for (int n = 1; n < kBankNumbers; ++n) {
        std::string number = "bank " + std::to_string(n);
        std::string part = number;
        if (n <= t.banks.bankCount) {
            part = AccountPart(t.banks.bankName[static_cast<std::size_t>(n)]);
            if (part.empty()) part = number;
        } else {
            a.bankOutsideChart[static_cast<std::size_t>(n)] = true;
        }
        a.bankAccount[static_cast<std::size_t>(n)] =
            UniqueName(taken, "assets:bank:" + part, " (" + number + ")");
    }
    return a;
}

const std::string& ClassAccount(JournalAccounts& a, int classNumber) {
    const auto n = static_cast<std::size_t>(classNumber);
    if (a.classOutsideChart[n]) a.usedOutsideChart.insert(a.classAccount[n]);
    return a.classAccount[n];
}

const std::string& BankAccount(JournalAccounts& a, int bankNumber) {
    const auto n = static_cast<std::size_t>(bankNumber);
    if (a.bankOutsideChart[n]) a.usedOutsideChart.insert(a.bankAccount[n]);
    return a.bankAccount[n];
}

// ---- Texts ----

// A description or payee on the transaction line: a semicolon would start a comment and is
// written as ",", a bar would split payee from note and is written as "/".
std::string JournalText(const std::string& bytes) {
    std::string text = ExportText(bytes);
    text.erase(0, text.find_first_not_of(' '));
    std::replace(text.begin(), text.end(), ';', ',');
    std::replace(text.begin(), text.end(), '|', '/');
    return text;
}

// A tag value ends at a comma, which is written as ";" inside it.
std::string TagValue(const std::string& bytes) {
    std::string text = ExportText(bytes);
    text.erase(0, text.find_first_not_of(' '));
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
}

// The number of characters of UTF-8 text.
int DisplayWidth(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// ---- Postings and balances ----

struct Posting {
    std::string account;
    ExactDecimal amount;
    bool asserts = false;
    ExactDecimal balance;  // the balance asserted after the posting
};

Posting Plain(std::string account, ExactDecimal amount) {
    Posting posting;
    posting.account = std::move(account);
    posting.amount = std::move(amount);
    return posting;
}

Posting Asserting(std::string account, ExactDecimal amount, ExactDecimal balance) {
    Posting posting = Plain(std::move(account), std::move(amount));
    posting.asserts = true;
    posting.balance = std::move(balance);
    return posting;
}

void PutPosting(std::ostream& out, const Posting& posting) {
    std::string line = "    " + posting.account;
    int width = DisplayWidth(posting.account);
    line.append(static_cast<std::size_t>(std::max(2, kAccountColumns - width)), ' ');
    std::string amount = "$" + DecimalText(posting.amount);
    line.append(static_cast<std::size_t>(std::max(0, kAmountColumns - DisplayWidth(amount))), ' ');
    line += amount;
    if (posting.asserts) line += " = $" + DecimalText(posting.balance);
    out << line << '\n';
}

bool MovesBankBalance(const TransactionRecord& t) { return t.bankNumber != 0 && t.checkNumber >= 0; }

// What the record adds to its bank: a check takes the amount out, a deposit puts it in.
ExactDecimal BankMovement(const TransactionRecord& t) {
    ExactDecimal amount = DecimalOf(t.amount);
    return t.checkNumber > 0 ? -amount : amount;
}

// What the record adds to bank b (1 or 2).
ExactDecimal MovementOfBank(const TransactionRecord& t, int b) {
    return MovesBankBalance(t) && t.bankNumber == b ? BankMovement(t) : ExactDecimal{};
}

Money StoredBalance(const TransactionRecord& t, int b) { return b == 1 ? t.bank1Balance : t.bank2Balance; }

// Whether `difference` between a stored balance and the sum before it is rounding (see
// kRoundingBinaryDigits).
bool IsRounding(const ExactDecimal& difference, const ExactDecimal& before, Money amount, Money stored) {
    double scale = std::max({std::fabs(NearestDouble(before)), std::fabs(amount), std::fabs(stored)});
    return std::fabs(NearestDouble(difference)) <= std::ldexp(scale, -kRoundingBinaryDigits);
}

// ---- Dates ----

struct JournalDate {
    int month = 1;
    int day = 1;
    bool set = false;  // false until the first record is dated
};

// The date of the record's transaction: its own when that is a date of the year not before the
// last one, otherwise the last one (1 January at first). Returns whether it is its own.
bool DateRecord(const TransactionRecord& t, int year, JournalDate& last) {
    const bool own = IsDateOfYear(year, t.month, t.day) &&
                     (!last.set || t.month > last.month || (t.month == last.month && t.day >= last.day));
    if (own) {
        last.month = t.month;
        last.day = t.day;
    }
    last.set = true;
    return own;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// ---- The journal ----

struct JournalState {
    int year = 0;
    JournalAccounts accounts;
    JournalDate lastDate;
    // The exact balance hledger holds for banks 1 and 2 after the transactions written so far,
    // taking every assertion so far as met.
    std::array<ExactDecimal, kBalancedBanks + 1> ledger;
    bool roundingUsed = false;
};

void ReadRegisterRecord(Program& p, long n) {
    At(p, ErrorLocation::ExportReadRegister);
    p.reg.currentRecordNumber = n;
    ReadTransaction(p);
}

// The balances of banks 1 and 2 before record 1: the stored balances of the first record that
// is not empty (month 0), less what the records up to it moved.
std::array<ExactDecimal, kBalancedBanks + 1> OpeningBalances(Program& p) {
    std::array<ExactDecimal, kBalancedBanks + 1> moved;
    for (long n = 1; n <= p.reg.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const TransactionRecord& t = p.reg.current;
        for (int b = 1; b <= kBalancedBanks; ++b) moved[b] = moved[b] + MovementOfBank(t, b);
        if (t.month != 0) {
            std::array<ExactDecimal, kBalancedBanks + 1> opening;
            for (int b = 1; b <= kBalancedBanks; ++b) {
                opening[b] = DecimalOf(StoredBalance(t, b)) - moved[b];
            }
            return opening;
        }
    }
    return {};
}

void WriteHeader(Program& p, JournalState& s, std::ostream& out) {
    out << "; The register TRANSACT exported by tallybook as an hledger journal: "
        << p.reg.recordCount << (p.reg.recordCount == 1 ? " record" : " records") << ", dated in "
        << s.year << ".\n"
        << ";\n"
        << "; One transaction per record, in record order, tagged with its record number. Amounts\n"
        << "; are the exact values the register holds. Each bank entry asserts the running balance\n"
        << "; its record stores, so `hledger check` stops at the first record whose stored balance\n"
        << "; does not add up. A difference of a few units in the last binary digit of a balance is\n"
        << "; rounding of the register's arithmetic: it joins the bank's posting, balanced by\n"
        << "; " << kRoundingAccount << ".\n"
        << "\n"
        << "commodity $1000.00\n"
        << "\n";
    const Tables& t = p.tables;
    for (int n = 1; n <= t.banks.bankCount && n < kBankNumbers; ++n) {
        out << "account " << s.accounts.bankAccount[static_cast<std::size_t>(n)] << '\n';
    }
    for (int n = 1; n <= t.classes.classCount; ++n) {
        out << "account " << s.accounts.classAccount[static_cast<std::size_t>(n)] << '\n';
    }
    out << "account " << kNonBankAccount << '\n' << "account " << kOpeningAccount << '\n';
}

void WriteOpening(Program& p, JournalState& s, std::ostream& out, const std::string& date) {
    std::vector<Posting> postings;
    ExactDecimal total;
    for (int b = 1; b <= kBalancedBanks; ++b) {
        // A bank BANK does not name gets an opening posting only when it has a balance.
        if (b > p.tables.banks.bankCount && IsZero(s.ledger[b])) continue;
        postings.push_back(Plain(BankAccount(s.accounts, b), s.ledger[b]));
        total = total + s.ledger[b];
    }
    if (postings.empty()) return;
    postings.push_back(Plain(kOpeningAccount, -total));
    out << '\n' << date << " opening balances\n"
        << "    ; the bank balances the register starts from\n";
    for (const Posting& posting : postings) PutPosting(out, posting);
}

void WriteRecordTransaction(Program& p, JournalState& s, std::ostream& out, long n, const std::string& date,
                 bool ownDate) {
    const TransactionRecord& t = p.reg.current;
    const ExactDecimal amount = DecimalOf(t.amount);
    std::vector<Posting> postings;
    int bankPosting = -1;
    if (MovesBankBalance(t)) {
        ExactDecimal movement = BankMovement(t);
        postings.push_back(Plain(ClassAccount(s.accounts, t.classNumber), -movement));
        bankPosting = 1;
        postings.push_back(Plain(BankAccount(s.accounts, t.bankNumber), movement));
    } else {
        ExactDecimal toClass = ClassKind(p.tables, t.classNumber) == kRevenueClass ? -amount : amount;
        postings.push_back(Plain(ClassAccount(s.accounts, t.classNumber), toClass));
        postings.push_back(Plain(kNonBankAccount, -toClass));
        if (t.bankNumber != 0) {
            bankPosting = 2;
            postings.push_back(Plain(BankAccount(s.accounts, t.bankNumber), ExactDecimal{}));
        }
    }

    // Banks 1 and 2: assert the stored balance where the record posts to the bank, or where the
    // stored balance is not the one hledger holds. Empty records (month 0) assert nothing.
    for (int b = 1; b <= kBalancedBanks; ++b) {
        const ExactDecimal before = s.ledger[b];
        const ExactDecimal movement = MovementOfBank(t, b);
        s.ledger[b] = s.ledger[b] + movement;
        if (t.month == 0) continue;
        const ExactDecimal stored = DecimalOf(StoredBalance(t, b));
        const ExactDecimal difference = stored - s.ledger[b];
        const bool postsHere = t.bankNumber == b;
        const Money moved = IsZero(movement) ? 0 : t.amount;
        // Rounding joins the bank's posting (or a posting of its own when the record does not
        // post to the bank), balanced by equity:rounding, so hledger's sum is the stored value.
        const bool rounding =
            !IsZero(difference) && IsRounding(difference, before, moved, StoredBalance(t, b));
        if (postsHere) {
            Posting& bank = postings[static_cast<std::size_t>(bankPosting)];
            if (rounding) bank.amount = bank.amount + difference;
            bank.asserts = true;
            bank.balance = stored;
        } else if (!IsZero(difference)) {
            postings.push_back(Asserting(BankAccount(s.accounts, b),
                                         rounding ? difference : ExactDecimal{}, stored));
        }
        if (rounding) {
            postings.push_back(Plain(kRoundingAccount, -difference));
            s.roundingUsed = true;
        }
        s.ledger[b] = stored;
    }

    std::string line = date;
    if (t.cleared == 'Y') line += " *";
    std::string code;
    if (t.bankNumber != 0 && t.checkNumber != 0) code = std::to_string(t.checkNumber);
    const std::string payee = JournalText(t.payee);
    const std::string description = JournalText(t.description);
    std::string text = payee.empty() ? description
                       : description.empty() ? payee
                                             : payee + " | " + description;
    // hledger would read a leading "*" or "!" as the status, "(" as the start of a code; a code,
    // empty if need be, ends both.
    if (!code.empty() || (!text.empty() && std::string("*!(").find(text[0]) != std::string::npos)) {
        line += " (" + code + ")";
    }
    if (!text.empty()) line += " " + text;
    out << '\n' << line << '\n';

    std::string tags = "    ; record:" + std::to_string(n);
    if (t.contractorNumber > 0) {
        std::string name = TagValue(ContractorName(p.contractors, t.contractorNumber));
        tags += ", contractor:" + (name.empty() ? "contractor " + std::to_string(t.contractorNumber) : name);
    }
    if (!ownDate) tags += ", register-date:" + TwoDigits(t.month) + "-" + TwoDigits(t.day);
    out << tags << '\n';
    for (const Posting& posting : postings) PutPosting(out, posting);
}

}  // namespace

void WriteRegisterJournal(Program& p, int year, std::ostream& out, JournalNotes& notes) {
    JournalState s;
    s.year = year;
    s.accounts = MakeAccounts(p.tables);
    notes = JournalNotes{};
    WriteHeader(p, s, out);
    s.ledger = OpeningBalances(p);
    for (long n = 1; n <= p.reg.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const bool ownDate = DateRecord(p.reg.current, year, s.lastDate);
        const std::string date = IsoDate(year, s.lastDate.month, s.lastDate.day);
        if (n == 1) WriteOpening(p, s, out, date);
        if (!ownDate && notes.redatedRecords++ == 0) notes.firstRedatedRecord = n;
        WriteRecordTransaction(p, s, out, n, date, ownDate);
    }
    std::vector<std::string> extra(s.accounts.usedOutsideChart.begin(), s.accounts.usedOutsideChart.end());
    if (s.roundingUsed) extra.push_back(kRoundingAccount);
    if (!extra.empty()) {
        out << "\n; Accounts beyond those of CLASS and BANK that the register uses.\n";
        for (const std::string& name : extra) out << "account " << name << '\n';
    }
}

}  // namespace tallybook
