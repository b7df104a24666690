#pragma once
// The fields of each record file under the names the change log gives them (the column names of
// the CSV export where there is one), with the way a person reads each value. The subsystems
// keep their own field constants; a test holds these tables in step with them.

#include <span>
#include <string_view>

#include "platform/record_layout.h"

namespace tallybook {

enum class FieldReading {
    Number,     // a whole number, or for an MBF single its shortest decimal form
    Amount,     // an MBF double in its shortest decimal form, at least two decimals
    Text,       // the characters, trailing blanks cut
    Character,  // a one-byte mark such as the cleared flag: the character when printable
};

struct NamedField {
    std::string_view name;
    RecordField field;
    FieldReading reading;
};

// The named fields of TRANSACT, CONTRACT, CARLOG and Payck, by file name without a drive; no
// fields for any other name.
std::span<const NamedField> NamedFieldsOf(std::string_view fileName);

}  // namespace tallybook
