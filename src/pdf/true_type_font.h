#pragma once
// A TrueType font file read for embedding in a PDF: its metrics, the glyph of a character, each
// glyph's advance, and a smaller copy of the file that keeps only the glyphs a document can show
// (the glyph numbers unchanged, so a document's glyph map holds for the copy too).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallybook {

struct TrueTypeFont {
    std::string file;  // the whole font file
    struct Table {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    Table head, hhea, maxp, hmtx, loca, glyf, cmap, cvt, fpgm, prep;
    unsigned unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the box of every glyph, in font units
    int ascent = 0, descent = 0, capHeight = 0;  // font units; descent below zero
    double italicAngle = 0;
    bool fixedPitch = false;
    unsigned glyphCount = 0;
    unsigned metricCount = 0;  // glyphs with an advance of their own in hmtx; the rest take the last's
    bool longOffsets = false;  // loca holds 32-bit offsets
    std::uint32_t cmapSubtable = 0;  // file offset of the Unicode subtable used, format 4 or 12
    unsigned cmapFormat = 0;
};

// The font of a file, or nothing when the file is not a TrueType font with glyph outlines (a
// collection, an OpenType font of CFF outlines) or a table lies outside the file.
std::optional<TrueTypeFont> ReadTrueTypeFont(std::string file);

// The glyph of a Unicode character; 0 (the font's missing-glyph box) when the font has none.
unsigned GlyphOf(const TrueTypeFont& font, char32_t c);

// A glyph's advance in font units.
unsigned AdvanceOf(const TrueTypeFont& font, unsigned glyph);

// A TrueType file holding the given glyphs (with the glyphs the composite ones are made of, and
// the missing-glyph box) and the hinting programs; every other glyph is left empty with no
// metrics, the glyph numbers are kept. Throws std::runtime_error when a glyph's outline lies outside its table.
std::string SubsetTrueTypeFont(const TrueTypeFont& font, const std::vector<unsigned>& glyphs);

}  // namespace tallybook
