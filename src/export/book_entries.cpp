#include "export/book_entries.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "export/export_books.h"
#include "export/export_writer.h"
#include "formats/number_format.h"
#include "platform/clock.h"
#include "platform/mbf.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

// A stored balance that differs from the sum before it by no more than this part of the
// numbers involved (a few units in the last of a double's 53 binary digits) is rounding of the
// binary arithmetic that worked it out, not a wrong balance.
constexpr int kRoundingBinaryDigits = 50;

// `base`, or `base` followed by the suffix as often as needed to be a name no earlier account
// has.
std::string UniqueName(std::set<std::string>& taken, std::string base, const std::string& suffix) {
    while (!taken.insert(base).second) base += suffix;
    return base;
}

// ---- Postings and balances ----

const BookAccount& Use(BookWalk& w, BookAccount& account) {
    if (!account.inChart && !account.used) {
        account.used = true;
        w.accounts.usedOutsideChart.emplace(account.name, &account);
    }
    return account;
}

const BookAccount& ClassAccount(BookWalk& w, int classNumber) {
    return Use(w, w.accounts.classAccount[static_cast<std::size_t>(classNumber)]);
}

const BookAccount& BankAccount(BookWalk& w, int bankNumber) {
    return Use(w, w.accounts.bankAccount[static_cast<std::size_t>(bankNumber)]);
}

// What the record adds to bank b (1 or 2), as the books post it.
ExactDecimal MovementOfBank(const BookWalk& w, const TransactionRecord& t, int b) {
    return t.bankNumber == b ? BookAmount(w, BankMovement(t)) : ExactDecimal{};
}

// In whole-cent books, a stored balance that differs from the one expected by less than half a
// cent is rounding: the register's figures agree to the cent.
constexpr double kHalfCent = 0.005;

Money StoredBalance(const TransactionRecord& t, int b) { return b == 1 ? t.bank1Balance : t.bank2Balance; }

// Whether `difference` between a stored balance and the sum before it is rounding (see
// kRoundingBinaryDigits).
bool IsRounding(const ExactDecimal& difference, const ExactDecimal& before, Money amount, Money stored) {
    double scale = std::max({std::fabs(NearestDouble(before)), std::fabs(amount), std::fabs(stored)});
    return std::fabs(NearestDouble(difference)) <= std::ldexp(scale, -kRoundingBinaryDigits);
}

// Dates the record: its own date when that is a date of the year not before the last one,
// otherwise the last one (1 January at first). Returns whether it is its own.
bool DateRecord(const TransactionRecord& t, BookWalk& w) {
    const bool own = IsDateOfYear(w.year, t.month, t.day) &&
                     (!w.dated || t.month > w.lastMonth || (t.month == w.lastMonth && t.day >= w.lastDay));
    if (own) {
        w.lastMonth = t.month;
        w.lastDay = t.day;
    }
    w.dated = true;
    return own;
}

// A text of the register as an entry's: its bytes, leading and trailing blanks cut.
std::string_view EntryText(std::string_view bytes) { return TrimmedText(bytes, true); }

// A number of whole cents held in the small form, as cents; false for any other (a fraction of
// a cent, or one so large that sums of it could leave 64 bits).
bool CentsOf(const ExactDecimal& d, std::int64_t& cents) {
    constexpr std::int64_t kLimit = 10000000000000000;  // 10^16
    if (!d.digits.empty() || d.scale > 2 || d.mantissa >= kLimit || d.mantissa <= -kLimit) return false;
    cents = d.mantissa * exact_decimal::kPowersOfTen[static_cast<std::size_t>(2 - d.scale)];
    return true;
}

// Whether rounding alone makes a whole-cent stored balance differ from the ledger: the stored
// double is within half a cent, or a few units of its last binary digit, of the one expected.
bool IsCentRounding(double stored, double expected, double expectedBefore, double moved) {
    const double off = stored - expected;
    const double scale = std::max({std::fabs(expectedBefore), std::fabs(moved), std::fabs(stored)});
    return std::fabs(off) < kHalfCent || std::fabs(off) <= std::ldexp(scale, -kRoundingBinaryDigits);
}

