#pragma once
// Fixed-length records described as tables of fields over a span of bytes.
//
// Each record file lists its fields once, as a `RecordTable` of `RecordField`s (offset, width,
// encoding, and the name and reading the change log gives the field); the tables themselves are
// the books' (src/books/record_tables.h). Whoever opens a record file hands it its table.
// A record is kept as the bytes it was read with; the Put functions change a field's bytes only
// when the value they are given differs from the value those bytes already hold. So rewriting a
// record puts every field and still leaves the bytes of unchanged fields exactly as stored
// (another program's extra precision in an MBF number, text bytes past what this program shows),
// and bytes that no field covers are never touched.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>


namespace tallybook {

enum class FieldEncoding {
    Text,       // one byte per character, filled with blanks
    Byte,       // an unsigned number 0-255
    Int16,      // a signed 16-bit number, low byte first
    MbfSingle,  // 4-byte MBF single
    MbfDouble,  // 8-byte MBF double
};

// How a person reads a field's value in the change log.
enum class FieldReading {
    Number,     // a whole number, or for an MBF single its shortest decimal form
    Amount,     // an MBF number in its shortest decimal form, at least two decimals
    Text,       // the characters, trailing blanks cut
    Character,  // a one-byte mark such as the cleared flag: the character when printable
};

struct RecordField {
    int offset;
    int width;
    FieldEncoding encoding;
    std::string_view name = {};  // the change log's name of the field (the CSV column where there is one)
    FieldReading reading = FieldReading::Number;
};

// A record file's layout: the length of its records and its named fields, in the order of the
// record. Bytes no field covers are still kept and logged (as bytes).
struct RecordTable {
    std::string_view fileName;  // the file's name in a data folder ("TRANSACT")
    int recordLength = 0;
    std::span<const RecordField> fields;
};

// Records of `recordLength` bytes with no named fields (a file this program reads as bytes).
constexpr RecordTable UnnamedRecords(int recordLength) { return {{}, recordLength, {}}; }

// Whether the table's fields lie inside its records in order, none overlapping another.
constexpr bool FieldsFitRecord(const RecordTable& table) {
    int end = 0;
    for (const RecordField& f : table.fields) {
        if (f.offset < end || f.width < 1) return false;
        end = f.offset + f.width;
    }
    return end <= table.recordLength;
}

constexpr RecordField TextAt(int offset, int width) { return {offset, width, FieldEncoding::Text}; }
constexpr RecordField ByteAt(int offset) { return {offset, 1, FieldEncoding::Byte}; }
constexpr RecordField Int16At(int offset) { return {offset, 2, FieldEncoding::Int16}; }
constexpr RecordField SingleAt(int offset) { return {offset, 4, FieldEncoding::MbfSingle}; }
constexpr RecordField DoubleAt(int offset) { return {offset, 8, FieldEncoding::MbfDouble}; }

// The field `at` under the change log's `name`, read as `reading`.
constexpr RecordField Named(std::string_view name, RecordField at, FieldReading reading) {
    at.name = name;
    at.reading = reading;
    return at;
}

using RecordBytesView = std::span<const unsigned char>;
using RecordBytesSpan = std::span<unsigned char>;

// The field's characters as stored, trailing blanks included.
std::string GetText(RecordBytesView record, RecordField field);
// The same text into `out`, reusing its room: a walk over many records allocates nothing.
void GetTextInto(RecordBytesView record, RecordField field, std::string& out);
int GetByte(RecordBytesView record, RecordField field);
int GetInt16(RecordBytesView record, RecordField field);
double GetSingle(RecordBytesView record, RecordField field);
double GetDouble(RecordBytesView record, RecordField field);

// The text cut or filled with blanks to the field's width.
void PutText(RecordBytesSpan record, RecordField field, std::string_view text);
// The value's low 8 bits.
void PutByte(RecordBytesSpan record, RecordField field, int value);
// The value's low 16 bits, as a signed number.
void PutInt16(RecordBytesSpan record, RecordField field, int value);
// Rounded to single precision; a magnitude too large for MBF is an OVERFLOW error.
void PutSingle(RecordBytesSpan record, RecordField field, double value);
// A magnitude too large for MBF is an OVERFLOW error.
void PutDouble(RecordBytesSpan record, RecordField field, double value);

}  // namespace tallybook
