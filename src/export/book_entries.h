#pragma once
// The register as double-entry books, shared by the journal and the beancount export: the chart
// of accounts made from CLASS and BANK, one balanced entry per record with the postings its
// record makes, and the running balances of banks 1 and 2 that each entry asserts.
//
// Accounts: a bank is a cash asset; an expense class an expense, a revenue class revenue; a class
// of kind neither (owner capital, draws, transfers between banks) equity; a class of no known
// kind, class 0 and a class number CLASS does not name are unclassified, also in equity, since
// the class report counts them in neither revenue nor expenses. Entries that move no bank
// balance post against the asset non-bank (cash and other money outside the banks). The
// opening balances and the rounding of the register's binary arithmetic are equity.
//
// A check (number above 0) moves the amount from the bank to the class, a deposit (0) from the
// class to the bank, so a deposit into an expense class (a refund) lowers the expense and a check
// from a revenue class lowers the revenue. A non-bank entry credits a revenue class and debits
// any other, against non-bank. A void (a bank entry with a negative check number) moves nothing:
// it posts 0 to its class and its bank and keeps its amount in the tag void-amount.
//
// Amounts: by default the register's values rounded to whole cents as the printouts round them,
// and each bank entry asserts its stored running balance rounded the same way. Where those cent
// figures disagree by rounding alone (the stored balance less the one before it is within half
// a cent, or a few units of the last binary digit, of what the record moved, yet the rounded
// figures differ by a cent), the difference joins the bank's posting, balanced by the rounding
// account; a larger difference is a balance that does not add up and is asserted as it stands,
// so the tools stop there. Exact books keep every value as the shortest decimal of its double,
// and count only differences of a few units in the last binary digit as rounding.
//
// Dates: `year` with the stored month and day. The tools check balances in date order, so a
// record whose month and day make no date of the year (month 0 marks an empty record), or come
// before the date of the record before it, takes that record's date (1 January for the first)
// and keeps its own in the tag register-date:MM-DD.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "export/exact_decimal.h"
#include "export/export_books.h"

