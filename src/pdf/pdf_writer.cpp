#include "pdf/pdf_writer.h"

#include <fontconfig/fontconfig.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pdf/true_type_font.h"
#include "platform/code_page_437.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"

namespace tallybook {

namespace {

constexpr std::size_t kOutputBlock = 1 << 16;
constexpr long long kMostFontBytes = 64ll << 20;

// Object numbers fixed from the start: the pages refer to the resources before they are written.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;
constexpr int kFirstFreeObject = 5;

constexpr int kFaces = 4;

struct WriterFace {
    std::optional<TrueTypeFont> font;
    std::string name;                     // the PostScript name, letters and digits only
    std::array<unsigned, 256> glyph{};    // the glyph of each code page byte
    std::array<double, 256> width{};      // its advance in thousandths of the size
    std::array<bool, 256> shown{};        // the bytes drawn in this face: the glyphs embedded
    bool asciiShown = false;              // all of printable ASCII marked in `shown`
    bool used = false;
};

// A face found through fontconfig and read, or nothing when it is not a TrueType file.
std::optional<WriterFace> FindFace(Face face) {
    const bool mono = face == Face::Mono || face == Face::MonoBold;
    const bool bold = face == Face::MonoBold || face == Face::SansBold;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(mono ? "DejaVu Sans Mono" : "DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::string path;
    std::string name;
    int index = 0;
    FcChar8* text = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch) path = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &text) == FcResultMatch) name = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    if (path.empty() || index != 0) return std::nullopt;

    WriterFace f;
    try {
        f.font = ReadTrueTypeFont(ReadNamedFile(path, kMostFontBytes));
    } catch (...) {
        return std::nullopt;
    }
    if (!f.font) return std::nullopt;
    std::erase_if(name, [](char c) { return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'); });
    f.name = name.empty() ? (mono ? "DejaVuSansMono" : "DejaVuSans") : name;
    const unsigned blank = GlyphOf(*f.font, U' ');
    for (int b = 0; b < 256; ++b) {
        unsigned g = GlyphOf(*f.font, Cp437ToUnicode(static_cast<unsigned char>(b)));
        if (g == 0) g = blank;  // a character the face lacks takes its column and shows nothing
        f.glyph[static_cast<std::size_t>(b)] = g;
        f.width[static_cast<std::size_t>(b)] = AdvanceOf(*f.font, g) * 1000.0 / f.font->unitsPerEm;
    }
    return f;
}

// Code page 437 byte of each Unicode character the code page holds, for the UTF-8 texts of the
// headers; the others become '?'.
unsigned char ByteOf(char32_t c) {
    static const std::vector<std::pair<char32_t, unsigned char>> table = [] {
        std::vector<std::pair<char32_t, unsigned char>> t;
        for (int b = 255; b >= 1; --b) t.emplace_back(Cp437ToUnicode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return t;
    }();
    if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
    const auto at = std::lower_bound(table.begin(), table.end(), c, [](const auto& e, char32_t v) { return e.first < v; });
    return at != table.end() && at->first == c ? at->second : '?';
}

// The code page bytes of UTF-8 text: the text itself when it is all printable ASCII, else made in
// `bytes`.
std::string_view Utf8ToBytes(std::string_view utf8, std::string& bytes) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return utf8;
    bytes.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool whole = i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        if (!whole || (length == 1 && lead >= 0x80)) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(ByteOf(c)));
        i += length;
    }
    return bytes;
}

void AppendInteger(std::string& out, long long v) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// A number to a thousandth, without trailing zeros.
void AppendNumber(std::string& out, long long thousandths) {
    if (thousandths < 0) {
        out.push_back('-');
        thousandths = -thousandths;
    }
    AppendInteger(out, thousandths / 1000);
    long long fraction = thousandths % 1000;
    if (fraction == 0) return;
    out.push_back('.');
    char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10)};
    int shown = 3;
    while (digits[shown - 1] == '0') --shown;
    out.append(digits, static_cast<std::size_t>(shown));
}

