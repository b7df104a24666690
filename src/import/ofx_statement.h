#pragma once
// OFX statements, 1.x (SGML, tags left open) and 2.x (XML), and QFX (OFX with a vendor's extra
// tags), read through libofx.

#include <optional>
#include <string>

#include "import/statement.h"

namespace tallybook {

// Whether the file's first bytes look like OFX or QFX (an OFX header or an <OFX> tag).
bool LooksLikeOfx(const std::string& bytes);

// Reads the statement of the OFX file at `path`, whose bytes are `bytes`. Each line's date is
// the date the bank wrote, in the bank's own time zone (libofx gives a moment in time, which a
// time zone such as [-5:EST] can move to another day); the closing balance is the ledger balance
// and its date. A file with no statement, or a transaction libofx cannot read, is an error with
// the line of the file where it stands.
std::optional<Statement> ReadOfxStatement(const std::string& path, const std::string& bytes, StatementError& error);

}  // namespace tallybook