namespace tallybook {

inline constexpr int kBankNumbers = 256;   // the bank byte of a record
inline constexpr int kBalancedBanks = 2;   // banks with running balances in every record

enum class AccountType { Cash, Asset, Equity, Revenue, Expense };

// How a format spells its account names.
struct AccountStyle {
    const char* bank;          // the parent of the banks: "assets:bank"
    const char* nonBank;       // "assets:non-bank"
    const char* expense;       // parents of the classes by kind
    const char* revenue;
    const char* neither;
    const char* unclassified;  // class 0 itself, and the parent of the other unclassified ones
    const char* opening;       // "equity:opening balances"
    const char* rounding;      // "equity:rounding"
    std::string (*part)(const std::string& bytes);  // a class or bank name as one name part
    const char* numberedClass;  // "class " or "Class-": a part for a class without a name
    const char* numberedBank;
    const char* duplicateOpen;  // a second class of the same name gets open + number + close
    const char* duplicateClose;
    std::string (*postingLead)(const std::string& name);  // a posting line up to its amount
};

struct BookAccount {
    std::string name;
    AccountType type = AccountType::Equity;
    bool inChart = false;  // made from CLASS or BANK (else declared when the register uses it)
    bool used = false;     // outside the chart: found used (and in usedOutsideChart)
    std::string postingLead;  // the start of a posting line to the account, up to the amount
};

struct BookAccounts {
    std::array<BookAccount, kMaxClasses + 1> classAccount;
    std::array<BookAccount, kBankNumbers> bankAccount;
    BookAccount nonBank;
    BookAccount opening;
    BookAccount rounding;
    std::map<std::string, const BookAccount*> usedOutsideChart;  // filled as entries are made
};

BookAccounts MakeBookAccounts(const Tables& t, const AccountStyle& style);

struct BookPosting {
    const BookAccount* account = nullptr;
    ExactDecimal amount;
    int assertedBank = 0;   // 1 or 2 when the posting asserts that bank's running balance
    ExactDecimal balance;   // the balance asserted after the posting
    // Whole-cent books made in whole numbers: the amount and the balance are these cents
    // (`amount` and `balance` are left as they were).
    bool inCents = false;
    std::int64_t amountCents = 0;
    std::int64_t balanceCents = 0;
    bool AmountIsZero() const { return inCents ? amountCents == 0 : IsZero(amount); }
};

// The postings of an entry, kept in place: two for the record, and for each of banks 1 and 2 an
// assertion of its own and a rounding.
class BookPostings {
public:
    static constexpr std::size_t kMost = 2 + 2 * kBalancedBanks;
    void clear() { count_ = 0; }
    // A plain posting of `amount` to `account`, made in its place.
    BookPosting& Add(const BookAccount& account, ExactDecimal amount) {
        BookPosting& posting = postings_.at(count_++);
        posting.account = &account;
        posting.amount = std::move(amount);
        posting.assertedBank = 0;
        posting.balance = ExactDecimal{};
        posting.inCents = false;
        return posting;
    }
    // A posting of a whole number of cents, made in its place.
    BookPosting& AddCents(const BookAccount& account, std::int64_t cents) {
        BookPosting& posting = postings_.at(count_++);
        posting.account = &account;
        posting.inCents = true;
        posting.amountCents = cents;
        posting.assertedBank = 0;
        return posting;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    BookPosting& operator[](std::size_t i) { return postings_[i]; }
    const BookPosting* begin() const { return postings_.data(); }
    const BookPosting* end() const { return postings_.data() + count_; }

private:
    std::array<BookPosting, kMost> postings_;
    std::size_t count_ = 0;
};

struct BookEntry {
    long record = 0;
    int month = 1;
    int day = 1;
    bool ownDate = true;
    int storedMonth = 0;  // the record's own month and day
    int storedDay = 0;
    bool cleared = false;
    long checkNumber = 0;  // the code: a bank entry's check number other than 0, else 0
    bool isVoid = false;
    std::string voidAmount;        // the amount of a void, as exact text
    // The texts as code page 437 bytes, leading and trailing blanks cut (each format writes
    // them in UTF-8 its own way). They lie in the record last read and the walk's tables.
    std::string_view payee;
    std::string_view description;
    std::string_view contractor;   // the contractor's name, empty for none
    BookPostings postings;
};

struct BookNotes {
    long redatedRecords = 0;      // records dated with the record before them
    long firstRedatedRecord = 0;  // the first of them, by record number
};

// The books being walked: the accounts and what the tools will hold for banks 1 and 2.
struct BookWalk {
    int year = 0;
    bool exact = false;  // exact values, else whole cents
    BookAccounts accounts;
    int lastMonth = 1;
    int lastDay = 1;
    bool dated = false;
    // The exact balance the tools hold for banks 1 and 2 after the entries made so far, taking
    // every assertion so far as met.
    std::array<ExactDecimal, kBalancedBanks + 1> ledger;
    // While ledgerInCents, the ledger is these whole cents instead (entries made in whole
    // numbers keep it so).
    bool ledgerInCents = false;
    std::array<std::int64_t, kBalancedBanks + 1> ledgerCents{};
    std::array<ExactDecimal, kBalancedBanks + 1> opening;  // before record 1
    // For whole cents: the stored balance of the last record that is not empty, plus what the
    // empty records after it moved, as doubles: what the next stored balance should be.
    std::array<double, kBalancedBanks + 1> expected{};
    bool roundingUsed = false;
    BookNotes notes;
    // The name each contractor number gives an entry (blanks cut; "contractor N" for a
    // contractor without a name).
    std::array<std::string, kBankNumbers> contractorText;
};

// Starts a walk of the register: the accounts and the balances of banks 1 and 2 before record 1
// (the stored balances of the first record that is not empty, less what the records up to it
// moved).
void StartBookWalk(ExportBooks& p, int year, bool exact, const AccountStyle& style, BookWalk& walk);

// A register value as the books post it: its exact decimal, or rounded to whole cents.
inline ExactDecimal BookAmount(const BookWalk& walk, double value) {
    return walk.exact ? DecimalOf(value) : WholeCentsDecimal(value);
}

// Reads the whole register and marks every account beyond those of CLASS and BANK that its
// entries can use (the accounts of the class and bank numbers the records carry, and banks 1
// and 2 where a stored balance is not 0), so that a journal declares them before their first
// use. The rounding account is not among them.
void MarkAccountsOutsideChart(ExportBooks& p, BookWalk& walk);

// The opening-balances entry (no postings when there is nothing to open), dated like the entry
// of record 1, which is made first.
BookEntry OpeningEntry(ExportBooks& p, BookWalk& walk);

// Reads record n and makes its entry. Records are made in order from 1.
void MakeRecordEntry(ExportBooks& p, BookWalk& walk, long n, BookEntry& entry);

// The accounts beyond those of CLASS and BANK that the entries used, rounding last.
std::vector<const BookAccount*> AccountsOutsideChart(const BookWalk& walk);

}  // namespace tallybook
