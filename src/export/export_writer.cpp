#include "export/export_writer.h"

#include <bit>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "export/export_books.h"
#include "platform/code_page_437.h"

namespace tallybook {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The top bit of each byte of `w` that equals `c`, and perhaps of bytes above one that does (a
// borrow runs upwards only), so the lowest mark is exact.
constexpr std::uint64_t Equal(std::uint64_t w, unsigned char c) {
    const std::uint64_t x = w ^ (c * kOnes);
    return (x - kOnes) & ~x;
}

// The top bit of each byte of `w` that is 0, exactly (no carry crosses a byte).
constexpr std::uint64_t ZeroBytes(std::uint64_t w) {
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((w & kLows) + kLows) | w | kLows);
}

// The text is handed to the stream in blocks of this size.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The bytes that show as a blank: the blank itself and 0.
bool IsBlank(char c) { return c == ' ' || c == '\0'; }

}  // namespace

TextForm::TextForm(std::initializer_list<std::pair<char, std::string_view>> marked) {
    // Made from Cp437ToUnicode, which needs nothing made before it: a form may be made while
    // the program starts.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp437ToUnicode(static_cast<unsigned char>(b));
        Form& form = forms_[static_cast<std::size_t>(b)];
        if (c < 0x80) {
            form.bytes[0] = static_cast<char>(c);
            form.length = 1;
        } else if (c < 0x800) {
            form.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
            form.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
            form.length = 2;
        } else {  // the code page's characters all lie below U+10000
            form.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
            form.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            form.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
            form.length = 3;
        }
    }
    std::size_t next = 0;
    for (const auto& [c, text] : marked) {
        if (next == marked_.size() || text.size() > sizeof(Form::bytes)) continue;  // not made so
        marked_[next++] = static_cast<unsigned char>(c);
        if (next == 1) marked_[1] = marked_[0];  // one marked: looked for twice
        Form& form = forms_[static_cast<unsigned char>(c)];
        std::memcpy(form.bytes, text.data(), text.size());
        form.length = static_cast<unsigned char>(text.size());
    }
}

std::uint64_t TextForm::MarkedBytes(std::uint64_t w) const {
    // Bytes outside printable ASCII (below 32 or 127, or 128 and above), and the marked ones.
    const std::uint64_t below32 = (w - 32 * kOnes) & ~w;
    return (w | below32 | Equal(w, 127) | Equal(w, marked_[0]) | Equal(w, marked_[1])) & kHighs;
}

char* TextForm::Write(std::string_view bytes, char* out) const {
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time while they are plain ASCII, which UTF-8 keeps as it is.
        while (end - from >= 8) {
            std::uint64_t w;
            std::memcpy(&w, from, 8);
            std::memcpy(out, from, 8);  // what lies beyond the plain bytes is written over below
            const std::uint64_t marks = MarkedBytes(w);
            if (marks == 0) {
                out += 8;
                from += 8;
                continue;
            }
            const auto plain = static_cast<std::size_t>(std::countr_zero(marks)) / 8;
            out += plain;
            from += plain;
            const Form& form = forms_[static_cast<unsigned char>(*from++)];
            std::memcpy(out, &form, sizeof form);
            out += form.length;
        }
    }
    while (from < end) {
        const Form& form = forms_[static_cast<unsigned char>(*from++)];
        std::memcpy(out, &form, sizeof form);
        out += form.length;
    }
    return out;
}

bool TextForm::Marks(std::string_view bytes) const {
    if (marked_[0] == 0) return false;
#if defined(__SSE2__)
    // A field of 16 to 32 bytes in two loads of 16, which may overlap.
    if (bytes.size() >= 16 && bytes.size() <= 32) {
        const __m128i first = _mm_set1_epi8(static_cast<char>(marked_[0]));
        const __m128i second = _mm_set1_epi8(static_cast<char>(marked_[1]));
        auto marks = [&](std::size_t at) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, first), _mm_cmpeq_epi8(w, second)));
        };
        return (marks(0) | marks(bytes.size() - 16)) != 0;
    }
