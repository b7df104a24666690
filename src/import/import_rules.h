#pragma once
// IMPORT.RULES, the import's plain-text settings in the data folder, one `key = value` a line
// ('#' starts a comment):
//
//   bank1.csv.date = 1            the CSV column map of bank 1, kept by the first import of a
//   bank1.csv.amount = 3          CSV given the --csv-... options, so the next needs none
//   bank1.csv.date-format = MM/DD/YYYY
//   payee SERVICE CHARGE = 12     a line whose payee holds this text (any case) gets class 12
//   payee ACME SUPPLY = 14/3      ... class 14 and contractor 3
//
// Keys of the CSV map: date, amount, debit, credit, check, payee, memo, id (columns from 1),
// date-format, skip, separator (a character or "tab"), decimal, encoding.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_statement.h"
#include "books/data_folder.h"
#include "import/statement.h"

namespace tallybook {

inline constexpr const char* kImportRulesName = kImportRulesFileName.data();

struct PayeeRule {
    std::string pattern;  // code page 437, compared without regard to case
    int classNumber = 0;
    int contractorNumber = 0;
};

struct ImportRules {
    std::vector<std::string> lines;  // the text's lines as read, kept when a map is written back
    std::vector<PayeeRule> payeeRules;
};

// Reads the rules' text. A line that is no `key = value`, an unknown key or a bad value is an
// error with its line number.
std::optional<ImportRules> ParseImportRules(std::string_view text, StatementError& error);

// The CSV map kept for a bank; none when the rules hold none. `error` tells about a bad one.
std::optional<CsvColumns> KeptCsvColumns(const ImportRules& rules, int bank, std::string& error);

// The rules' text with the bank's CSV map replaced by `columns`; every other line stays.
std::string RulesWithCsvColumns(const ImportRules& rules, int bank, const CsvColumns& columns);

// The first rule whose pattern the payee holds; none when no rule does.
const PayeeRule* RuleForPayee(const ImportRules& rules, std::string_view payee);

}  // namespace tallybook
