/*
 * Reads a TrueType file's table directory and the header, metric, outline-index and Unicode
 * character-map tables it needs, then maps characters to glyph numbers, gives glyph advances and
 * writes a smaller font holding only chosen glyphs. ReadTrueTypeFont must succeed first: it
 * records each table's offset and length in the TrueTypeFont, picks the Unicode cmap subtable and
 * checks the counts that GlyphOf, AdvanceOf and SubsetTrueTypeFont later rely on. All of them read
 * through Reader, whose out-of-file reads throw std::runtime_error; only ReadTrueTypeFont catches
 * these, turning them into no font.
 */
#include "pdf/true_type_font.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tallybook {

namespace {

// Big-endian numbers of the file; every read is checked against the file's end.
struct Reader {
    // Only a reference to the font's bytes, so a Reader must not outlive the string it reads.
    const std::string& bytes;
    // Every read funnels through this one check, so a wider read that runs past the end throws at
    // its first byte outside the file.
    std::uint32_t U8(std::uint64_t at) const {
        if (at >= bytes.size()) throw std::runtime_error("font table outside the file");
        return static_cast<unsigned char>(bytes[at]);
    }
    std::uint32_t U16(std::uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
    // The 16-bit pattern reinterpreted as two's complement, so 0xFFE3 reads as -29.
    std::int32_t S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) << 16 | U16(at + 2); }
};

void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v >> 16);
    PutU16(out, v & 0xFFFF);
}

void SetU32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i) & 0xFF);
}

// Sums the bytes as big-endian 32-bit words, wrapping modulo 2^32, with a short last word padded
// by zero bytes: the bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            word = word << 8 | (i + j < bytes.size() ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        sum += word;
    }
    return sum;
}

std::string_view TableBytes(const TrueTypeFont& f, const TrueTypeFont::Table& t) {
    return std::string_view(f.file).substr(t.offset, t.length);
}

// Where glyph `g`'s outline lies in glyf: [start, end) from the table's start.
std::pair<std::uint32_t, std::uint32_t> GlyphSpan(const TrueTypeFont& f, unsigned g) {
    const Reader r{f.file};
    std::uint32_t start, end;
    if (f.longOffsets) {
        start = r.U32(f.loca.offset + 4ull * g);
        end = r.U32(f.loca.offset + 4ull * g + 4);
    } else {
        // Short loca entries hold half the offset, so an entry of 0x0010 means byte 32 of glyf.
        start = 2 * r.U16(f.loca.offset + 2ull * g);
        end = 2 * r.U16(f.loca.offset + 2ull * g + 2);
    }
    // A span is [start, end) relative to glyf; equal values mean a glyph with no outline.
    if (start > end || end > f.glyf.length) throw std::runtime_error("glyph outside its table");
    return {start, end};
}

unsigned Format4Glyph(const TrueTypeFont& f, char32_t c) {
    if (c > 0xFFFF) return 0;
    const Reader r{f.file};
    const std::uint64_t table = f.cmapSubtable;
    // The count is stored doubled; the end codes follow the 14-byte header, then a 2-byte pad
    // before the start codes, then the deltas and range offsets, each array holding one 16-bit
    // entry per segment.
    const std::uint32_t segments = r.U16(table + 6) / 2;
    const std::uint64_t ends = table + 14;
    const std::uint64_t starts = ends + 2ull * segments + 2;
    const std::uint64_t deltas = starts + 2ull * segments;
    const std::uint64_t rangeOffsets = deltas + 2ull * segments;
    for (std::uint32_t s = 0; s < segments; ++s) {
        // Segments are taken in their stored order, so the first whose end code reaches c is the
        // only candidate; if c lies below its start, c has no glyph.
        if (c > r.U16(ends + 2ull * s)) continue;
        const std::uint32_t start = r.U16(starts + 2ull * s);
        if (c < start) return 0;
        const std::uint32_t delta = r.U16(deltas + 2ull * s);
        const std::uint32_t rangeOffset = r.U16(rangeOffsets + 2ull * s);
        // The delta is added modulo 65536, which makes it act as a signed value: c = 0x41 with
        // delta 0xFFE3 gives (0x41 + 0xFFE3) & 0xFFFF = 0x24, glyph 36.
        if (rangeOffset == 0) return (c + delta) & 0xFFFF;
        // A nonzero range offset counts in bytes from this segment's own range-offset entry to the
        // glyph array, then steps two bytes per code past the segment's start.
        const std::uint32_t glyph = r.U16(rangeOffsets + 2ull * s + rangeOffset + 2ull * (c - start));
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }
    return 0;
}

