#pragma once
// The register as an hledger journal: one transaction per record, in record order, each bank
// entry asserting the running balance its record stores, so that `hledger check` confirms the
// register's running balances or stops at the first record whose balance does not add up.
//
// Accounts: a class posts to expenses:NAME, revenue:NAME or neither:NAME by its kind (a class
// of another kind to unclassified:NAME, class 0 to unclassified, a number CLASS does not name to
// unclassified:class N); a bank to assets:bank:NAME (a number BANK does not name to
// assets:bank:bank N). A check (number above 0) moves the amount from the bank to the class, a
// deposit (0) from the class to the bank. An entry that moves no bank balance (a non-bank
// entry, or a check with a negative number) posts between its class and non-bank: a revenue
// class is credited, any other class debited; a bank entry of that sort also posts 0 to its
// bank. An opening-balances transaction before the first record sets banks 1 and 2 to the
// balances the register starts from.
//
// Dates: `year` with the stored month and day. hledger checks assertions in date order, so a
// record whose month and day make no date of the year (month 0 marks an empty record), or come
// before the date of the record before it, takes that record's date (1 January for the first)
// and keeps its own in the tag register-date:MM-DD.

#include <ostream>

#include "shell/program.h"

namespace tallybook {

// What the caller may want to tell the user about a journal just written.
struct JournalNotes {
    long redatedRecords = 0;      // records dated with the record before them
    long firstRedatedRecord = 0;  // the first of them, by record number
};

// Writes records 1 to p.reg.recordCount of the register opened by OpenBooksForExport.
void WriteRegisterJournal(Program& p, int year, std::ostream& out, JournalNotes& notes);

}  // namespace tallybook
