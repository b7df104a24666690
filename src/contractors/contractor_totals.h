#pragma once
// The year totals: every register amount added up by contractor, listed on the screen and stored
// as each contractor's year total in CONTRACT.

#include <array>

#include "shell/tables.h"
#include "shell/program.h"

namespace tallybook {

// One total per contractor number 0-100; lives for one totals run.
using ContractorTotals = std::array<Money, kMaxContractors + 1>;

// Asks for the register's drive and whether to print the list on paper as well (the scan's
// question: B paper and screen, any other answer screen only), adds up the amount of every record
// from 1 to recordCount (checks, deposits and non-bank entries alike) by its contractor number,
// lists each contractor
// of CONTRACT with its total and stores the total in its record, then waits for a key. Voided
// checks add to no total. Totals of contractor 0 and of numbers beyond the contractor file are
// neither shown nor stored. On paper: each contractor's number, name and total, and the total of
// them all (with PDF printouts a report of its own, "contractors").
void ComputeContractorTotals(Program& p);

}  // namespace tallybook