long long Thousandths(double v) {
    const double scaled = v * 1000.0;
    if (!(std::fabs(scaled) < 1e15)) return 0;  // no page holds such a place; NaN included
    return static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

void AppendNumber(std::string& out, double v) { AppendNumber(out, Thousandths(v)); }

// Numbers separated by blanks, as an array's items.
void AppendNumbers(std::string& out, std::span<const double> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out.push_back(' ');
        AppendNumber(out, values[i]);
    }
}

// How each byte stands in a PDF string: as itself, or escaped (the parentheses and the backslash,
// and the control bytes, which a reader would otherwise take as line ends).
struct Escapes {
    std::array<bool, 256> plain{};
    Escapes() {
        for (int b = 0; b < 256; ++b) plain[static_cast<std::size_t>(b)] = b >= 0x20 && b != '(' && b != ')' && b != '\\';
    }
};
const Escapes kEscapes;

// Whether any byte of an 8-byte word needs a look of its own: a control byte, a byte above
// ASCII, or one of a string's delimiters. (A word may be flagged without such a byte; never the
// other way round.)
bool AnyOdd(std::uint64_t x) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    auto anyZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const std::uint64_t below = (x - kOnes * 0x20) & ~x & kHigh;
    const std::uint64_t above = ((x + kOnes) | x) & kHigh;
    return (below | above | anyZero(x ^ (kOnes * '(')) | anyZero(x ^ (kOnes * ')')) | anyZero(x ^ (kOnes * '\\'))) != 0;
}

// The bytes as a PDF string. The bytes outside printable ASCII are marked in `shown` (the
// printable ones are embedded with every face used). Eight bytes are looked at together: a
// listing's lines seldom hold a byte to escape.
void AppendString(std::string& out, std::string_view bytes, std::array<bool, 256>& shown) {
    out.push_back('(');
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t run = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen at a time where the processor can: a byte below blank as a signed byte is a control
    // byte or one above ASCII.
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i open = _mm_set1_epi8('(');
    const __m128i close = _mm_set1_epi8(')');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (i + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i odd = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, del)),
                                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                                                      _mm_cmpeq_epi8(v, backslash)));
        if (_mm_movemask_epi8(odd) != 0) break;
        i += 16;
    }
#endif
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (!AnyOdd(word)) {
                i += 8;
                continue;
            }
        }
        for (const std::size_t end = std::min(i + 8, size); i < end; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            if (b < 0x20 || b >= 0x7F) shown[b] = true;
            if (kEscapes.plain[b]) continue;
            out.append(data + run, i - run);
            run = i + 1;
            if (b >= 0x20) {
                out.push_back('\\');
                out.push_back(static_cast<char>(b));
            } else {
                const char octal[4] = {'\\', static_cast<char>('0' + (b >> 6)), static_cast<char>('0' + (b >> 3 & 7)),
                                       static_cast<char>('0' + (b & 7))};
                out.append(octal, 4);
            }
        }
    }
    out.append(data + run, size - run);
    out.push_back(')');
}

std::string Compressed(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), 6) != Z_OK) {
        throw ProgramError{errc::DeviceIoError};
    }
    out.resize(size);
    return out;
}

// The map from the one-byte codes to the glyph descriptions (CIDs 0-255), shared by every face.
constexpr std::string_view kEncodingCMap =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
    "/CMapName /Tallybook-CodePage437 def\n/CMapType 1 def\n"
    "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
    "1 begincidrange\n<00> <FF> 0\nendcidrange\n"
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

std::string ToUnicodeCMap() {
    std::string text =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Tallybook-CodePage437-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int block = 0; block < 256; block += 64) {
        text += "64 beginbfchar\n";
        for (int b = block; b < block + 64; ++b) {
            const char32_t c = Cp437ToUnicode(static_cast<unsigned char>(b));
            text += '<';
            text += kHex[b >> 4];
            text += kHex[b & 15];
            text += "> <";
            for (int shift = 12; shift >= 0; shift -= 4) text += kHex[c >> shift & 15];
            text += ">\n";
        }
        text += "endbfchar\n";
    }
    text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return text;
}

}  // namespace

