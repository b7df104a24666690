#pragma once
// The banks' ids of the statement lines already imported, one file per bank in the data folder
// (IMPORT1.IDS, IMPORT2.IDS), one line each: the line's date, its amount in cents and the id,
// separated by tabs. A line whose id, date and amount are all known was imported before; banks
// reuse ids (one for a purchase and its fee), so an id alone decides nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/statement.h"

namespace tallybook {

std::string ImportedIdsName(int bank);  // "IMPORT1.IDS"

struct ImportedIds {
    // id -> each date and amount it was imported with, "2023-12-15 -12550"
    std::unordered_multimap<std::string, std::string> seen;
};

// The key of a line's date and amount, as kept beside its id.
std::string DateAndCents(const StatementLine& line);

// Reads the file's text; a line that is not three tab-separated fields is an error with its number.
std::optional<ImportedIds> ParseImportedIds(std::string_view text, StatementError& error);

bool IdKnown(const ImportedIds& ids, const std::string& fitid);
bool LineImported(const ImportedIds& ids, const StatementLine& line);

// The file's line for a statement line, its line end included. Blanks, tabs, control bytes and
// '%' in an id are written as %XX so that a line stays three fields.
std::string ImportedIdLine(const StatementLine& line);

}  // namespace tallybook
