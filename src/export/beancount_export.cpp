#include "export/beancount_export.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <string>
#include <vector>

#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "export/export_writer.h"
#include "platform/clock.h"

namespace tallybook {

namespace {

constexpr const char* kCurrency = "USD";

bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The second byte of a Latin-1 letter written in UTF-8 as 0xC3 and this byte (À to ÿ, without
// the signs × and ÷). These are the letters of code page 437's accented ones.
bool IsLatinLetterByte(unsigned char c) { return c >= 0x80 && c <= 0xBF && c != 0x97 && c != 0xB7; }

// A class or bank name as one part of a beancount account name, which takes letters, digits and
// dashes only and must start with a capital letter or a digit: ASCII and accented Latin letters
// and digits are kept, every other run of characters becomes one dash, and the first letter is
// made a capital (à to þ have their capitals 0x20 below them). A name that still cannot start a
// part (it starts with ß or ÿ) gets "X-" before it.
std::string BeancountPart(const std::string& bytes) {
    const std::string text = ExportText(bytes);
    std::string part;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : static_cast<unsigned char>(0);
        if (IsAsciiLetterOrDigit(c)) {
            part.push_back(static_cast<char>(c));
        } else if (c == 0xC3 && IsLatinLetterByte(next)) {
            part.push_back(static_cast<char>(c));
            part.push_back(static_cast<char>(next));
            ++i;
        } else {
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
            if (!part.empty() && part.back() != '-') part.push_back('-');
        }
    }
    while (!part.empty() && part.back() == '-') part.pop_back();
    if (part.empty()) return part;
    const auto first = static_cast<unsigned char>(part[0]);
    if (first >= 'a' && first <= 'z') {
        part[0] = static_cast<char>(first - 'a' + 'A');
    } else if (first == 0xC3) {
        const auto second = static_cast<unsigned char>(part[1]);
        if (second >= 0xA0 && second <= 0xBE) {
            part[1] = static_cast<char>(second - 0x20);
        } else if (second > 0x9E) {
            part.insert(0, "X-");  // ß, ÿ
        }
    }
    return part;
}

// A posting line up to its amount.
std::string PostingLead(const std::string& name) { return "  " + name + "  "; }

constexpr AccountStyle kBeancountStyle = {
    "Assets:Bank",         "Assets:Non-bank",          "Expenses",        "Income", "Equity",
    "Equity:Unclassified", "Equity:Opening-balances", "Equity:Rounding", BeancountPart,
    "Class-",              "Bank-",                    "-",               "",       PostingLead,
};

struct Day {
    int year = 0;
    int month = 1;
    int day = 1;
};

Day NextDay(Day d) {
    if (IsDateOfYear(d.year, d.month, d.day + 1)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

std::string DateText(const Day& d) { return IsoDate(d.year, d.month, d.day); }

// The balance of a bank asserted after the last of the day's records that asserts it.
struct PendingBalance {
    bool pending = false;
    const BookAccount* account = nullptr;
    bool inCents = false;  // the balance is balanceCents
    ExactDecimal balance;
    std::int64_t balanceCents = 0;
    long firstRecord = 0;
    long lastRecord = 0;
};

// A text between double quotes, with quotes and backslashes escaped.
const TextForm kQuotedText{{'"', "\\\""}, {'\\', "\\\\"}};

void PutQuoted(ExportWriter& out, std::string_view bytes) {
    out.Put('"');
    out.PutText(bytes, kQuotedText);
    out.Put('"');
}

void PutDate(ExportWriter& out, const Day& d) { out.PutIsoDate(d.year, d.month, d.day); }

void PutPosting(ExportWriter& out, const BookPosting& posting) {
    out.Put(posting.account->postingLead);
    if (posting.inCents) {
        // Whole cents: the amount and the line's end built leftwards in one piece.
        constexpr std::string_view kEnd = " USD\n";
        static_assert(kEnd.substr(1, 3) == std::string_view(kCurrency));
        char text[kCentsTextChars + kEnd.size()];
        char* const end = text + sizeof text;
        std::memcpy(end - kEnd.size(), kEnd.data(), kEnd.size());
        const char* at = WriteCentsLeftward(end - kEnd.size(), posting.amountCents);
        out.Put(std::string_view(at, static_cast<std::size_t>(end - at)));
        return;
    }
    out.PutDecimal(posting.amount);
    out.Put(' ');
    out.Put(kCurrency);
    out.Put('\n');
}

void WriteEntry(ExportWriter& out, const BookEntry& e, const Day& day) {
    out.Put('\n');
    PutDate(out, day);
    out.Put(e.cleared || e.record == 0 ? " * " : " ! ");
    if (e.record == 0) {
        PutQuoted(out, e.description);
        out.Put('\n');
    } else {
        PutQuoted(out, e.payee);
        out.Put(' ');
        PutQuoted(out, e.description);
        out.Put("\n  record: ");
        out.PutNumber(e.record);
        out.Put('\n');
        if (e.checkNumber != 0) {
            out.Put("  check: ");
            out.PutNumber(e.checkNumber);
            out.Put('\n');
        }
        if (!e.contractor.empty()) {
            out.Put("  contractor: ");
            PutQuoted(out, e.contractor);
            out.Put('\n');
        }
        if (e.isVoid) {
            out.Put("  void-amount: ");
            out.Put(e.voidAmount);
            out.Put('\n');
        }
        if (!e.ownDate) {
            out.Put("  register-date: \"");
            out.PutTwoDigits(e.storedMonth);
            out.Put('-');
            out.PutTwoDigits(e.storedDay);
            out.Put("\"\n");
        }
    }
    for (const BookPosting& posting : e.postings) PutPosting(out, posting);
}

// beancount lets a balance differ from the one asserted by one unit of its last digit: whole
// cents are asserted with no such leeway ("~ 0.00"), so that a stored balance a cent out fails.
void WriteBalances(ExportWriter& out, std::array<PendingBalance, kBalancedBanks + 1>& pending, const Day& day,
                   bool exact) {
    const Day next = NextDay(day);
    for (int b = 1; b <= kBalancedBanks; ++b) {
        PendingBalance& p = pending[static_cast<std::size_t>(b)];
        if (!p.pending) continue;
        out.Put('\n');
        PutDate(out, next);
        out.Put(" balance ");
        out.Put(p.account->name);
        out.Put("  ");
        if (p.inCents) {
            out.PutCents(p.balanceCents);
        } else {
            out.PutDecimal(p.balance);
        }
        out.Put(exact ? " " : " ~ 0.00 ");
        out.Put(kCurrency);
        out.Put("\n  record: ");
        out.PutNumber(p.lastRecord);
        out.Put('\n');
        if (p.firstRecord != p.lastRecord) {
            out.Put("  first-record: ");
            out.PutNumber(p.firstRecord);
            out.Put('\n');
        }
        p = PendingBalance{};
    }
}

}  // namespace

void WriteRegisterBeancount(ExportBooks& p, int year, bool exact, std::ostream& out, BookNotes& notes) {
    BookWalk w;
    StartBookWalk(p, year, exact, kBeancountStyle, w);
    out << "; The register TRANSACT exported by tallybook for beancount: " << p.recordCount
        << (p.recordCount == 1 ? " record" : " records") << ", dated in " << year << ".\n"
        << ";\n"
        << "; One transaction per record, in record order, with its record number; \"*\" marks a\n";
    if (exact) {
        out << "; cleared entry, \"!\" one not cleared. Amounts are the exact values the register\n"
            << "; holds. After each day a balance assertion checks the running balance that the day's\n"
            << "; last record of the bank stores, so bean-check reports the first day on which a\n"
            << "; stored balance does not add up, naming its records.\n";
    } else {
        out << "; cleared entry, \"!\" one not cleared. Amounts are the register's in whole cents.\n"
            << "; After each day a balance assertion checks the running balance that the day's last\n"
            << "; record of the bank stores, in whole cents, so bean-check reports the first day on\n"
            << "; which a stored balance does not add up, naming its records. Where the register's\n"
            << "; cent figures differ by rounding alone, the difference joins the bank's posting,\n"
            << "; balanced by " << w.accounts.rounding.name << ". --exact exports the exact values.\n";
    }
    out << "\n"
        << "option \"title\" \"" << "tallybook register " << year << "\"\n"
        << "option \"operating_currency\" \"" << kCurrency << "\"\n";

    const Day openDay{year, 1, 1};
    std::array<PendingBalance, kBalancedBanks + 1> pending;
    Day day = openDay;
    BookEntry entry;
    ExportWriter text(out);
    for (long n = 1; n <= p.recordCount; ++n) {
        MakeRecordEntry(p, w, n, entry);
        const Day entryDay{year, entry.month, entry.day};
        if (n == 1) {
            day = entryDay;
            const BookEntry opening = OpeningEntry(p, w);
            if (!opening.postings.empty()) WriteEntry(text, opening, day);
        }
        if (entryDay.month != day.month || entryDay.day != day.day) {
            WriteBalances(text, pending, day, exact);
            day = entryDay;
        }
        WriteEntry(text, entry, day);
        for (const BookPosting& posting : entry.postings) {
            if (posting.assertedBank == 0) {
                // A record that moves bank 1 or 2 without asserting its balance (an empty
                // record's month) leaves the day's balance unknown: nothing is asserted for it.
                for (int bank = 1; bank <= kBalancedBanks; ++bank) {
                    if (posting.account == &w.accounts.bankAccount[static_cast<std::size_t>(bank)] &&
                        !posting.AmountIsZero()) {
                        pending[static_cast<std::size_t>(bank)] = PendingBalance{};
                    }
                }
                continue;
            }
            PendingBalance& b = pending[static_cast<std::size_t>(posting.assertedBank)];
            if (!b.pending) b.firstRecord = n;
            b.pending = true;
            b.account = posting.account;
            b.inCents = posting.inCents;
            if (posting.inCents) {
                b.balanceCents = posting.balanceCents;
            } else {
                b.balance = posting.balance;
            }
            b.lastRecord = n;
        }
    }
    WriteBalances(text, pending, day, exact);
    text.Flush();

    // Every account opens on 1 January of the year, before any entry (entries are never dated
    // before it); beancount takes directives in date order wherever they stand in the file.
    out << '\n';
    const Tables& t = p.tables;
    std::vector<const BookAccount*> accounts;
    for (int n = 1; n <= t.banks.bankCount && n < kBankNumbers; ++n) {
        accounts.push_back(&w.accounts.bankAccount[static_cast<std::size_t>(n)]);
    }
    accounts.push_back(&w.accounts.nonBank);
    for (int n = 1; n <= t.classes.classCount; ++n) {
        accounts.push_back(&w.accounts.classAccount[static_cast<std::size_t>(n)]);
    }
    accounts.push_back(&w.accounts.opening);
    for (const BookAccount* account : AccountsOutsideChart(w)) accounts.push_back(account);
    for (const BookAccount* account : accounts) {
        out << DateText(openDay) << " open " << account->name << "  " << kCurrency << '\n';
    }
    notes = w.notes;
}

}  // namespace tallybook