// The postings of the record just read, for whole-cent books whose figures (the record's amount,
// its stored balances and the ledger of banks 1 and 2) are all plain cents: worked out in whole
// numbers, to the same entry as the decimal path below makes. False, with nothing changed,
// where a figure is not (a value of ten million or more, one on a half cent, exact books).
bool MakeCentsPostings(ExportBooks& p, BookWalk& w, BookEntry& entry) {
    const TransactionRecord& t = p.current;
    if (w.exact) return false;
    const bool moves = MovesBank(t);
    const bool isVoid = !moves && IsVoidedCheck(t);
    const bool empty = IsEmptyEntry(t);
    const Money movementValue = moves ? BankMovement(t) : 0;
    std::int64_t amount = 0;  // what the record moves (its bank's movement, or a non-bank amount)
    if (!isVoid && !QuickWholeCents(moves ? movementValue : t.amount, amount)) return false;
    std::array<std::int64_t, kBalancedBanks + 1> ledger = w.ledgerCents;
    std::array<std::int64_t, kBalancedBanks + 1> stored{};
    for (int b = 1; b <= kBalancedBanks; ++b) {
        if (!w.ledgerInCents && !CentsOf(w.ledger[b], ledger[b])) return false;
        if (!empty && !QuickWholeCents(StoredBalance(t, b), stored[b])) return false;
    }

    BookPostings& postings = entry.postings;
    const std::int64_t recordMovement = moves ? amount : 0;
    if (moves) {
        postings.AddCents(ClassAccount(w, t.classNumber), -amount);
        postings.AddCents(BankAccount(w, t.bankNumber), amount);
    } else if (isVoid) {
        entry.isVoid = true;
        entry.voidAmount = DecimalText(WholeCentsDecimal(t.amount));
        postings.AddCents(ClassAccount(w, t.classNumber), 0);
        postings.AddCents(BankAccount(w, t.bankNumber), 0);
    } else {
        const std::int64_t toClass = ClassKind(p.tables, t.classNumber) == kRevenueClass ? -amount : amount;
        postings.AddCents(ClassAccount(w, t.classNumber), toClass);
        postings.AddCents(w.accounts.nonBank, -toClass);
    }
    for (int b = 1; b <= kBalancedBanks; ++b) {
        const bool postsHere = t.bankNumber == b;
        const std::int64_t movement = postsHere ? recordMovement : 0;
        const double expectedBefore = w.expected[b];
        ledger[b] += movement;
        if (postsHere) w.expected[b] += movementValue;
        if (empty) continue;
        const std::int64_t difference = stored[b] - ledger[b];
        const Money storedValue = StoredBalance(t, b);
        const bool rounding =
            difference != 0 && IsCentRounding(storedValue, w.expected[b], expectedBefore, movement == 0 ? 0 : t.amount);
        w.expected[b] = storedValue;
        if (postsHere) {
            BookPosting& bank = postings[1];
            if (rounding) bank.amountCents = recordMovement + difference;
            bank.assertedBank = b;
            bank.balanceCents = stored[b];
        } else if (difference != 0) {
            BookPosting& bank = postings.AddCents(BankAccount(w, b), rounding ? difference : 0);
            bank.assertedBank = b;
            bank.balanceCents = stored[b];
        }
        if (rounding) {
            postings.AddCents(Use(w, w.accounts.rounding), -difference);
            w.roundingUsed = true;
        }
        ledger[b] = stored[b];
    }
    w.ledgerCents = ledger;
    w.ledgerInCents = true;
    return true;
}

}  // namespace

BookAccounts MakeBookAccounts(const Tables& t, const AccountStyle& style) {
    BookAccounts a;
    std::set<std::string> taken{style.unclassified, style.nonBank, style.opening, style.rounding};
    a.nonBank = {style.nonBank, AccountType::Asset, true, false, {}};
    a.opening = {style.opening, AccountType::Equity, true, false, {}};
    a.rounding = {style.rounding, AccountType::Equity, false, false, {}};
    a.classAccount[0] = {style.unclassified, AccountType::Equity, false, false, {}};
    for (int n = 1; n <= kMaxClasses; ++n) {
        const std::string number = style.numberedClass + std::to_string(n);
        std::string parent = style.unclassified;
        std::string part = number;
        BookAccount& account = a.classAccount[static_cast<std::size_t>(n)];
        account.type = AccountType::Equity;
        if (n <= t.classes.classCount) {
            const ClassEntry& c = t.classes.entries[static_cast<std::size_t>(n)];
            switch (c.classKind) {
                case kExpenseClass:
                    parent = style.expense;
                    account.type = AccountType::Expense;
                    break;
                case kRevenueClass:
                    parent = style.revenue;
                    account.type = AccountType::Revenue;
                    break;
                case kNeitherClass: parent = style.neither; break;
                default: break;
            }
            part = style.part(c.className);
            if (part.empty()) part = number;
            account.inChart = true;
        }
        account.name = UniqueName(taken, parent + ":" + part, style.duplicateOpen + number + style.duplicateClose);
    }
    for (int n = 1; n < kBankNumbers; ++n) {
        const std::string number = style.numberedBank + std::to_string(n);
        std::string part = number;
        BookAccount& account = a.bankAccount[static_cast<std::size_t>(n)];
        account.type = AccountType::Cash;
        if (n <= t.banks.bankCount) {
            part = style.part(t.banks.bankName[static_cast<std::size_t>(n)]);
            if (part.empty()) part = number;
            account.inChart = true;
        }
        account.name = UniqueName(taken, std::string(style.bank) + ":" + part,
                                  style.duplicateOpen + number + style.duplicateClose);
    }
    for (BookAccount& account : a.classAccount) account.postingLead = style.postingLead(account.name);
    for (BookAccount& account : a.bankAccount) account.postingLead = style.postingLead(account.name);
    for (BookAccount* account : {&a.nonBank, &a.opening, &a.rounding}) account->postingLead = style.postingLead(account->name);
    return a;
}

