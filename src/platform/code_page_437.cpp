#include "platform/code_page_437.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tallybook {

namespace {

// Bytes 0-31: byte 0 is a blank cell, the others the pictures a PC text screen shows for them.
constexpr std::array<char32_t, 32> kLowHalfPictures = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',  // 00
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',  // 08
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',  // 10
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',  // 18
};

constexpr char32_t kHouse = U'\u2302';  // byte 127

// Bytes 128-255: accented letters, currency, box drawing, shading, Greek and mathematics.
constexpr std::array<char32_t, 128> kUpperHalf = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',  // F8
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Every character of the code page lies in the Basic Multilingual Plane.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) {
    if (byte < 32) return kLowHalfPictures[byte];
    if (byte < 127) return byte;
    if (byte == 127) return kHouse;
    return kUpperHalf[byte - 128];
}

unsigned char UnicodeToCp437(char32_t c) {
    if (c >= 32 && c < 127) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == c) return static_cast<unsigned char>(128 + i);
    }
    return 0;
}

namespace {

// The UTF-8 form of every byte (one to three bytes), made once: text is turned into UTF-8 a
// table lookup per byte. A second table keeps carriage return and line feed as themselves.
struct Utf8Form {
    char bytes[3];
    unsigned char length;
};
using Utf8Table = std::array<Utf8Form, 256>;

Utf8Table MakeUtf8Table(bool keepLineEnds) {
    Utf8Table table{};
    for (int b = 0; b < 256; ++b) {
        std::string utf8;
        if (keepLineEnds && (b == '\r' || b == '\n')) {
            utf8.push_back(static_cast<char>(b));
        } else {
            AppendUtf8(utf8, Cp437ToUnicode(static_cast<unsigned char>(b)));
        }
        Utf8Form& form = table[static_cast<std::size_t>(b)];
        for (std::size_t i = 0; i < utf8.size(); ++i) form.bytes[i] = utf8[i];
        form.length = static_cast<unsigned char>(utf8.size());
    }
    return table;
}

const Utf8Table kUtf8 = MakeUtf8Table(false);
const Utf8Table kUtf8KeepingLineEnds = MakeUtf8Table(true);

// Sixteen bytes at a time: the text is loaded as a vector and every byte classed at once.
using SixteenBytes = signed char __attribute__((vector_size(16)));

// How many of the sixteen bytes at `from` UTF-8 keeps as they are, before the first it does not:
// printable ASCII (32-126; as signed chars the upper half is below 0), and with `keepLineEnds`
// carriage return and line feed too.
template <bool keepLineEnds>
std::size_t PlainPrefix(const char* from) {
    SixteenBytes v;
    std::memcpy(&v, from, sizeof v);
    SixteenBytes plain = (v >= 32) & (v != 127);
    if constexpr (keepLineEnds) plain |= (v == '\r') | (v == '\n');
    // Each byte of `plain` is all ones (kept) or zero; read as two words, in memory order.
    std::uint64_t first;
    std::uint64_t second;
    std::memcpy(&first, &plain, 8);
    std::memcpy(&second, reinterpret_cast<const char*>(&plain) + 8, 8);
    if ((first & second) == ~std::uint64_t{0}) return 16;
    const auto leading = [](std::uint64_t w) {
        if constexpr (std::endian::native == std::endian::little) return std::countr_one(w) / 8;
        return std::countl_one(w) / 8;
    };
    if (first != ~std::uint64_t{0}) return static_cast<std::size_t>(leading(first));
    return 8 + static_cast<std::size_t>(leading(second));
}

// Whether all 64 bytes at `from` are kept as they are, as PlainPrefix classes them.
template <bool keepLineEnds>
bool AllPlain64(const char* from) {
    SixteenBytes all = {};
    all = ~all;
    for (int block = 0; block < 4; ++block) {
        SixteenBytes v;
        std::memcpy(&v, from + 16 * block, sizeof v);
        SixteenBytes plain = (v >= 32) & (v != 127);
        if constexpr (keepLineEnds) plain |= (v == '\r') | (v == '\n');
        all &= plain;
    }
    std::uint64_t first;
    std::uint64_t second;
    std::memcpy(&first, &all, 8);
    std::memcpy(&second, reinterpret_cast<const char*>(&all) + 8, 8);
    return (first & second) == ~std::uint64_t{0};
}

// Writes the UTF-8 form of `bytes` through `table` to `out`, which has room for three bytes each;
// returns the bytes written. Printouts are mostly plain ASCII and line ends, which are copied
// sixty-four or sixteen bytes at a time.
template <bool keepLineEnds>
std::size_t ConvertThrough(const Utf8Table& table, std::string_view bytes, char* out) {
    char* to = out;
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    while (from < end) {
        if (end - from >= 64 && AllPlain64<keepLineEnds>(from)) {
            std::memcpy(to, from, 64);
            to += 64;
            from += 64;
            continue;
        }
        if (end - from >= 16) {
            const std::size_t plain = PlainPrefix<keepLineEnds>(from);
            std::memcpy(to, from, 16);  // what lies beyond the plain bytes is written over below
            to += plain;
            from += plain;
            if (plain == 16) continue;
        }
        const Utf8Form& form = table[static_cast<unsigned char>(*from++)];
        to[0] = form.bytes[0];
        to[1] = form.bytes[1];
        to[2] = form.bytes[2];
        to += form.length;
    }
    return static_cast<std::size_t>(to - out);
}

template <bool keepLineEnds>
void AppendThrough(const Utf8Table& table, std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    out.resize(start + 3 * bytes.size());
    out.resize(start + ConvertThrough<keepLineEnds>(table, bytes, out.data() + start));
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    AppendThrough<false>(kUtf8, out, bytes);
    return out;
}

void AppendCp437TextAsUtf8(std::string& out, std::string_view bytes) { AppendThrough<true>(kUtf8KeepingLineEnds, out, bytes); }

std::size_t Cp437TextSameInUtf8(std::string_view bytes) {
    const char* const start = bytes.data();
    const char* from = start;
    const char* const end = from + bytes.size();
    while (end - from >= 64 && AllPlain64<true>(from)) from += 64;
    while (end - from >= 16) {
        const std::size_t plain = PlainPrefix<true>(from);
        from += plain;
        if (plain < 16) return static_cast<std::size_t>(from - start);
    }
    while (from < end && kUtf8KeepingLineEnds[static_cast<unsigned char>(*from)].length == 1 &&
           kUtf8KeepingLineEnds[static_cast<unsigned char>(*from)].bytes[0] == *from) {
        ++from;
    }
    return static_cast<std::size_t>(from - start);
}

std::size_t Cp437TextToUtf8(std::string_view bytes, char* out) { return ConvertThrough<true>(kUtf8KeepingLineEnds, bytes, out); }

}  // namespace tallybook
