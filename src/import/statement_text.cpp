/*
 * Decodes bank text one character at a time, by NextUtf8 or the single-byte path in Next, and maps
 * each character through ByteFor to one code page 437 byte. ToCodePage437 then trims and cuts the
 * result; GuessEncoding picks UTF-8 only when the whole text decodes cleanly.
 */
#include "import/statement_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/code_page_437.h"

namespace tallybook {

namespace {

// Windows-1252's characters at 0x80-0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Stands for any byte or sequence that cannot be decoded.
constexpr char32_t kNoCharacter = 0xFFFD;

// Reads one UTF-8 character at `i`, moving past it; kNoCharacter for a malformed sequence (one
// byte skipped).
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t c = 0;
    // The lead byte's high bits give the sequence length and its payload bits; a stray
    // continuation byte or a byte from 0xF8 up is malformed.
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
    } else {
        ++i;
        return kNoCharacter;
    }
    // A truncated sequence, or a byte inside it that is not a continuation byte, skips only the
    // lead byte, so the following bytes are read afresh.
    if (i + length > s.size()) {
        ++i;
        return kNoCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kNoCharacter;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    static constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Example: C0 80 gives 0, below the 0x80 a two-byte form needs.
    if (c < kLowest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return kNoCharacter;
    }
    i += length;
    return c;
}

char32_t Next(std::string_view s, std::size_t& i, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return NextUtf8(s, i);
    const auto b = static_cast<unsigned char>(s[i++]);
    // Bytes below 0x80 and from 0xA0 are the same code point in both single-byte encodings; only
    // 0x80-0x9F differ.
    if (b < 0x80 || b >= 0xA0) return b;
    if (encoding == TextEncoding::Latin1) return kNoCharacter;  // C1 control characters
    const char32_t c = kWindows1252High[b - 0x80];
    return c == 0 ? kNoCharacter : c;
}

// The byte a character becomes in the register.
unsigned char ByteFor(char32_t c) {
    // Control characters become blanks, so trimming in ToCodePage437 removes them at the ends too.
    if (c < 0x20 || c == 0x7F) return ' ';
    switch (c) {
        case 0x2018: case 0x2019: case 0x201A: case 0x2039: case 0x203A: return '\'';
        case 0x201C: case 0x201D: case 0x201E: return '"';
        case 0x2013: case 0x2014: return '-';
        case 0x00A0: return ' ';
        default: break;
    }
    const unsigned char b = UnicodeToCp437(c);
    return b == 0 ? '?' : b;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (NextUtf8(bytes, i) == kNoCharacter) return false;
    }
    return true;
}

// Empty or all-ASCII text counts as UTF-8.
TextEncoding GuessEncoding(std::string_view bytes) {
    return IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string ToCodePage437(std::string_view text, TextEncoding encoding, std::size_t width) {
    if (encoding == TextEncoding::Guess) encoding = GuessEncoding(text);
    // The byte order mark is dropped only when decoding as UTF-8.
    if (encoding == TextEncoding::Utf8 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(static_cast<char>(ByteFor(Next(text, i, encoding))));
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    // Trimming before the cut keeps leading blanks from using the width; the second trim removes a
    // blank the cut exposed. Example: "  AB  CD " at width 3 becomes "AB  CD", then "AB ", then
    // "AB".
    if (out.size() > width) out.resize(width);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

bool EncodingNamed(std::string_view name, TextEncoding& encoding) {
    std::string n(name);
    // Names match regardless of case; for an unknown name `encoding` is left as it was.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    if (n == "utf-8" || n == "utf8") {
        encoding = TextEncoding::Utf8;
    } else if (n == "windows-1252" || n == "cp1252") {
        encoding = TextEncoding::Windows1252;
    } else if (n == "latin-1" || n == "latin1" || n == "iso-8859-1") {
        encoding = TextEncoding::Latin1;
    } else {
        return false;
    }
    return true;
}

}  // namespace tallybook
