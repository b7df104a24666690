#pragma once
// Fixed-length records described as tables of fields over a span of bytes.
//
// Each record type lists its fields once as `RecordField` constants (offset, width, encoding).
// A record is kept as the bytes it was read with; the Put functions change a field's bytes only
// when the value they are given differs from the value those bytes already hold. So rewriting a
// record puts every field and still leaves the bytes of unchanged fields exactly as stored
// (another program's extra precision in an MBF number, text bytes past what this program shows),
// and bytes that no field covers are never touched.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace tallybook {

enum class FieldEncoding {
    Text,       // one byte per character, filled with blanks
    Byte,       // an unsigned number 0-255
    Int16,      // a signed 16-bit number, low byte first
    MbfSingle,  // 4-byte MBF single
    MbfDouble,  // 8-byte MBF double
};

struct RecordField {
    int offset;
    int width;
    FieldEncoding encoding;
};

constexpr RecordField TextAt(int offset, int width) { return {offset, width, FieldEncoding::Text}; }
constexpr RecordField ByteAt(int offset) { return {offset, 1, FieldEncoding::Byte}; }
constexpr RecordField Int16At(int offset) { return {offset, 2, FieldEncoding::Int16}; }
constexpr RecordField SingleAt(int offset) { return {offset, 4, FieldEncoding::MbfSingle}; }
constexpr RecordField DoubleAt(int offset) { return {offset, 8, FieldEncoding::MbfDouble}; }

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

// The records in use of a record file: its whole records, less one when the first byte of the
// last record is 0 (that record is marked empty and is the one the next entry reuses). Only the
// last record is looked at.
std::int64_t RecordsInUse(const RecordFile& file);

}  // namespace tallybook
