#pragma once
// What an import proposes for each statement line: mark the open entry it matches cleared, add
// it to the register as a new entry, or leave it. The user changes any of it on the confirm
// screen before anything is stored.

#include <cstdint>
#include <string>
#include <vector>

#include "import/book_index.h"
#include "import/import_rules.h"
#include "import/imported_ids.h"
#include "import/statement.h"

namespace tallybook {

enum class LineAction { Mark, Add, Skip };

// Why a line is proposed as it is, for the screen.
enum class LineNote {
    None,
    AlreadyImported,  // its id, date and amount were imported before: nothing changes
    AmountDiffers,    // the open check of its number has another amount: not marked by itself
    ClearedBefore,    // the check of its number was cleared before
    IdReused,         // its id was imported before with another date or amount
};

// A register entry to add for a line the register lacks.
struct NewEntry {
    int month = 1;
    int day = 1;
    std::string description;  // code page 437, at most 25
    std::string payee;        // at most 23
    Money amount = 0;         // as the register holds it: positive
    int checkNumber = 0;      // 0 a deposit; a check's number, or kWithdrawalCheckNumber
    int classNumber = 0;
    int contractorNumber = 0;
};

// The check number of a new entry for money the bank took out without a check (a fee, a card
// payment): the highest number the entry screen takes, so that it is a check that lowers the
// balance and stands out as none of the business's own checks.
inline constexpr int kWithdrawalCheckNumber = 10000;

struct LinePlan {
    LineAction action = LineAction::Skip;
    LineNote note = LineNote::None;
    std::vector<std::uint32_t> candidates;  // open entries it may mark, the proposed one first
    std::size_t chosen = 0;                 // the candidate marked when the action is Mark
    NewEntry entry;                         // what Add stores
};

struct ImportPlan {
    std::vector<LinePlan> lines;  // one per statement line, in the statement's order
};

struct MatchOptions {
    int days = 7;  // how far apart a line and an entry matched by amount may be dated
};

inline constexpr std::size_t kMostCandidates = 9;

// Matches every line: by check number first (the register's checks, then the payroll checks
// with the same amount), then by amount and direction within `days`, nearest date first. Each
// open entry goes to one line at most. A line already imported is skipped.
ImportPlan MatchStatement(const Statement& statement, const BookIndex& index, const ImportedIds& ids,
                          const ImportRules& rules, const MatchOptions& options);

// The entry proposed for a line the register lacks: its date, texts and amount, the check
// number of a check or kWithdrawalCheckNumber, the class and contractor of the first payee rule
// that fits, else of the last register entry paid to the same payee.
NewEntry ProposedEntry(const StatementLine& line, const BookIndex& index, const ImportRules& rules);

// Whether an entry is marked by two lines of the plan (the confirm screen refuses to store that).
bool EntryTakenTwice(const ImportPlan& plan);

}  // namespace tallybook
