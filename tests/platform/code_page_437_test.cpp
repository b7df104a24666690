#include "platform/code_page_437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tallybook
