/*
 * Builds the import plan: for each statement line a proposed register entry, an action and its
 * candidates. MatchStatement makes two passes. The first skips lines already imported or repeated
 * in the file and matches numbered withdrawals by check number; it hands every other line on to a
 * second pass that matches by cents within the days window. The `taken` flags, kept through both
 * passes, stop any open entry from being proposed for two lines, so check-number matches claim
 * their entries first. Nearest orders and caps the candidates, and Mark claims the first of them.
 */
#include "import/import_plan.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_set>

namespace tallybook {

namespace {

// The candidates not taken yet, nearest date first (the earlier entry in the walk over the books
// first at the same distance), at most kMostCandidates, into `nearest`. `near` is room the
// caller keeps from line to line: each candidate's distance and order, and its index.
void Nearest(std::span<const std::uint32_t> found, const BookIndex& index, const std::vector<bool>& taken,
             const CalendarDate& date, int days, std::vector<std::pair<std::uint64_t, std::uint32_t>>& near,
             std::vector<std::uint32_t>& nearest) {
    const long target = DayNumber(date.year, date.month, date.day);
    near.clear();
    for (std::uint32_t i : found) {
        // A claimed entry is passed over even when it is the nearest.
        if (taken[i]) continue;
        const OpenEntry& e = index.entries[i];
        const int apart = DaysApart(e, date, target);
        // Distance in the high 32 bits and walk order in the low ones, so a plain sort orders by
        // distance, then order: distance 2, order 5 sorts before distance 3, order 0.
        if (apart <= days) near.push_back({static_cast<std::uint64_t>(apart) << 32 | e.order, i});
    }
    std::sort(near.begin(), near.end());
    // The cap comes after the sort, so the nine nearest are the ones kept.
    if (near.size() > kMostCandidates) near.resize(kMostCandidates);
    nearest.clear();
    for (const auto& [apartAndOrder, i] : near) nearest.push_back(i);
}

// Only the first candidate is claimed; the others stay on the plan as the screen's choices.
// `candidates` must not be empty, and every call passes a non-empty list.
void Mark(LinePlan& plan, const std::vector<std::uint32_t>& candidates, std::vector<bool>& taken) {
    plan.action = LineAction::Mark;
    plan.candidates = candidates;
    plan.chosen = 0;
    taken[plan.candidates.front()] = true;
}

// A check number has no date window: a check may reach the bank months after it was written.
constexpr int kAnyDistance = 1 << 21;

}  // namespace

NewEntry ProposedEntry(const StatementLine& line, const BookIndex& index, const ImportRules& rules) {
    NewEntry e;
    e.month = line.date.month;
    e.day = line.date.day;
    // The payee is cut to 23 characters, and the description, the memo or else the payee, to 25.
    e.payee = line.payee.substr(0, 23);
    e.description = (line.memo.empty() ? line.payee : line.memo).substr(0, 25);
    e.amount = std::fabs(line.amount);
    if (line.amount >= 0) {
        e.checkNumber = 0;
    } else {
        // A line of -42.50 with no check number gives an amount of 42.50 and check number 10000; a
        // deposit always gets 0.
        e.checkNumber = line.checkNumber > 0 ? line.checkNumber : kWithdrawalCheckNumber;
    }
    // A payee rule wins over the class of the payee's last register entry; with neither, class and
    // contractor stay 0.
    if (const PayeeRule* rule = RuleForPayee(rules, line.payee)) {
        e.classNumber = rule->classNumber;
        e.contractorNumber = rule->contractorNumber;
    } else {
        auto last = index.lastClassOfPayee.find(PayeeKey(line.payee));
        if (last != index.lastClassOfPayee.end()) {
            e.classNumber = last->second.first;
            e.contractorNumber = last->second.second;
        }
    }
    return e;
}

ImportPlan MatchStatement(const Statement& statement, const BookIndex& index, const ImportedIds& ids,
                          const ImportRules& rules, const MatchOptions& options) {
    ImportPlan plan;
    plan.lines.resize(statement.lines.size());
    std::vector<bool> taken(index.entries.size(), false);
    std::unordered_set<std::string> inThisFile;  // id, date and amount of the lines before
    inThisFile.reserve(statement.lines.size());

    std::vector<std::size_t> byAmount;  // the lines left for the match by amount
    // Room kept from line to line.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> near;
    std::vector<std::uint32_t> numbered, same, differing, found;
    for (std::size_t i = 0; i < statement.lines.size(); ++i) {
        const StatementLine& line = statement.lines[i];
        LinePlan& p = plan.lines[i];
        p.entry = ProposedEntry(line, index, rules);
        // The id joined with the date and cents, so a reused id with another date or amount is not
        // taken for a repeat.
        const std::string key = line.fitid + "\n" + DateAndCents(line);
        // Within the file the first copy of a line is kept and every later copy is skipped, just
        // as an earlier import is.
        if (LineImported(ids, line) || !inThisFile.insert(key).second) {
            p.action = LineAction::Skip;
            p.note = LineNote::AlreadyImported;
            continue;
        }
        // Only a note: the line is still matched.
        if (IdKnown(ids, line.fitid)) p.note = LineNote::IdReused;
        // Deposits and lines without a check number are matched by amount alone.
        if (line.checkNumber <= 0 || line.amount >= 0) {
            byAmount.push_back(i);
            continue;
        }
        // Check numbers ignore the date window, but the candidates still come nearest first.
        Nearest(EntriesNumbered(index, line.checkNumber), index, taken, line.date, kAnyDistance, near, numbered);
        same.clear();
        differing.clear();
        for (std::uint32_t e : numbered) {
            const OpenEntry& entry = index.entries[e];
            if (entry.cents == CentsOf(line.amount)) {
                same.push_back(e);
            } else if (entry.file == BookFile::Register) {
                // An entry with the same number but other cents blocks the line only when it is in
                // the register.
                differing.push_back(e);  // a payroll check of another amount is another check
            }
        }
        if (!same.empty()) {
            Mark(p, same, taken);
        } else if (!differing.empty()) {
            p.action = LineAction::Skip;
            p.note = LineNote::AmountDiffers;
            p.candidates = differing;
        } else if (index.clearedNumbers[static_cast<std::size_t>(std::min(line.checkNumber, 32767))]) {
            p.action = LineAction::Skip;
            p.note = LineNote::ClearedBefore;
        } else {
            // A numbered withdrawal with no open or cleared check of its number falls to the
            // amount pass.
            byAmount.push_back(i);
        }
    }
    for (std::size_t i : byAmount) {
        const StatementLine& line = statement.lines[i];
        LinePlan& p = plan.lines[i];
        found.clear();
        EntriesOfCentsNear(index, CentsOf(line.amount), line.date, options.days, found);
        // The amount pass uses the window from the options, and Nearest drops the entries already
        // taken.
        Nearest(found, index, taken, line.date, options.days, near, numbered);
        if (!numbered.empty()) {
            Mark(p, numbered, taken);
        } else {
            // With no open entry near, the line is proposed as the entry ProposedEntry built.
            p.action = LineAction::Add;
        }
    }
    return plan;
}

bool EntryTakenTwice(const ImportPlan& plan) {
    std::unordered_set<std::uint32_t> marked;
    for (const LinePlan& p : plan.lines) {
        // Tests the chosen candidate, not the first, since the screen can change the choice; it
        // stops at the first entry seen twice.
        if (p.action == LineAction::Mark && !marked.insert(p.candidates[p.chosen]).second) return true;
    }
    return false;
}

}  // namespace tallybook
