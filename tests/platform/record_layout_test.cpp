#include "platform/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/program_error.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using Bytes = std::array<unsigned char, 24>;

// A record of every encoding: text 0-5, byte 6, int16 7-8, single 9-12, double 13-20; 21-23 are
// bytes no field covers.
constexpr RecordField kName = TextAt(0, 6);
constexpr RecordField kKind = ByteAt(6);
constexpr RecordField kNumber = Int16At(7);
constexpr RecordField kMiles = SingleAt(9);
constexpr RecordField kTotal = DoubleAt(13);

std::string Hex(const Bytes& b, int from, int width) {
    std::string out;
    char buf[4];
    for (int i = from; i < from + width; ++i) {
        std::snprintf(buf, sizeof buf, "%02X ", b[static_cast<std::size_t>(i)]);
        out += buf;
    }
    out.pop_back();
    return out;
}

TEST(RecordLayout, PutsEveryEncodingAtItsOffsetAndReadsItBack) {
    Bytes b;
    b.fill(0xEE);
    PutText(b, kName, "Ann");
    PutByte(b, kKind, 259);    // low 8 bits
    PutInt16(b, kNumber, -2);  // FE FF
    PutSingle(b, kMiles, 1);   // 00 00 00 81
    PutDouble(b, kTotal, 80);  // 00 00 00 00 00 00 20 87
    EXPECT_EQ(Hex(b, 0, 24),
              "41 6E 6E 20 20 20 03 FE FF 00 00 00 81 00 00 00 00 00 00 20 87 EE EE EE");
    EXPECT_EQ(GetText(b, kName), "Ann   ");
    EXPECT_EQ(GetByte(b, kKind), 3);
    EXPECT_EQ(GetInt16(b, kNumber), -2);
    EXPECT_EQ(GetSingle(b, kMiles), 1.0);
    EXPECT_EQ(GetDouble(b, kTotal), 80.0);

    PutText(b, kName, "Bartholomew");  // cut to the field
    EXPECT_EQ(GetText(b, kName), "Bartho");
    EXPECT_EQ(b[6], 3);
}

TEST(RecordLayout, AnUnchangedNumberKeepsItsStoredBytes) {
    Bytes b{};
    // A double another program wrote with its three lowest mantissa bits set: it reads as 80,
    // and putting 80 again must not rewrite it.
    const Bytes stored = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x81,
                          0x07, 0, 0, 0, 0, 0, 0x20, 0x87, 0, 0, 0};
    b = stored;
    PutDouble(b, kTotal, GetDouble(b, kTotal));
    PutSingle(b, kMiles, GetSingle(b, kMiles));
    EXPECT_EQ(b, stored);

    PutDouble(b, kTotal, 81);
    EXPECT_EQ(Hex(b, 13, 8), "00 00 00 00 00 00 22 87");
    PutSingle(b, kMiles, 2);
    EXPECT_EQ(Hex(b, 9, 4), "00 00 00 82");
}

TEST(RecordLayout, NumbersTooLargeForTheFieldAreRefusedEvenWhenUnchanged) {
    Bytes b{};
    EXPECT_EQ(test::FailureCode([&] { PutDouble(b, kTotal, 1e300); }), errc::Overflow);
    EXPECT_EQ(test::FailureCode([&] { PutSingle(b, kMiles, 1e300); }), errc::Overflow);
    EXPECT_EQ(b, Bytes{});
}

}  // namespace
}  // namespace tallybook