#endif
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    // A borrow only runs up from a byte that is marked: any mark found is a true one.
    for (; end - from >= 8; from += 8) {
        std::uint64_t w;
        std::memcpy(&w, from, 8);
        if (((Equal(w, marked_[0]) | Equal(w, marked_[1])) & kHighs) != 0) return true;
    }
    for (; from < end; ++from) {
        const auto b = static_cast<unsigned char>(*from);
        if (b == marked_[0] || b == marked_[1]) return true;
    }
    return false;
}

std::string_view TrimmedText(std::string_view bytes, bool leading) {
#if defined(__SSE2__)
    // A field of 16 to 32 bytes (those of the register) in two loads of 16, which may overlap:
    // a mask of its bytes that are not blanks gives the first and the last.
    const std::size_t size = bytes.size();
    if (size >= 16 && size <= 32) {
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i zero = _mm_setzero_si128();
        auto textMask = [&](std::size_t at) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
            const __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(w, blank), _mm_cmpeq_epi8(w, zero));
            return static_cast<std::uint32_t>(~_mm_movemask_epi8(blanks)) & 0xFFFFu;
        };
        const std::uint32_t text = textMask(0) | (textMask(size - 16) << (size - 16));
        if (text == 0) return bytes.substr(0, 0);
        const std::size_t end = 32 - static_cast<std::size_t>(std::countl_zero(text));
        const std::size_t start = leading ? static_cast<std::size_t>(std::countr_zero(text)) : 0;
        return bytes.substr(start, end - start);
    }
#endif
    std::size_t end = bytes.size();
    // Eight bytes at a time from the end, to the last that is not a blank.
    bool found = false;
    if constexpr (std::endian::native == std::endian::little) {
        while (end >= 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + end - 8, 8);
            const std::uint64_t text = ~(ZeroBytes(w ^ (' ' * kOnes)) | ZeroBytes(w)) & kHighs;
            if (text != 0) {
                end = end - 8 + static_cast<std::size_t>(63 - std::countl_zero(text)) / 8 + 1;
                found = true;
                break;
            }
            end -= 8;
        }
    }
    while (!found && end > 0 && IsBlank(bytes[end - 1])) --end;
    std::size_t start = 0;
    if (leading) {
        while (start < end && IsBlank(bytes[start])) ++start;
    }
    return bytes.substr(start, end - start);
}

ExportWriter::ExportWriter(std::ostream& out)
    : out_(out), buffer_(kBlockBytes), end_(buffer_.data()), limit_(buffer_.data() + buffer_.size()) {}

void ExportWriter::Flush() {
    if (end_ != buffer_.data()) out_.write(buffer_.data(), end_ - buffer_.data());
    end_ = buffer_.data();
}

void ExportWriter::MakeRoom(std::size_t n) {
    Flush();
    if (buffer_.size() < n) {
        buffer_.resize(n);
        end_ = buffer_.data();
    }
    limit_ = buffer_.data() + buffer_.size();
}

void ExportWriter::PutNumber(long long n) {
    char* at = Room(kWholeNumberRoom + 1);
    if (n < 0) *at++ = '-';
    end_ = WriteWholeNumber(at, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
}

void ExportWriter::PutDecimal(const ExactDecimal& d) {
    char* at = Room(kDecimalTextChars);
    if (const std::size_t length = DecimalTextChars(d, at)) {
        end_ = at + length;
        return;
    }
    Put(DecimalText(d));
}

void ExportWriter::PutWholeCents(double value) {
    std::int64_t cents = 0;
    if (QuickWholeCents(value, cents)) return PutCents(cents);
    PutDecimal(WholeCentsDecimal(value));
}

void ExportWriter::PutIsoDate(int year, int month, int day) {
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99) {
        std::string text;
        AppendIsoDate(text, year, month, day);
        return Put(text);
    }
    if (year != datedYear_) {
        // An export dates nearly everything in one year: its digits are made once.
        datedYear_ = year;
        for (int i = 3; i >= 0; --i, year /= 10) yearText_[i] = static_cast<char>('0' + year % 10);
        yearText_[4] = '-';
    }
    char* at = Room(10);
    std::memcpy(at, yearText_, 5);
    std::memcpy(at + 5, kDigitPairs + 2 * month, 2);
    at[7] = '-';
    std::memcpy(at + 8, kDigitPairs + 2 * day, 2);
    end_ = at + 10;
}

}  // namespace tallybook
