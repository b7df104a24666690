#include "export/journal_export.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "export/book_entries.h"
#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "export/export_writer.h"

namespace tallybook {

namespace {

constexpr int kAccountColumns = 40;   // posting lines: account, then the amount right-aligned
constexpr int kAmountColumns = 14;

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

// The number of characters of UTF-8 text.
int DisplayWidth(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A posting line up to its amount: the account, then blanks to the amount's column (two at
// least).
std::string PostingLead(const std::string& name) {
    return "    " + name + std::string(static_cast<std::size_t>(std::max(2, kAccountColumns - DisplayWidth(name))), ' ');
}

constexpr AccountStyle kJournalStyle = {
    "assets:bank",  "assets:non-bank",          "expenses",        "revenue", "equity",
    "equity:unclassified", "equity:opening balances", "equity:rounding", AccountPart,
    "class ",       "bank ",                    " (",              ")",       PostingLead,
};

// The account types as hledger declares them.
const char* TypeLetter(AccountType type) {
    switch (type) {
        case AccountType::Cash: return "C";
        case AccountType::Asset: return "A";
        case AccountType::Equity: return "E";
        case AccountType::Revenue: return "R";
        case AccountType::Expense: return "X";
    }
    return "E";
}

// The type tag stands in a comment on the line below the directive: ledger takes only the name
// on the directive's own line (a comment there becomes part of the name, and `ledger --strict`
// then knows none of the accounts the postings use), while hledger reads the tags of the
// indented comment lines below it as the account's.
void DeclareAccount(std::ostream& out, const BookAccount& account) {
    out << "account " << account.name << "\n    ; type: " << TypeLetter(account.type) << '\n';
}

// ---- Texts ----

// A description or payee on the transaction line: a semicolon would start a comment and is
// written as ",", a bar would split payee from note and is written as "/".
const TextForm kJournalText{{';', ","}, {'|', "/"}};
// A tag value ends at a comma, which is written as ";" inside it.
const TextForm kTagValue{{',', ";"}};

// A dollar amount right-aligned in its columns.
void PutAmount(ExportWriter& out, const ExactDecimal& amount) {
    char text[kDecimalTextChars + 1];
    text[0] = '$';
    std::size_t length = DecimalTextChars(amount, text + 1);
    if (length == 0) {
        const std::string large = "$" + DecimalText(amount);
        out.PutBlanks(static_cast<std::size_t>(std::max(0, kAmountColumns - static_cast<int>(large.size()))));
        out.Put(large);
        return;
    }
    length += 1;
    const auto columns = static_cast<std::size_t>(kAmountColumns);
    if (length < columns) out.PutBlanks(columns - length);
    out.Put(std::string_view(text, length));
}

// A posting line of whole cents after its lead: the amount right-aligned in its columns, then
// the balance it asserts, built leftwards from the line's end in one piece.
void PutCentsPostingEnd(ExportWriter& out, const BookPosting& posting) {
    char text[2 * kCentsTextChars + 24];
    char* const end = text + sizeof text;
    char* at = end;
    *--at = '\n';
    if (posting.assertedBank != 0) {
        at = WriteCentsLeftward(at, posting.balanceCents);
        at -= 4;
        std::memcpy(at, " = $", 4);
    }
    char* const amountEnd = at;
    std::memset(amountEnd - kAmountColumns, ' ', kAmountColumns);
    at = WriteCentsLeftward(at, posting.amountCents);
    *--at = '$';
    at = std::min(at, amountEnd - kAmountColumns);
    out.Put(std::string_view(at, static_cast<std::size_t>(end - at)));
}

void PutPosting(ExportWriter& out, const BookPosting& posting) {
    out.Put(posting.account->postingLead);
    if (posting.inCents) return PutCentsPostingEnd(out, posting);
    PutAmount(out, posting.amount);
    if (posting.assertedBank != 0) {
        out.Put(" = $");
        out.PutDecimal(posting.balance);
    }
    out.Put('\n');
}

void WriteHeader(ExportBooks& p, BookWalk& w, std::ostream& out) {
    out << "; The register TRANSACT exported by tallybook for hledger and ledger: "
        << p.recordCount << (p.recordCount == 1 ? " record" : " records") << ", dated in "
        << w.year << ".\n"
        << ";\n"
        << "; One transaction per record, in record order, tagged with its record number. Amounts\n";
    if (w.exact) {
        out << "; are the exact values the register holds. Each bank entry asserts the running balance\n"
            << "; its record stores, so `hledger check` stops at the first record whose stored balance\n"
            << "; does not add up. A difference of a few units in the last binary digit of a balance is\n"
            << "; rounding of the register's arithmetic: it joins the bank's posting, balanced by\n"
            << "; " << w.accounts.rounding.name << ".\n";
    } else {
        out << "; are the register's in whole cents, and each bank entry asserts the running balance its\n"
            << "; record stores, in whole cents, so `hledger check` stops at the first record whose\n"
            << "; stored balance does not add up. Where the register's cent figures differ by rounding\n"
            << "; alone (less than half a cent before rounding), the difference joins the bank's\n"
            << "; posting, balanced by " << w.accounts.rounding.name << ". --exact exports the exact values.\n";
    }
    out << "\n"
        << "commodity $\n"
        << "    format $1000.00\n"
        << "\n";
    const Tables& t = p.tables;
    for (int n = 1; n <= t.banks.bankCount && n < kBankNumbers; ++n) {
        DeclareAccount(out, w.accounts.bankAccount[static_cast<std::size_t>(n)]);
    }
    DeclareAccount(out, w.accounts.nonBank);
    for (int n = 1; n <= t.classes.classCount; ++n) {
        DeclareAccount(out, w.accounts.classAccount[static_cast<std::size_t>(n)]);
    }
    DeclareAccount(out, w.accounts.opening);
    // ledger knows only the accounts declared before their first use: the rounding account and
    // those the register's numbers lead to (MarkAccountsOutsideChart) are declared here too.
    DeclareAccount(out, w.accounts.rounding);
    const std::vector<const BookAccount*> extra = AccountsOutsideChart(w);
    if (!extra.empty()) {
        out << "\n; Accounts beyond those of CLASS and BANK that the register uses.\n";
        for (const BookAccount* account : extra) DeclareAccount(out, *account);
    }
}

void PutDate(ExportWriter& out, int year, const BookEntry& e) { out.PutIsoDate(year, e.month, e.day); }

void WriteOpening(ExportWriter& out, const BookEntry& opening, int year) {
    if (opening.postings.empty()) return;
    out.Put('\n');
    PutDate(out, year, opening);
    out.Put(" opening balances\n"
            "    ; the bank balances the register starts from\n");
    for (const BookPosting& posting : opening.postings) PutPosting(out, posting);
}

void WriteEntry(ExportWriter& out, const BookEntry& e, int year) {
    out.Put('\n');
    PutDate(out, year, e);
    if (e.cleared) out.Put(" *");
    // The text: PAYEE | DESCRIPTION, or the one there is. A leading "*" or "!" would be read as
    // the status, "(" as the start of a code; a code, empty if need be, ends both.
    const std::string_view first = e.payee.empty() ? e.description : e.payee;
    if (e.checkNumber != 0 || (!first.empty() && (first[0] == '*' || first[0] == '!' || first[0] == '('))) {
        out.Put(" (");
        if (e.checkNumber != 0) out.PutNumber(e.checkNumber);
        out.Put(')');
    }
    if (!first.empty()) {
        out.Put(' ');
        out.PutText(first, kJournalText);
        if (!e.payee.empty() && !e.description.empty()) {
            out.Put(" | ");
            out.PutText(e.description, kJournalText);
        }
    }
    out.Put("\n    ; record:");
    out.PutNumber(e.record);
    if (!e.contractor.empty()) {
        out.Put(", contractor:");
        out.PutText(e.contractor, kTagValue);
    }
    if (e.isVoid) {
        out.Put(", void-amount:");
        out.Put(e.voidAmount);
    }
    if (!e.ownDate) {
        out.Put(", register-date:");
        out.PutTwoDigits(e.storedMonth);
        out.Put('-');
        out.PutTwoDigits(e.storedDay);
    }
    out.Put('\n');
    for (const BookPosting& posting : e.postings) PutPosting(out, posting);
}

}  // namespace

void WriteRegisterJournal(ExportBooks& p, int year, bool exact, std::ostream& out, BookNotes& notes) {
    BookWalk w;
    StartBookWalk(p, year, exact, kJournalStyle, w);
    MarkAccountsOutsideChart(p, w);
    WriteHeader(p, w, out);
    const std::map<std::string, const BookAccount*> declared = w.accounts.usedOutsideChart;
    BookEntry entry;
    ExportWriter text(out);
    for (long n = 1; n <= p.recordCount; ++n) {
        MakeRecordEntry(p, w, n, entry);
        if (n == 1) WriteOpening(text, OpeningEntry(p, w), year);
        WriteEntry(text, entry, year);
    }
    text.Flush();
    // Every account the entries used was declared above; should one have been missed, it is
    // declared here, which hledger takes as well.
    std::vector<const BookAccount*> missed;
    for (const BookAccount* account : AccountsOutsideChart(w)) {
        if (account != &w.accounts.rounding && !declared.count(account->name)) missed.push_back(account);
    }
    if (!missed.empty()) {
        out << "\n; Accounts beyond those of CLASS and BANK that the register uses.\n";
        for (const BookAccount* account : missed) DeclareAccount(out, *account);
    }
    notes = w.notes;
}

}  // namespace tallybook