struct PdfWriter {
    int fd = -1;
    int writeErrno = 0;
    std::string out;                   // bytes not yet written
    std::string scratch;               // a text's code page bytes
    std::uint64_t written = 0;         // bytes written before them
    std::vector<std::uint64_t> offsets = std::vector<std::uint64_t>(kFirstFreeObject, 0);
    std::vector<int> pages;            // the page objects, in order
    // The page being drawn: its content stream goes straight to the output, its length (an
    // object of its own) follows it.
    int pageContents = 0;
    int pageLength = 0;
    std::uint64_t contentStart = 0;
    std::array<std::optional<WriterFace>, kFaces> faces;
    std::array<bool, kFaces> looked{};  // FindFace was asked
    // What the page's drawing has set: the text object, its font and size, its line's start and
    // leading (thousandths of a point, from the page's bottom); the fill and stroke greys and the
    // line width.
    bool inText = false;
    int textFace = -1;
    long long textSize = -1;
    long long lineX = 0, lineY = 0, leading = -1;
    long long fill = 0, stroke = 0, lineWidth = 1000;
};

void PdfWriterDeleter::operator()(PdfWriter* w) const { delete w; }

namespace {

void Flush(PdfWriter& w) {
    if (w.out.empty()) return;
    if (w.writeErrno == 0 && !WriteAllBytes(w.fd, w.out)) w.writeErrno = errno != 0 ? errno : EIO;
    w.written += w.out.size();
    w.out.clear();
}

void CheckWritten(const PdfWriter& w) {
    if (w.writeErrno == ENOSPC) throw ProgramError{errc::DiskFull};
    if (w.writeErrno != 0) throw ProgramError{errc::DeviceIoError};
}

int NewObject(PdfWriter& w) {
    w.offsets.push_back(0);
    return static_cast<int>(w.offsets.size() - 1);
}

// Begins object `n` in the output.
void BeginObject(PdfWriter& w, int n) {
    w.offsets[static_cast<std::size_t>(n)] = w.written + w.out.size();
    AppendInteger(w.out, n);
    w.out += " 0 obj\n";
}

void WriteStream(PdfWriter& w, int n, std::string_view dictionary, std::string_view bytes) {
    BeginObject(w, n);
    w.out += "<<";
    w.out += dictionary;
    w.out += "/Length ";
    AppendInteger(w.out, static_cast<long long>(bytes.size()));
    w.out += ">>\nstream\n";
    w.out += bytes;
    w.out += "\nendstream\nendobj\n";
}

// The face drawn for `face`: a bold face the system lacks is drawn regular.
int SlotOf(PdfWriter& w, Face face) {
    auto slot = static_cast<int>(face);
    if (!w.looked[static_cast<std::size_t>(slot)]) {
        w.looked[static_cast<std::size_t>(slot)] = true;
        w.faces[static_cast<std::size_t>(slot)] = FindFace(face);
    }
    if (!w.faces[static_cast<std::size_t>(slot)]) slot = face == Face::MonoBold ? static_cast<int>(Face::Mono) : static_cast<int>(Face::Sans);
    return slot;
}

WriterFace& FaceIn(PdfWriter& w, int slot) { return *w.faces[static_cast<std::size_t>(slot)]; }

void EndText(PdfWriter& w) {
    if (!w.inText) return;
    w.out += "ET\n";
    w.inText = false;
}

void SetFill(PdfWriter& w, long long grey) {
    if (grey == w.fill) return;
    AppendNumber(w.out, grey);
    w.out += " g\n";
    w.fill = grey;
}

// Shows bytes from (x, y). Columns (the printout's lines, any number of them) embed every
// printable ASCII glyph of their face, the other bytes being marked as they are written; a
// text's bytes are each marked here.
void ShowBytes(PdfWriter& w, int slot, double size, double x, double y, std::string_view bytes, bool columns) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    if (bytes.empty()) return;
    WriterFace& face = FaceIn(w, slot);
    face.used = true;
    if (columns && !face.asciiShown) {
        face.asciiShown = true;
        std::fill(face.shown.begin() + 0x20, face.shown.begin() + 0x7F, true);
    } else if (!columns) {
        for (const char b : bytes) face.shown[static_cast<unsigned char>(b)] = true;
    }
    std::string& c = w.out;
    if (!w.inText) {
        SetFill(w, 0);
        c += "BT\n";
        w.inText = true;
        w.textFace = -1;
        w.lineX = 0;
        w.lineY = 0;
    }
    const long long sizeIn = Thousandths(size);
    if (slot != w.textFace || sizeIn != w.textSize) {
        c += "/F";
        AppendInteger(c, slot);
        c += ' ';
        AppendNumber(c, sizeIn);
        c += " Tf\n";
        w.textFace = slot;
        w.textSize = sizeIn;
    }
    const long long px = Thousandths(x);
    const long long py = Thousandths(kLetterHeight - y);
    if (px == w.lineX && py < w.lineY) {
        // The next line of a column: moved down by the leading, set once.
        if (w.lineY - py != w.leading) {
            w.leading = w.lineY - py;
            AppendNumber(c, w.leading);
            c += " TL\n";
        }
        AppendString(c, bytes, face.shown);
        c += "'\n";
    } else {
        AppendNumber(c, px - w.lineX);
        c += ' ';
        AppendNumber(c, py - w.lineY);
        c += " Td";
        AppendString(c, bytes, face.shown);
        c += "Tj\n";
    }
    w.lineX = px;
    w.lineY = py;
    if (c.size() >= kOutputBlock) Flush(w);
}