unsigned Format12Glyph(const TrueTypeFont& f, char32_t c) {
    const Reader r{f.file};
    const std::uint64_t table = f.cmapSubtable;
    // Groups are 12 bytes each after a 16-byte header: first code, last code, glyph of the first
    // code.
    const std::uint32_t groups = r.U32(table + 12);
    for (std::uint32_t i = 0; i < groups; ++i) {
        const std::uint64_t group = table + 16 + 12ull * i;
        const std::uint32_t first = r.U32(group);
        const std::uint32_t last = r.U32(group + 4);
        // Groups are taken to be in ascending order, so once c falls below a group's first code no
        // later group can hold it; c = 0x41 in a group 0x20 to 0x7E starting at glyph 3 gives 3 +
        // 0x21 = 36.
        if (c < first) return 0;
        if (c <= last) return r.U32(group + 8) + (c - first);
    }
    return 0;
}

}  // namespace

std::optional<TrueTypeFont> ReadTrueTypeFont(std::string file) {
    TrueTypeFont f;
    f.file = std::move(file);
    const Reader r{f.file};
    try {
        const std::uint32_t version = r.U32(0);
        if (version != 0x00010000 && version != 0x74727565) return std::nullopt;  // 1.0 or 'true'
        const std::uint32_t tables = r.U16(4);
        for (std::uint32_t i = 0; i < tables; ++i) {
            // Directory entries are 16 bytes from byte 12: tag, checksum (not read here), offset,
            // length.
            const std::uint64_t entry = 12 + 16ull * i;
            const std::uint32_t tag = r.U32(entry);
            TrueTypeFont::Table t{r.U32(entry + 8), r.U32(entry + 12)};
            // The sum is taken in 64 bits so a huge offset plus length cannot wrap past the check.
            if (std::uint64_t{t.offset} + t.length > f.file.size()) return std::nullopt;
            switch (tag) {
                case 0x68656164: f.head = t; break;  // head
                case 0x68686561: f.hhea = t; break;  // hhea
                case 0x6D617870: f.maxp = t; break;  // maxp
                case 0x686D7478: f.hmtx = t; break;  // hmtx
                case 0x6C6F6361: f.loca = t; break;  // loca
                case 0x676C7966: f.glyf = t; break;  // glyf
                case 0x636D6170: f.cmap = t; break;  // cmap
                case 0x63767420: f.cvt = t; break;   // 'cvt '
                case 0x6670676D: f.fpgm = t; break;  // fpgm
                case 0x70726570: f.prep = t; break;  // prep
                case 0x4F532F32: {                   // OS/2: the capital letters' height
                    // The cap height field exists only from OS/2 version 2 on, at byte 88;
                    // otherwise the ascent is used below.
                    if (t.length >= 90 && r.U16(t.offset) >= 2) f.capHeight = r.S16(t.offset + 88);
                    break;
                }
                case 0x706F7374: {  // post: the slant and whether every glyph is as wide
                    if (t.length >= 16) {
                        // The slant is 16.16 fixed point, so 0xFFF40000 gives -12 degrees.
                        f.italicAngle = static_cast<std::int32_t>(r.U32(t.offset + 4)) / 65536.0;
                        f.fixedPitch = r.U32(t.offset + 12) != 0;
                    }
                    break;
                }
                default: break;
            }
        }
        // The lengths asked for cover the furthest byte each table is read at below.
        if (f.head.length < 54 || f.hhea.length < 36 || f.maxp.length < 6 || f.loca.length == 0 ||
            f.glyf.length == 0 || f.cmap.length == 0 || f.hmtx.length == 0) {
            return std::nullopt;
        }
        f.unitsPerEm = r.U16(f.head.offset + 18);
        if (f.unitsPerEm == 0) return std::nullopt;
        f.xMin = r.S16(f.head.offset + 36);
        f.yMin = r.S16(f.head.offset + 38);
        f.xMax = r.S16(f.head.offset + 40);
        f.yMax = r.S16(f.head.offset + 42);
        f.longOffsets = r.S16(f.head.offset + 50) == 1;
        f.ascent = r.S16(f.hhea.offset + 4);
        f.descent = r.S16(f.hhea.offset + 6);
        if (f.capHeight == 0) f.capHeight = f.ascent;
        f.metricCount = r.U16(f.hhea.offset + 34);
        f.glyphCount = r.U16(f.maxp.offset + 4);
        // These checks are what let AdvanceOf take metricCount - 1 and GlyphSpan read the entry
        // after any glyph below glyphCount without a bad count.
        if (f.metricCount == 0 || f.glyphCount == 0 || 4ull * f.metricCount > f.hmtx.length ||
            (f.longOffsets ? 4ull : 2ull) * (f.glyphCount + 1) > f.loca.length) {
            return std::nullopt;
        }
        // The Unicode subtable: the full repertoire (format 12) where there is one, else the
        // Basic Multilingual Plane's (format 4).
        const std::uint32_t subtables = r.U16(f.cmap.offset + 2);
        for (std::uint32_t i = 0; i < subtables; ++i) {
            const std::uint64_t entry = f.cmap.offset + 4 + 8ull * i;
            const std::uint32_t platform = r.U16(entry);
            const std::uint32_t encoding = r.U16(entry + 2);
            const std::uint32_t at = f.cmap.offset + r.U32(entry + 4);
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (!unicode) continue;
            const std::uint32_t format = r.U16(at);
            // Format 12 wins wherever it appears, and a format 4 subtable is taken only while no
            // format 12 one has been chosen, so the order of the subtables cannot let format 4
            // replace format 12.
            if (format == 12 || (format == 4 && f.cmapFormat != 12)) {
                f.cmapSubtable = at;
                f.cmapFormat = format;
            }
        }
        if (f.cmapFormat == 0) return std::nullopt;
        GlyphOf(f, U'A');  // a subtable that lies outside the file fails here, not while drawing
        // Reading the last glyph's span checks that loca's final entries and glyf's length agree.
        GlyphSpan(f, f.glyphCount - 1);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return f;
}

unsigned GlyphOf(const TrueTypeFont& font, char32_t c) {
    const unsigned glyph = font.cmapFormat == 12 ? Format12Glyph(font, c) : Format4Glyph(font, c);
    // A glyph number beyond the font's glyph count becomes the missing-glyph box 0 rather than an
    // index past the tables.
    return glyph < font.glyphCount ? glyph : 0;
}

unsigned AdvanceOf(const TrueTypeFont& font, unsigned glyph) {
    const Reader r{font.file};
    // Glyphs past the long metrics share the last long metric's advance, as hmtx stores them.
    const unsigned metric = std::min(glyph, font.metricCount - 1);
    return r.U16(font.hmtx.offset + 4ull * metric);
}

std::string SubsetTrueTypeFont(const TrueTypeFont& font, const std::vector<unsigned>& glyphs) {
    const Reader r{font.file};
    // The glyphs kept: those asked for, the missing-glyph box, and the parts of composites.
    std::vector<bool> kept(font.glyphCount, false);
    std::vector<unsigned> pending(glyphs.begin(), glyphs.end());
    // Glyph 0 is always kept; the worklist takes components of composites as they are found, and
    // kept stops a glyph being read twice.
    pending.push_back(0);
    while (!pending.empty()) {
        const unsigned g = pending.back();
        pending.pop_back();
        if (g >= font.glyphCount || kept[g]) continue;
        kept[g] = true;
        const auto [start, end] = GlyphSpan(font, g);
        // Fewer than 10 bytes cannot hold a glyph header, so such a glyph has no parts to follow.
        if (end - start < 10) continue;
        const std::uint64_t at = std::uint64_t{font.glyf.offset} + start;
        if (r.S16(at) >= 0) continue;  // a simple glyph
        // A composite: each part's flags and glyph, its offsets and its scale.
        std::uint64_t part = at + 10;
        for (;;) {
            const std::uint32_t flags = r.U16(part);
            pending.push_back(r.U16(part + 2));
            // Each component has 4 bytes of flags and glyph, then two arguments of 2 bytes each
            // when flag 0x0001 is set, else 1 byte each; then 2, 4 or 8 bytes of scale by flags
            // 0x0008, 0x0040 and 0x0080.
            part += 4 + ((flags & 0x0001) != 0 ? 4 : 2);
            if ((flags & 0x0008) != 0) part += 2;
            else if ((flags & 0x0040) != 0) part += 4;
            else if ((flags & 0x0080) != 0) part += 8;
            // Flag 0x0020 means another component follows; the end of the glyph's span also stops
            // the walk.
            if ((flags & 0x0020) == 0 || part >= std::uint64_t{font.glyf.offset} + end) break;
        }
    }

    std::string glyf;
    std::string loca;
    // Every glyph keeps its number; a glyph left out gets an empty span, its loca entry equal to
    // the next. A kept 30-byte glyph 0 is padded to 32, so loca starts 0, 32, and stays 32 for a
    // following glyph left out.
    for (unsigned g = 0; g < font.glyphCount; ++g) {
        PutU32(loca, static_cast<std::uint32_t>(glyf.size()));
        if (!kept[g]) continue;
        const auto [start, end] = GlyphSpan(font, g);
        glyf.append(font.file, font.glyf.offset + start, end - start);
        while (glyf.size() % 4 != 0) glyf.push_back('\0');
    }
    PutU32(loca, static_cast<std::uint32_t>(glyf.size()));
    // The metrics of the glyphs left out are zeros (a document takes its widths from its own
    // table), which leaves little to compress.
    std::string hmtx(TableBytes(font, font.hmtx));
    for (unsigned g = 0; g < font.glyphCount; ++g) {
        if (kept[g]) continue;
        // Glyphs below metricCount have 4-byte advance and side-bearing pairs; the rest have only
        // a 2-byte side bearing after them.
        const std::size_t at = g < font.metricCount ? 4u * g : 4u * font.metricCount + 2u * (g - font.metricCount);
        const std::size_t width = g < font.metricCount ? 4 : 2;
        if (at + width <= hmtx.size()) hmtx.replace(at, width, width, '\0');
    }
    std::string head(TableBytes(font, font.head));
    // The adjustment must be zero while the checksums are taken, as both the table's and the
    // file's sums are computed over it.
    SetU32(head, 8, 0);     // the whole file's checksum adjustment, set below
    // The loca just built uses 32-bit offsets, so head's format field must say so.
    head[50] = '\0';        // long offsets in loca
    head[51] = '\x01';

    // The tables in the order of their tags, as the table directory lists them.
    struct Out {
        std::uint32_t tag;
        std::string_view bytes;
    };
    std::vector<Out> tables = {{0x63767420, TableBytes(font, font.cvt)}, {0x6670676D, TableBytes(font, font.fpgm)},
                               {0x676C7966, glyf},                       {0x68656164, head},
                               {0x68686561, TableBytes(font, font.hhea)}, {0x686D7478, hmtx},
                               {0x6C6F6361, loca},                       {0x6D617870, TableBytes(font, font.maxp)},
                               {0x70726570, TableBytes(font, font.prep)}};
    // Tables the source font lacks are dropped, so the directory lists only those with bytes.
    std::erase_if(tables, [](const Out& t) { return t.bytes.empty(); });
    const auto count = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log2 = 0;
    // With 9 tables the largest power of two not above the count is 8, so the header gets 128, 3
    // and 9 * 16 - 128 = 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string out;
    PutU32(out, 0x00010000);
    PutU16(out, count);
    PutU16(out, power * 16);
    PutU16(out, log2);
    PutU16(out, count * 16 - power * 16);
    // The table data starts after the 12-byte header and the directory; with 9 tables at byte 156,
    // each table then rounded up to four bytes.
    std::uint32_t offset = 12 + 16 * count;
    std::size_t headAt = 0;
    for (const Out& t : tables) {
        PutU32(out, t.tag);
        PutU32(out, Checksum(t.bytes));
        PutU32(out, offset);
        PutU32(out, static_cast<std::uint32_t>(t.bytes.size()));
        if (t.tag == 0x68656164) headAt = offset;
        offset += static_cast<std::uint32_t>((t.bytes.size() + 3) / 4 * 4);
    }
    for (const Out& t : tables) {
        out.append(t.bytes);
        while (out.size() % 4 != 0) out.push_back('\0');
    }
    // The whole file, every table padded to four bytes, is summed with head's adjustment still
    // zero, and the adjustment is set so that the file's words sum to the format's fixed value.
    SetU32(out, headAt + 8, 0xB1B0AFBA - Checksum(out));
    return out;
}

}  // namespace tallybook
