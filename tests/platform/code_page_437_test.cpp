#include "platform/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace tallybook {
namespace {

TEST(CodePage437Test, BytesShowAsTheirCharacters) {
    const struct {
        unsigned char byte;
        char32_t shown;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x1F, U'\u25BC'}, {'A', U'A'},
        {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x82, U'\u00E9'},
        {0x9E, U'\u20A7'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'},
        {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.shown) << "byte " << int(c.byte);
    }
}

TEST(CodePage437Test, EveryUpperByteComesBackFromItsCharacter) {
    for (int b = 128; b < 256; ++b) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b))), b) << "byte " << b;
    }
}

TEST(CodePage437Test, CharactersWithoutAByteAndControlPicturesGiveNone) {
    // Typing a picture of the low half must not produce a control key.
    const char32_t noByte[] = {U'\u20AC', U'\u4E2D', U'\u263A', U'\u2302',
                               U'\u0001', U'\u007F', U'\u0085'};
    for (char32_t c : noByte) {
        EXPECT_EQ(UnicodeToCp437(c), 0) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(UnicodeToCp437(U'a'), 'a');
}

TEST(CodePage437Test, BytesToUtf8) {
    EXPECT_EQ(Cp437ToUtf8(std::string("Caf\x82 \x9c" "5 \xb3\x01", 10)),
              "Caf\xC3\xA9 \xC2\xA3" "5 \xE2\x94\x82\xE2\x98\xBA");
    EXPECT_EQ(Cp437ToUtf8(" -BYE"), " -BYE");
}

// A UTF-8 decoder of its own: the characters of `text`, or none when it is not well formed.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return U"";
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return U"";
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// Every byte, alone and within text: its character, as the terminal shows it. A printout's text
// keeps its line ends and is appended to what the string holds.
TEST(CodePage437Test, EveryByteToUtf8AndPrintoutTextKeepsItsLineEnds) {
    std::string all;
    std::u32string shown;
    std::u32string printed = U"> ";
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        all.push_back(static_cast<char>(byte));
        EXPECT_EQ(DecodeUtf8(Cp437ToUtf8(std::string(1, static_cast<char>(byte)))),
                  std::u32string(1, Cp437ToUnicode(byte))) << "byte " << b;
        shown.push_back(Cp437ToUnicode(byte));
        printed.push_back(b == '\r' || b == '\n' ? static_cast<char32_t>(b) : Cp437ToUnicode(byte));
    }
    EXPECT_EQ(DecodeUtf8(Cp437ToUtf8(all)), shown);
    std::string text = "> ";
    AppendCp437TextAsUtf8(text, all);
    EXPECT_EQ(DecodeUtf8(text), printed);
    // A byte that is not plain ASCII at every place of a run of plain ones long enough for two
    // blocks of each fast copy (64 and 16 bytes) and a tail.
    constexpr std::size_t kRun = 133;
    for (const char odd : {'\x00', '\x0a', '\x0d', '\x1f', '\x7f', '\x80', '\xff', ' ', '~'}) {
        for (std::size_t at = 0; at < kRun; ++at) {
            std::string run(kRun, 'a');
            run[at] = odd;
            std::u32string expected(kRun, U'a');
            const auto byte = static_cast<unsigned char>(odd);
            expected[at] = odd == '\r' || odd == '\n' ? static_cast<char32_t>(odd) : Cp437ToUnicode(byte);
            text.clear();
            AppendCp437TextAsUtf8(text, run);
            EXPECT_EQ(DecodeUtf8(text), expected) << int(byte) << " at " << at;
            EXPECT_EQ(DecodeUtf8(Cp437ToUtf8(run))[at], Cp437ToUnicode(byte));
            const bool same = (byte >= 32 && byte < 127) || odd == '\r' || odd == '\n';
            EXPECT_EQ(Cp437TextSameInUtf8(run), same ? kRun : at) << int(byte) << " at " << at;
        }
    }
    text = "";
    AppendCp437TextAsUtf8(text, "Caf\x82\r\n\xb3\r\n");
    EXPECT_EQ(text, "Caf\xC3\xA9\r\n\xE2\x94\x82\r\n");
}

}  // namespace
}  // namespace tallybook