double WidthOf(PdfWriter& w, int slot, double size, std::string_view bytes) {
    const WriterFace& f = FaceIn(w, slot);
    double width = 0;
    for (const char b : bytes) width += f.width[static_cast<unsigned char>(b)];
    return width * size / 1000.0;
}

void BeginPage(PdfWriter& w) {
    w.pageContents = NewObject(w);
    w.pageLength = NewObject(w);
    BeginObject(w, w.pageContents);
    w.out += "<</Length ";
    AppendInteger(w.out, w.pageLength);
    w.out += " 0 R>>\nstream\n";
    w.contentStart = w.written + w.out.size();
}

// Ends the page: its content's length and its page object go to the output.
void EndPage(PdfWriter& w) {
    EndText(w);
    const std::uint64_t length = w.written + w.out.size() - w.contentStart;
    w.out += "\nendstream\nendobj\n";
    BeginObject(w, w.pageLength);
    AppendInteger(w.out, static_cast<long long>(length));
    w.out += "\nendobj\n";
    const int page = NewObject(w);
    BeginObject(w, page);
    w.out += "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources 3 0 R/Contents ";
    AppendInteger(w.out, w.pageContents);
    w.out += " 0 R>>\nendobj\n";
    w.pages.push_back(page);
    // Each page's drawing starts from the default state.
    w.textFace = -1;
    w.textSize = -1;
    w.leading = -1;
    w.fill = 0;
    w.stroke = 0;
    w.lineWidth = 1000;
    if (w.out.size() >= kOutputBlock) Flush(w);
}

