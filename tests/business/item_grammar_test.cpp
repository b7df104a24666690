/*
 * Checks which typed texts set-up may store as file items, the item written for each, and that
 * reading the items back gives the same texts and numbers. Each stored case is written into a
 * small file between other items, both inside a line and at its end, and read back with an
 * ItemReader. Each read takes the next item in order. Number items read as written keep their
 * source text beside the value.
 */
#include "business/item_grammar.h"

#include <gtest/gtest.h>

#include "setup/answers.h"

namespace tallybook {
namespace {

// A text as typed, whether set-up stores it, and the item it writes for it.
struct TextCase {
    const char* text;
    bool stored;
    // The item TextItem must give for the text; it is not checked when stored is false.
    const char* item;
};

// Texts with a comma, leading blanks, no characters or high bytes get quotes; a quote inside a
// text that needs none is kept bare; a quote with a comma, a leading quote, a blank before a
// quote, or a control byte is refused.
const TextCase kTextCases[] = {
    {"Greenleaf Lawn & Garden", true, "\"Greenleaf Lawn & Garden\""},
    {"Office, postage", true, "\"Office, postage\""},
    {"  indented", true, "\"  indented\""},
    {"", true, "\"\""},
    {"5\" pipe", true, "5\" pipe"},
    {"He said \"hi\" twice", true, "He said \"hi\" twice"},
    {"\x82t\x82", true, "\"\x82t\x82\""},  // code page 437 letters
    {"He said \"hi\", twice", false, ""},
    {"\"Quoted\"", false, ""},
    {" 5\" pipe", false, ""},
    {"Tab\there", false, ""},
    {"Esc\x1b", false, ""},
    {"Ctrl-Z\x1a ends a file", false, ""},
};

TEST(ItemFormat, ATextIsStoredOnlyWhenTheProgramReadsItBackAsTyped) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.text);
        // An empty problem string means the text may be stored as a file item.
        EXPECT_EQ(StoredTextProblem(c.text, TextUse::FileItem).empty(), c.stored);
        if (!c.stored) continue;
        EXPECT_EQ(TextItem(c.text), c.item);
        // Between other items, in the middle of a line and at its end.
        const std::string file = "\"before\"," + TextItem(c.text) + ",7\r\n" + TextItem(c.text) + "\r\n";
        ItemReader r(file);
        EXPECT_EQ(ReadTextItem(r), "before");
        EXPECT_EQ(ReadTextItem(r), c.text);
        EXPECT_EQ(ReadNumberItem(r), 7);
        EXPECT_EQ(ReadTextItem(r), c.text);
    }
}

TEST(ItemFormat, ContractorTextsRefuseOnlyControlKeys) {
    // For record texts the quote-and-comma text refused above is accepted, while a tab still is
    // not.
    EXPECT_EQ(StoredTextProblem("He said \"hi\", twice", TextUse::RecordText), "");
    EXPECT_NE(StoredTextProblem("Tab\there", TextUse::RecordText), "");
}

TEST(ItemFormat, NumberItemsKeepTheTextTheyWereWrittenIn) {
    // Blanks around items are skipped, a quoted "5" gives 5, an empty item gives 0 with empty
    // written text, and "12abc" gives 12 while keeping all five characters.
    ItemReader r("1234.56, -7 ,1.5E+03\r\n\"5\" ,,  0\r\n12abc");
    const char* written[] = {"1234.56", "-7", "1.5E+03", "\"5\"", "", "0", "12abc"};
    const double values[] = {1234.56, -7, 1500, 5, 0, 0, 12};
    for (int i = 0; i < 7; ++i) {
        NumberItem item = ReadNumberItemAsWritten(r);
        EXPECT_EQ(item.written, written[i]) << i;
        EXPECT_EQ(item.value, values[i]) << i;
    }
}

}  // namespace
}  // namespace tallybook
