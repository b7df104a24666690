/*
 * Reads and writes one field of a fixed-length record in place, found by the field's offset and
 * width. The Get functions decode the stored bytes: text as it stands, a byte, a little-endian
 * 16-bit number, or an MBF single or double. The Put functions encode a value into the same bytes.
 * The MBF puts compare decoded values first, so equal values leave the stored bytes as they were.
 */
#include "platform/record_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/mbf.h"

namespace tallybook {

namespace {

// The field must lie inside the record, as FieldsFitRecord checks for a table: subspan takes
// offset and width as given, with no clamping.
const unsigned char* At(RecordBytesView record, RecordField field) {
    return record.subspan(static_cast<std::size_t>(field.offset),
                          static_cast<std::size_t>(field.width))
        .data();
}

unsigned char* At(RecordBytesSpan record, RecordField field) {
    return record.subspan(static_cast<std::size_t>(field.offset),
                          static_cast<std::size_t>(field.width))
        .data();
}

}  // namespace

std::string GetText(RecordBytesView record, RecordField field) {
    return std::string(reinterpret_cast<const char*>(At(record, field)),
                       static_cast<std::size_t>(field.width));
}

void GetTextInto(RecordBytesView record, RecordField field, std::string& out) {
    out.assign(reinterpret_cast<const char*>(At(record, field)), static_cast<std::size_t>(field.width));
}

int GetByte(RecordBytesView record, RecordField field) { return *At(record, field); }

int GetInt16(RecordBytesView record, RecordField field) {
    const unsigned char* b = At(record, field);
    // Low byte first, read as signed: the bytes FE FF give 0xFFFE, which is -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

double GetSingle(RecordBytesView record, RecordField field) {
    return MbfSingleToDouble(At(record, field));
}

double GetDouble(RecordBytesView record, RecordField field) { return MbfToDouble(At(record, field)); }

void PutText(RecordBytesSpan record, RecordField field, std::string_view text) {
    unsigned char* b = At(record, field);
    const auto width = static_cast<std::size_t>(field.width);
    // Blanks go in first, so a shorter text ends in blanks and a longer one is cut at the width:
    // "AB" in a width-5 field is stored as "AB" and three blanks.
    std::memset(b, ' ', width);
    std::memcpy(b, text.data(), std::min(text.size(), width));
}

void PutByte(RecordBytesSpan record, RecordField field, int value) {
    *At(record, field) = static_cast<unsigned char>(value & 0xFF);
}

void PutInt16(RecordBytesSpan record, RecordField field, int value) {
    unsigned char* b = At(record, field);
    // Only the low 16 bits are kept: -2 is stored as FE FF, and 70000 (0x11170) as 70 11.
    const auto bits = static_cast<std::uint16_t>(value & 0xFFFF);
    b[0] = static_cast<unsigned char>(bits & 0xFF);
    b[1] = static_cast<unsigned char>(bits >> 8);
}

void PutSingle(RecordBytesSpan record, RecordField field, double value) {
    unsigned char fresh[4];
    SingleToMbf(value, fresh);  // checks the range even when the stored bytes are kept
    // The comparison is of decoded values, not of bytes, so stored bytes that decode to the same
    // number are kept whole.
    if (GetSingle(record, field) == MbfSingleToDouble(fresh)) return;
    std::memcpy(At(record, field), fresh, sizeof fresh);
}

void PutDouble(RecordBytesSpan record, RecordField field, double value) {
    unsigned char fresh[8];
    DoubleToMbf(value, fresh);
    if (GetDouble(record, field) == MbfToDouble(fresh)) return;
    std::memcpy(At(record, field), fresh, sizeof fresh);
}

}  // namespace tallybook