void StartBookWalk(ExportBooks& p, int year, bool exact, const AccountStyle& style, BookWalk& walk) {
    walk = BookWalk{};
    walk.year = year;
    walk.exact = exact;
    walk.accounts = MakeBookAccounts(p.tables, style);
    for (int n = 1; n < kBankNumbers; ++n) {
        std::string& text = walk.contractorText[static_cast<std::size_t>(n)];
        text = EntryText(ContractorName(p.contractors, n));
        if (text.empty()) text = "contractor " + std::to_string(n);
    }
    std::array<ExactDecimal, kBalancedBanks + 1> moved;
    std::array<double, kBalancedBanks + 1> movedDouble{};
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterFigures(p, n);
        const TransactionRecord& t = p.current;
        for (int b = 1; b <= kBalancedBanks; ++b) {
            moved[b] = moved[b] + MovementOfBank(walk, t, b);
            if (t.bankNumber == b) movedDouble[b] += BankMovement(t);
        }
        if (!IsEmptyEntry(t)) {
            for (int b = 1; b <= kBalancedBanks; ++b) {
                walk.opening[b] = BookAmount(walk, StoredBalance(t, b)) - moved[b];
                walk.expected[b] = StoredBalance(t, b) - movedDouble[b];
            }
            break;
        }
    }
    walk.ledger = walk.opening;
}

void MarkAccountsOutsideChart(ExportBooks& p, BookWalk& w) {
    // Only the numbers are decoded, and the balances until both banks are marked.
    using namespace transact;
    TransactionBytes& bytes = p.currentBytes;
    std::array<bool, kBalancedBanks + 1> balanceSeen{};
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterBytes(p, n, bytes);
        ClassAccount(w, DecodeClassNumber(bytes));
        const int bankNumber = bytes[kBankNumber.offset];
        if (bankNumber != 0) BankAccount(w, bankNumber);
        if ((balanceSeen[1] && balanceSeen[2]) || bytes[kMonth.offset] == 0) continue;  // month 0: empty
        for (int b = 1; b <= kBalancedBanks; ++b) {
            const RecordField balance = b == 1 ? kBank1Balance : kBank2Balance;
            if (!balanceSeen[b] && MbfToDouble(bytes.data() + balance.offset) != 0) {
                BankAccount(w, b);
                balanceSeen[b] = true;
            }
        }
    }
}

BookEntry OpeningEntry(ExportBooks& p, BookWalk& walk) {
    BookEntry entry;
    entry.month = walk.lastMonth;
    entry.day = walk.lastDay;
    entry.description = "opening balances";
    ExactDecimal total;
    for (int b = 1; b <= kBalancedBanks; ++b) {
        // A bank BANK does not name gets an opening posting only when it has a balance.
        if (b > p.tables.banks.bankCount && IsZero(walk.opening[b])) continue;
        entry.postings.Add(BankAccount(walk, b), walk.opening[b]);
        total = total + walk.opening[b];
    }
    if (!entry.postings.empty()) entry.postings.Add(walk.accounts.opening, -total);
    return entry;
}