// The objects of a face used: the Type 0 font, its glyph descriptions with their widths, the
// descriptor with the embedded font file, the glyph map. Returns the Type 0 font's number.
int WriteFace(PdfWriter& w, int slot, int encoding, int toUnicode) {
    const WriterFace& f = FaceIn(w, slot);
    const TrueTypeFont& font = *f.font;
    const int type0 = NewObject(w);
    const int descendant = NewObject(w);
    const int descriptor = NewObject(w);
    const int file = NewObject(w);
    const int glyphMap = NewObject(w);
    // A subset's name starts with six capitals of its own.
    const std::string name = std::string("TBOOK") + static_cast<char>('A' + slot) + "+" + f.name;
    const double scale = 1000.0 / font.unitsPerEm;

    BeginObject(w, type0);
    w.out += "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding ";
    AppendInteger(w.out, encoding);
    w.out += " 0 R/DescendantFonts[";
    AppendInteger(w.out, descendant);
    w.out += " 0 R]/ToUnicode ";
    AppendInteger(w.out, toUnicode);
    w.out += " 0 R>>\nendobj\n";

    BeginObject(w, descendant);
    w.out += "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
             "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    AppendInteger(w.out, descriptor);
    w.out += " 0 R/CIDToGIDMap ";
    AppendInteger(w.out, glyphMap);
    w.out += " 0 R/W[0[";
    AppendNumbers(w.out, f.width);
    w.out += "]]>>\nendobj\n";

    BeginObject(w, descriptor);
    w.out += "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
    AppendInteger(w.out, 32 + (font.fixedPitch ? 1 : 0));
    w.out += "/FontBBox[";
    AppendNumbers(w.out, std::array{font.xMin * scale, font.yMin * scale, font.xMax * scale, font.yMax * scale});
    w.out += "]/ItalicAngle ";
    AppendNumber(w.out, font.italicAngle);
    w.out += "/Ascent ";
    AppendNumber(w.out, font.ascent * scale);
    w.out += "/Descent ";
    AppendNumber(w.out, font.descent * scale);
    w.out += "/CapHeight ";
    AppendNumber(w.out, font.capHeight * scale);
    w.out += "/StemV 80/FontFile2 ";
    AppendInteger(w.out, file);
    w.out += " 0 R>>\nendobj\n";

    std::string subset;
    try {
        std::vector<unsigned> shown;
        for (int b = 0; b < 256; ++b) {
            if (f.shown[static_cast<std::size_t>(b)]) shown.push_back(f.glyph[static_cast<std::size_t>(b)]);
        }
        subset = SubsetTrueTypeFont(font, shown);
    } catch (const std::runtime_error&) {
        throw ProgramError{errc::DeviceIoError};
    }
    std::string dictionary = "/Filter/FlateDecode/Length1 ";
    AppendInteger(dictionary, static_cast<long long>(subset.size()));
    WriteStream(w, file, dictionary, Compressed(subset));

    std::string map;
    for (const unsigned g : f.glyph) {
        map.push_back(static_cast<char>(g >> 8 & 0xFF));
        map.push_back(static_cast<char>(g & 0xFF));
    }
    WriteStream(w, glyphMap, "", map);
    Flush(w);
    return type0;
}

}  // namespace

PdfWriterPtr OpenPdfWriter(int fd) {
    PdfWriterPtr w(new PdfWriter);
    w->fd = fd;
    // The faces every report draws with; without them the document is left to cairo.
    for (const Face face : {Face::Mono, Face::Sans}) {
        const auto slot = static_cast<std::size_t>(face);
        w->looked[slot] = true;
        w->faces[slot] = FindFace(face);
        if (!w->faces[slot]) return nullptr;
    }
    w->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    BeginPage(*w);
    return w;
}

void WriterNextPage(PdfWriter& w) {
    EndPage(w);
    CheckWritten(w);
    BeginPage(w);
}

void FinishPdfWriter(PdfWriter& w) {
    EndPage(w);
    std::array<int, kFaces> fonts{};
    int encoding = 0;
    int toUnicode = 0;
    for (int slot = 0; slot < kFaces; ++slot) {
        if (!w.faces[static_cast<std::size_t>(slot)] || !FaceIn(w, slot).used) continue;
        if (encoding == 0) {
            encoding = NewObject(w);
            toUnicode = NewObject(w);
            WriteStream(w, encoding,
                        "/Type/CMap/CMapName/Tallybook-CodePage437"
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>",
                        kEncodingCMap);
            WriteStream(w, toUnicode, "", ToUnicodeCMap());
        }
        fonts[static_cast<std::size_t>(slot)] = WriteFace(w, slot, encoding, toUnicode);
    }

    BeginObject(w, kResources);
    w.out += "<</Font<<";
    for (int slot = 0; slot < kFaces; ++slot) {
        if (fonts[static_cast<std::size_t>(slot)] == 0) continue;
        w.out += "/F";
        AppendInteger(w.out, slot);
        w.out += ' ';
        AppendInteger(w.out, fonts[static_cast<std::size_t>(slot)]);
        w.out += " 0 R";
    }
    w.out += ">>>>\nendobj\n";
    BeginObject(w, kPageTree);
    w.out += "<</Type/Pages/Count ";
    AppendInteger(w.out, static_cast<long long>(w.pages.size()));
    w.out += "/Kids[";
    for (std::size_t i = 0; i < w.pages.size(); ++i) {
        w.out += i % 10 == 0 ? "\n" : " ";
        AppendInteger(w.out, w.pages[i]);
        w.out += " 0 R";
        if (w.out.size() >= kOutputBlock) Flush(w);
    }
    w.out += "]>>\nendobj\n";
    BeginObject(w, kCatalog);
    w.out += "<</Type/Catalog/Pages 2 0 R>>\nendobj\n";
    BeginObject(w, kInfo);
    w.out += "<</Creator(tallybook)/Producer(tallybook)>>\nendobj\n";

    const std::uint64_t xref = w.written + w.out.size();
    w.out += "xref\n0 ";
    AppendInteger(w.out, static_cast<long long>(w.offsets.size()));
    w.out += "\n0000000000 65535 f \n";
    for (std::size_t n = 1; n < w.offsets.size(); ++n) {
        char entry[21] = "0000000000 00000 n \n";
        for (std::uint64_t offset = w.offsets[n], digit = 10; digit-- > 0; offset /= 10) {
            entry[digit] = static_cast<char>('0' + offset % 10);
        }
        w.out.append(entry, 20);
        if (w.out.size() >= kOutputBlock) Flush(w);
    }
    w.out += "trailer\n<</Size ";
    AppendInteger(w.out, static_cast<long long>(w.offsets.size()));
    w.out += "/Root 1 0 R/Info 4 0 R>>\nstartxref\n";
    AppendInteger(w.out, static_cast<long long>(xref));
    w.out += "\n%%EOF\n";
    Flush(w);
    CheckWritten(w);
}

