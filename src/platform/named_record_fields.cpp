/*
 * Maps each record file's name to a fixed table of its named fields: where each lies in a record
 * and how its bytes are read. The tables are constant arrays with static storage, so the spans
 * NamedFieldsOf returns stay valid for the whole program.
 */
#include "platform/named_record_fields.h"

namespace tallybook {

namespace {

// Offsets run in byte order with no overlap; the two text fields sit end to end, 2 + 25 = 27 and
// 27 + 23 = 50, where the amount starts.
constexpr NamedField kTransactionFields[] = {
    {"month", ByteAt(0), FieldReading::Number},
    {"day", ByteAt(1), FieldReading::Number},
    {"description", TextAt(2, 25), FieldReading::Text},
    {"payee", TextAt(27, 23), FieldReading::Text},
    {"amount", DoubleAt(50), FieldReading::Amount},
    {"class", ByteAt(58), FieldReading::Number},
    {"contractor", ByteAt(59), FieldReading::Number},
    {"check_number", Int16At(60), FieldReading::Number},
    {"cleared", ByteAt(62), FieldReading::Character},
    {"bank", ByteAt(63), FieldReading::Number},
    {"bank1_balance", DoubleAt(64), FieldReading::Amount},
    {"bank2_balance", DoubleAt(72), FieldReading::Amount},
};

// The four text fields follow one another: 0, 30, 60, then 90 + 20 = 110, where year_total starts.
constexpr NamedField kContractorFields[] = {
    {"name", TextAt(0, 30), FieldReading::Text},
    {"street", TextAt(30, 30), FieldReading::Text},
    {"city_state_zip", TextAt(60, 30), FieldReading::Text},
    {"tax_number", TextAt(90, 20), FieldReading::Text},
    {"year_total", DoubleAt(110), FieldReading::Amount},
};

constexpr NamedField kCarLogFields[] = {
    {"description", TextAt(0, 60), FieldReading::Text},
    {"miles", SingleAt(60), FieldReading::Number},
};

// The payroll program's own figures between these fields are not read by this program; the
// change log shows them as bytes should they ever change.
constexpr NamedField kPayrollFields[] = {
    {"month", ByteAt(0), FieldReading::Number},
    {"day", ByteAt(1), FieldReading::Number},
    {"amount", DoubleAt(56), FieldReading::Amount},
    {"check_number", Int16At(88), FieldReading::Number},
};

}  // namespace

// Matching is exact and case-sensitive, so "Payck" must be written as it is here; any other name
// gets an empty span.
std::span<const NamedField> NamedFieldsOf(std::string_view fileName) {
    if (fileName == "TRANSACT") return kTransactionFields;
    if (fileName == "CONTRACT") return kContractorFields;
    if (fileName == "CARLOG") return kCarLogFields;
    if (fileName == "Payck") return kPayrollFields;
    return {};
}

}  // namespace tallybook