void MakeRecordEntry(ExportBooks& p, BookWalk& w, long n, BookEntry& entry) {
    ReadRegisterFigures(p, n);
    const TransactionRecord& t = p.current;
    // The entry starts afresh, keeping what its texts and postings have allocated.
    entry.ownDate = true;
    entry.cleared = false;
    entry.checkNumber = 0;
    entry.isVoid = false;
    entry.voidAmount.clear();
    entry.contractor = {};
    entry.postings.clear();
    entry.record = n;
    entry.ownDate = DateRecord(t, w);
    entry.storedMonth = t.month;
    entry.storedDay = t.day;
    entry.month = w.lastMonth;
    entry.day = w.lastDay;
    if (!entry.ownDate && w.notes.redatedRecords++ == 0) w.notes.firstRedatedRecord = n;
    entry.cleared = t.cleared == 'Y';
    if (t.bankNumber != 0) entry.checkNumber = t.checkNumber;
    entry.payee = EntryText(RegisterText(p.currentBytes, transact::kPayee));
    entry.description = EntryText(RegisterText(p.currentBytes, transact::kDescription));
    if (t.contractorNumber > 0 && t.contractorNumber < kBankNumbers) {
        entry.contractor = w.contractorText[static_cast<std::size_t>(t.contractorNumber)];
    }

    if (MakeCentsPostings(p, w, entry)) return;
    if (w.ledgerInCents) {
        for (int b = 1; b <= kBalancedBanks; ++b) w.ledger[b] = DecimalOfCents(w.ledgerCents[b]);
        w.ledgerInCents = false;
    }

    BookPostings& postings = entry.postings;
    int bankPosting = -1;
    // What the record adds to its bank, as the books post it (nothing for a void).
    const ExactDecimal recordMovement = MovesBank(t) ? BookAmount(w, BankMovement(t)) : ExactDecimal{};
    if (MovesBank(t)) {
        postings.Add(ClassAccount(w, t.classNumber), -recordMovement);
        bankPosting = 1;
        postings.Add(BankAccount(w, t.bankNumber), recordMovement);
    } else if (IsVoidedCheck(t)) {
        entry.isVoid = true;
        entry.voidAmount = DecimalText(BookAmount(w, t.amount));
        postings.Add(ClassAccount(w, t.classNumber), ExactDecimal{});
        bankPosting = 1;
        postings.Add(BankAccount(w, t.bankNumber), ExactDecimal{});
    } else {
        ExactDecimal amount = BookAmount(w, t.amount);
        ExactDecimal toClass = ClassKind(p.tables, t.classNumber) == kRevenueClass ? -amount : amount;
        postings.Add(ClassAccount(w, t.classNumber), toClass);
        postings.Add(w.accounts.nonBank, -toClass);
    }

    // Banks 1 and 2: assert the stored balance where the record posts to the bank, or where the
    // stored balance is not the one the tools hold. Empty records (month 0) assert nothing.
    static const ExactDecimal kNothing;
    for (int b = 1; b <= kBalancedBanks; ++b) {
        const bool postsHere = t.bankNumber == b;
        ExactDecimal& ledger = w.ledger[b];
        const ExactDecimal before = w.exact ? ledger : kNothing;  // what exact books weigh rounding by
        const ExactDecimal& movement = postsHere ? recordMovement : kNothing;
        const double expectedBefore = w.expected[b];
        if (!IsZero(movement)) ledger = ledger + movement;
        if (postsHere) w.expected[b] += BankMovement(t);
        if (IsEmptyEntry(t)) continue;
        ExactDecimal stored = BookAmount(w, StoredBalance(t, b));
        const ExactDecimal difference = stored - ledger;
        const Money moved = IsZero(movement) ? 0 : t.amount;
        // Rounding joins the bank's posting (or a posting of its own when the record does not
        // post to the bank), balanced by the rounding account, so the tools' sum is the stored
        // value.
        bool rounding = false;
        if (!IsZero(difference)) {
            if (w.exact) {
                rounding = IsRounding(difference, before, moved, StoredBalance(t, b));
            } else {
                rounding = IsCentRounding(StoredBalance(t, b), w.expected[b], expectedBefore, moved);
            }
        }
        w.expected[b] = StoredBalance(t, b);
        if (postsHere) {
            BookPosting& bank = postings[static_cast<std::size_t>(bankPosting)];
            if (rounding) bank.amount = bank.amount + difference;
            bank.assertedBank = b;
            bank.balance = stored;
        } else if (!IsZero(difference)) {
            BookPosting& bank = postings.Add(BankAccount(w, b), rounding ? difference : ExactDecimal{});
            bank.assertedBank = b;
            bank.balance = stored;
        }
        if (rounding) {
            postings.Add(Use(w, w.accounts.rounding), -difference);
            w.roundingUsed = true;
        }
        ledger = std::move(stored);
    }
}

std::vector<const BookAccount*> AccountsOutsideChart(const BookWalk& walk) {
    std::vector<const BookAccount*> accounts;
    for (const auto& [name, account] : walk.accounts.usedOutsideChart) {
        if (account != &walk.accounts.rounding) accounts.push_back(account);
    }
    if (walk.roundingUsed) accounts.push_back(&walk.accounts.rounding);
    return accounts;
}

}  // namespace tallybook