void WriterDrawText(PdfWriter& w, Face face, double size, double x, double y, std::string_view utf8) {
    ShowBytes(w, SlotOf(w, face), size, x, y, Utf8ToBytes(utf8, w.scratch), false);
}

double WriterTextWidth(PdfWriter& w, Face face, double size, std::string_view utf8) {
    return WidthOf(w, SlotOf(w, face), size, Utf8ToBytes(utf8, w.scratch));
}

void WriterDrawColumns(PdfWriter& w, double size, double x, double y, std::string_view cp437) {
    ShowBytes(w, static_cast<int>(Face::Mono), size, x, y, cp437, true);
}

double WriterColumnWidth(PdfWriter& w, double size) { return WidthOf(w, static_cast<int>(Face::Mono), size, "M"); }

namespace {

void SetStroke(PdfWriter& w, long long grey, long long lineWidth) {
    if (grey != w.stroke) {
        AppendNumber(w.out, grey);
        w.out += " G\n";
        w.stroke = grey;
    }
    if (lineWidth != w.lineWidth) {
        AppendNumber(w.out, lineWidth);
        w.out += " w\n";
        w.lineWidth = lineWidth;
    }
}

void AppendRectangle(std::string& c, double x, double y, double width, double height) {
    AppendNumber(c, x);
    c += ' ';
    AppendNumber(c, kLetterHeight - y - height);
    c += ' ';
    AppendNumber(c, width);
    c += ' ';
    AppendNumber(c, height);
    c += " re ";
}

}  // namespace

void WriterStrokeRectangle(PdfWriter& w, double x, double y, double width, double height, double lineWidth) {
    EndText(w);
    SetStroke(w, 0, Thousandths(lineWidth));
    AppendRectangle(w.out, x, y, width, height);
    w.out += "S\n";
}

void WriterFillRectangle(PdfWriter& w, double x, double y, double width, double height, double grey) {
    EndText(w);
    SetFill(w, Thousandths(grey));
    AppendRectangle(w.out, x, y, width, height);
    w.out += "f\n";
}

void WriterDrawLine(PdfWriter& w, double x1, double y1, double x2, double y2, double lineWidth, double grey) {
    EndText(w);
    SetStroke(w, Thousandths(grey), Thousandths(lineWidth));
    std::string& c = w.out;
    AppendNumber(c, x1);
    c += ' ';
    AppendNumber(c, kLetterHeight - y1);
    c += " m ";
    AppendNumber(c, x2);
    c += ' ';
    AppendNumber(c, kLetterHeight - y2);
    c += " l S\n";
}

}  // namespace tallybook
