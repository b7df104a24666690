#pragma once
// The program's loaders of the business's text files CLASS, BANK, SCREEN and company, written by
// the set-up program and read through the business-file module into the program's tables.

#include "business/business_files.h"
#include "shell/program.h"

namespace tallybook {

// Each loader reads its whole file (ResolveFileName on drive A) into its table, replacing what
// the table held. A missing file is FILE NOT FOUND; a file that ends before its items do is
// INPUT PAST END; in both cases the table is left as it was. No loader opens or closes a record
// file.
//
// SCREEN: 12 text items, the class menu lines.
void LoadClassMenuText(Program& p);
// BANK: the count, then per bank its name and two numbers not used. Banks above 5 are read past.
void LoadBankTable(Program& p);
// The same table read from the BANK of `drives`, for a command without the program's state.
BankTable BankTableOf(const Drives& drives);
// CLASS: the count, then per class its name, its kind and a number not used. Classes above 100
// are read past.
void LoadClassTable(Program& p);
ClassTable ClassTableOf(const Drives& drives);
// company: 5 text items, the payer lines of the 1099 forms.
void LoadCompanyInfo(Program& p);

}  // namespace tallybook
