#pragma once
// The text of an export as it is made: built in one large buffer and handed to the output stream
// a megabyte at a time, so that a file gets few large writes and a register of a million records
// costs little more than its bytes. The pieces of a line (the register's texts in UTF-8, whole
// numbers, amounts, dates) are written straight into the buffer, without a string of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "export/exact_decimal.h"

namespace tallybook {

// How a format writes the register's texts: each code page 437 byte as its UTF-8 character (a 0
// byte as a blank, control bytes as the pictures the screen shows), except for up to two ASCII
// characters the format marks, each written as a text of its own of up to three bytes (a
// semicolon that would start a journal comment, a quote inside a quoted text), or as itself.
class TextForm {
public:
    TextForm(std::initializer_list<std::pair<char, std::string_view>> marked = {});
    // Writes the text of `bytes` at `out`, which has room for TextRoom(bytes.size()) bytes;
    // returns where it ends.
    char* Write(std::string_view bytes, char* out) const;
    // Whether `bytes` hold one of the marked characters.
    bool Marks(std::string_view bytes) const;

private:
    struct Form {
        char bytes[3];
        unsigned char length;
    };
    std::uint64_t MarkedBytes(std::uint64_t w) const;
    std::array<Form, 256> forms_{};
    std::array<unsigned char, 2> marked_{};  // one marked: it twice; none: 0 (never plain)
};

// The room TextForm::Write needs for `bytes` bytes: three per character and a little more for
// the eight-byte moves it makes.
constexpr std::size_t TextRoom(std::size_t bytes) { return 3 * bytes + 8; }

// The bytes of a text field without the blanks at its end (0 bytes, shown as blanks, included)
// and, with `leading`, without those at its start.
std::string_view TrimmedText(std::string_view bytes, bool leading);

class ExportWriter {
public:
    explicit ExportWriter(std::ostream& out);
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // Hands what is buffered to the stream: at the end, and before anything else writes to it.
    void Flush();

    // Room for `n` more bytes at the end of the text; write them, then Advance to their end.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - end_) < n) MakeRoom(n);
        return end_;
    }
    void Advance(char* to) { end_ = to; }

    void Put(char c) { *Room(1) = c, ++end_; }
    void Put(std::string_view text) {
        char* at = Room(text.size());
        Copy(at, text.data(), text.size());
        end_ = at + text.size();
    }
    void PutBlanks(std::size_t n) {
        char* at = Room(n < 16 ? 16 : n);
        if (n <= 16) {
            // The few blanks before an amount: sixteen stored at once, those past n written over later.
            static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
            std::memcpy(at, kBlanks, 16);
        } else {
            std::memset(at, ' ', n);
        }
        end_ = at + n;
    }
    // The text of code page 437 bytes, as `form` writes it.
    void PutText(std::string_view bytes, const TextForm& form) {
        end_ = form.Write(bytes, Room(TextRoom(bytes.size())));
    }
    // A whole number in decimal.
    void PutNumber(long long n);
    // A whole number of at least two digits: "05".
    void PutTwoDigits(int n) {
        if (n < 0 || n > 99) return PutNumber(n);
        char* at = Room(2);
        std::memcpy(at, kDigitPairs + 2 * n, 2);
        end_ = at + 2;
    }
    // "-12.50" for -1250 cents.
    void PutCents(std::int64_t cents) {
        char* at = Room(kCentsTextChars);
        end_ = at + CentsTextChars(cents, at);
    }
    // An exact decimal as AppendDecimalText writes it (at least two digits after the point).
    void PutDecimal(const ExactDecimal& d);
    // A register value in whole cents, as WholeCentsDecimal rounds it.
    void PutWholeCents(double value);
    // "2024-03-05", as AppendIsoDate writes it.
    void PutIsoDate(int year, int month, int day);

private:
    // memcpy, with the short texts of a line (up to 64 bytes) copied in place by a few moves
    // that may overlap rather than by a call.
    static void Copy(char* to, const char* from, std::size_t n) {
        if (n >= 16 && n <= 64) {
            std::memcpy(to, from, 16);
            if (n > 32) {
                std::memcpy(to + 16, from + 16, 16);
                std::memcpy(to + n - 32, from + n - 32, 16);
            }
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8 && n < 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else {
            std::memcpy(to, from, n);
        }
    }
    void MakeRoom(std::size_t n);
    std::ostream& out_;
    int datedYear_ = -1;  // the year of the last date written, and its digits with the dash
    char yearText_[5] = {};
    std::vector<char> buffer_;
    char* end_;
    char* limit_;
};

}  // namespace tallybook
