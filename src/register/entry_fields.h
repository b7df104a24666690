#pragma once
// The field steps of new transaction entry, also used by the corrections of the view screen.
// Each step clears the prompt area, asks its question on row 8, reads the field on row 9, and
// writes the field's own row (rows 1-7) in the entry-screen form.

#include <string>
#include <string_view>

#include "shell/program.h"

namespace tallybook {

struct CheckNumberIndex;

// The description question and field; returns the text as typed (possibly empty).
std::string AskDescription(Program& p, std::string_view initialText);
// Stores a description (an empty one becomes a single blank) and rewrites row 1.
void SetDescription(Program& p, std::string text);
void PayeeStep(Program& p, std::string_view initialText);
void AmountStep(Program& p);
void ClassStep(Program& p);
// Bank number 0..bankCount, then the bank line: row 5, and both balances back to the old ones.
// A non-bank entry gets check number 0.
void BankStep(Program& p);
void BankLine(Program& p);
// Check number up to 10000, with the bank's next free number beside the question; a number
// another check of the bank has is used again only when the user says so. Then the check line
// with the balance arithmetic.
void CheckNumberStep(Program& p, CheckNumberIndex& index);
// Whether check number `number`, given to the current record in place of its own, may be
// stored: no other check of the record's bank has it, or the user answers yes to the new entry's
// question naming the record that has it, asked below the field just read.
bool CheckNumberMayBeStored(Program& p, int number);
void CheckLine(Program& p);
// Contractor number up to 100; a negative one pages through the contractors.
void ContractorStep(Program& p);

// Fills the rest of the cursor's row with blanks through column n (nothing when already past it).
void BlankThrough(Program& p, int column);

}  // namespace tallybook
