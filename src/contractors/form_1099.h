#pragma once
// The 1099 forms: one pre-printed continuous form per contractor, the company as payer and the
// contractor, with the year total stored by the last totals run, as recipient.

#include <string>

#include "shell/program.h"

namespace tallybook {

// Reads the company lines afresh and opens CONTRACT, then lists the contractors and asks which
// form to print: a contractor number prints that form, -1 prints all of them (a key pressed
// meanwhile pauses after the current form), 0 returns. Asked again after every printing.
void Print1099Forms(Program& p);

// The calendar year of the books (the forms' year, the totals printout's): a closed year's folder
// (DIR/2023) is named for its year; the books of the running year are this year's.
std::string FormYear(const Program& p);

// Prints the form of contractor n (1 <= n <= contractorCount): always 22 printer lines, so the
// forms on continuous stock stay in step.
void Print1099Form(Program& p, int n);

}  // namespace tallybook
