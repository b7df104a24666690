// The TrueType reader of the reports' PDF writer: the DejaVu face's metrics and glyphs, its subset,
// and damaged files refused without a read outside them.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "pdf/pdf_reading.h"
#include "pdf/true_type_font.h"

namespace tallybook::test {
namespace {

std::string MonoFontFile() {
    std::string path = CommandOutput("fc-match -f '%{file}' 'DejaVu Sans Mono'");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Where a table's directory entry lies in the file.
std::size_t EntryOf(const std::string& file, const char* tag) {
    const std::size_t tables = static_cast<unsigned char>(file[4]) << 8 | static_cast<unsigned char>(file[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        if (std::memcmp(file.data() + 12 + 16 * i, tag, 4) == 0) return 12 + 16 * i;
    }
    return 0;
}

void PutU32At(std::string& s, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

TEST(TrueTypeFont, ReadsTheMonospacedFaceAndSubsetsIt) {
    const std::string file = MonoFontFile();
    ASSERT_GT(file.size(), 100000u);
    const auto font = ReadTrueTypeFont(file);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->unitsPerEm, 2048u);
    EXPECT_TRUE(font->fixedPitch);
    EXPECT_GT(font->ascent, 0);
    EXPECT_LT(font->descent, 0);
    const unsigned a = GlyphOf(*font, U'A');
    const unsigned box = GlyphOf(*font, U'\u2554');  // the box corner of code page byte 201
    EXPECT_NE(a, 0u);
    EXPECT_NE(box, 0u);
    EXPECT_EQ(GlyphOf(*font, U'\U0001F600'), 0u);  // a face without it
    EXPECT_EQ(AdvanceOf(*font, a), 1233u);
    EXPECT_EQ(AdvanceOf(*font, box), 1233u);

    // The subset is itself a TrueType file whose glyphs are where they were: the table directory
    // names loca and glyf, the file is far smaller, and its checksum adjustment makes the whole
    // file sum to the font format's constant.
    const std::string subset = SubsetTrueTypeFont(*font, {a, box, GlyphOf(*font, U'\u00e9')});
    EXPECT_EQ(U32At(subset, 0), 0x00010000u);
    EXPECT_NE(EntryOf(subset, "glyf"), 0u);
    EXPECT_NE(EntryOf(subset, "loca"), 0u);
    EXPECT_EQ(EntryOf(subset, "cmap"), 0u);
    EXPECT_LT(subset.size(), file.size() / 4);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 4 <= subset.size(); i += 4) sum += U32At(subset, i);
    EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(TrueTypeFont, DamagedFilesAreRefused) {
    const std::string file = MonoFontFile();
    ASSERT_GT(file.size(), 100000u);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    auto withEntry = [&](const char* tag, std::size_t field, std::uint32_t value) {
        std::string damaged = file;
        PutU32At(damaged, EntryOf(file, tag) + field, value);
        return damaged;
    };
    auto withU32In = [&](const char* tag, std::size_t at, std::uint32_t value) {
        std::string damaged = file;
        PutU32At(damaged, U32At(file, EntryOf(file, tag) + 8) + at, value);
        return damaged;
    };
    const Damage damages[] = {
        {"empty", ""},
        {"the header alone", file.substr(0, 12)},
        {"cut in its table directory", file.substr(0, 100)},
        {"cut in half", file.substr(0, file.size() / 2)},
        {"not a font", std::string(4096, 'x')},
        {"a collection", "ttcf" + file.substr(4)},
        {"glyf beyond the end", withEntry("glyf", 8, static_cast<std::uint32_t>(file.size()))},
        {"hmtx longer than the file", withEntry("hmtx", 12, 0xFFFFFF00u)},
        {"the cmap subtable beyond the end", withU32In("cmap", 8, 0x7FFFFFF0u)},
        {"more glyphs than loca holds", withU32In("maxp", 4, 0xFFFF0000u | (U32At(file, U32At(file, EntryOf(file, "maxp") + 8) + 4) & 0xFFFF))},
    };
    for (const Damage& d : damages) {
        EXPECT_FALSE(ReadTrueTypeFont(d.bytes).has_value()) << d.what;
    }
}

}  // namespace
}  // namespace tallybook::test
