// Hostile keyboard input, whole flows from the splash screen: a paste of thousands of characters
// into each field, control characters, bytes of every value and extended keys nobody decodes,
// and a key held down through listings. None of it may crash the program, store a torn or
// unprintable record, or write anything the keys did not ask for.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "register/register_fixture.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

// Several thousand characters as a paste brings them: letters, digits, signs, blanks, a decimal
// point, all typed one after the other.
std::string Paste() {
    std::string text;
    while (text.size() < 6000) text += "Pasted text 1234567890 -.,$ ";
    return text;
}

bool Printable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 32 || c == 127) return false;
    }
    return true;
}

// The register records stored after the first `before` bytes, checked whole and printable.
std::vector<TransactionRecord> NewRecords(const TestProgram& t, std::size_t before) {
    const std::string bytes = t.readFile("TRANSACT");
    EXPECT_EQ(bytes.size() % kTransactionRecordLength, 0u);
    std::vector<TransactionRecord> records;
    for (std::size_t n = before / kTransactionRecordLength + 1; n * kTransactionRecordLength <= bytes.size(); ++n) {
        records.push_back(StoredRecord(t, static_cast<int>(n)));
        EXPECT_TRUE(Printable(records.back().description)) << records.back().description;
        EXPECT_TRUE(Printable(records.back().payee)) << records.back().payee;
    }
    return records;
}

// The fields of a new non-bank register entry, each answered in turn; the last stores it.
const std::vector<std::string> kEntryFields = {"Safe<Enter>", "<Enter>", "5<Enter>", "<Enter>",
                                               "<Enter>",     "<Enter>", "0<Enter>"};

// A paste into each field of a new entry in turn: the field keeps what fits, the program goes
// on, and at most the one entry is stored, whole. What a paste leaves behind in the keyboard
// answers the fields after it, so the entry may be stored or left: both are fine.
TEST(HostileInput, APasteIntoEveryFieldOfANewEntry) {
    for (std::size_t field = 0; field < kEntryFields.size(); ++field) {
        SCOPED_TRACE("field " + std::to_string(field + 1));
        for (bool typedAhead : {false, true}) {
            TestProgram t;
            CopyDemo(t);
            const std::size_t before = t.readFile("TRANSACT").size();
            std::string keys = " yAAA";
            for (std::size_t f = 0; f < kEntryFields.size(); ++f) {
                // Typed ahead, the paste is waiting in the keyboard before the field looks.
                keys += f == field ? (typedAhead ? "{" + Paste() + "}<Enter>" : Paste() + "<Enter>") : kEntryFields[f];
            }
            t.keys(keys);
            EXPECT_TRUE(t.run(StartUp));
            const std::vector<TransactionRecord> stored = NewRecords(t, before);
            EXPECT_LE(stored.size(), 1u);
            if (field == 0 && !stored.empty()) {
                EXPECT_EQ(stored[0].description, Paste().substr(0, 25));
            }
            EXPECT_LE(t.cursorRow(), 25);
        }
    }
}

// Pastes into the fields of the other screens: the date question, the scan's record number, the
// car log, the reconciliation's statement and the 1099 choice. Nothing is written.
TEST(HostileInput, APasteIntoTheFieldsOfEveryOtherScreenWritesNothing) {
    const std::string paste = Paste();
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"the date", " n" + paste + "<Enter>" + paste + "<Enter>"},
        {"a menu choice", " y" + paste},
        {"the view's record number", " yAAB" + paste + "<Enter>"},
        {"the scan's start", " yAAC" + paste + "<Enter>"},
        {"the statement month and balance", " yBA1<Enter>" + paste + "<Enter>31<Enter>" + paste + "<Enter>"},
        {"the 1099 choice", " yDB" + paste + "<Enter>"},
        {"a correction left unanswered", " yAAB12<Enter>C" + paste + "<Enter>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        CopyDemo(t);
        const std::string transact = t.readFile("TRANSACT");
        const std::string contract = t.readFile("CONTRACT");
        const std::string payck = t.readFile("Payck");
        t.keys(c.keys);
        EXPECT_TRUE(t.run(StartUp));
        EXPECT_EQ(t.readFile("TRANSACT"), transact);
        EXPECT_EQ(t.readFile("CONTRACT"), contract);
        EXPECT_EQ(t.readFile("Payck"), payck);
    }
}

// A car-log destination pasted: the field keeps what fits and the record stored is whole.
TEST(HostileInput, APasteIntoTheCarLog) {
    TestProgram t;
    CopyDemo(t);
    const std::string before = t.readFile("CARLOG");
    t.keys(" yCA" + Paste() + "<Enter>" + Paste() + "<Enter>12<Enter>");
    EXPECT_TRUE(t.run(StartUp));
    const std::string after = t.readFile("CARLOG");
    EXPECT_EQ(after.size() % 64, 0u);
    EXPECT_LE(after.size(), before.size() + 64);
    EXPECT_EQ(after.substr(0, before.size()), before);
}

// Control characters and extended keys no screen knows,
// typed into a description between "A" and "B": they are ignored, and the description stored is
// "AB".
TEST(HostileInput, ControlCharactersAndStrangeKeysInAText) {
    std::deque<ScriptKey> strange;
    for (int c = 0; c < 128; ++c) {
        if (c >= 32 && c < 127) continue;
        // Ctrl-C leaves, Enter ends; Backspace and the control keys that edit (Ctrl-A, D, F, Q, S)
        // have their own tests.
        if (c == 1 || c == 3 || c == 4 || c == 6 || c == 8 || c == 13 || c == 17 || c == 19) continue;
        strange.push_back({Key{c, 0}, false});
    }
    for (int e : {1, 2, 59, 60, 71, 72, 73, 79, 80, 81, 100, 133, 200, 255}) strange.push_back({Key{0, e}, false});
    TestProgram t;
    CopyDemo(t);
    const std::size_t before = t.readFile("TRANSACT").size();
    t.keys(" yAAAA");
    for (const ScriptKey& k : strange) t.terminal.script.push_back(k);
    t.keys("B<Enter><Enter>5<Enter><Enter><Enter><Enter>0<Enter>");
    EXPECT_TRUE(t.run(StartUp));
    const std::vector<TransactionRecord> stored = NewRecords(t, before);
    ASSERT_EQ(stored.size(), 1u) << t.screen();
    EXPECT_EQ(stored[0].description, "AB" + std::string(23, ' '));
    EXPECT_EQ(stored[0].amount, 5);
}

// Characters beyond ASCII (code page 437 letters such as e-acute) are text like any other: they
// are stored as the byte typed.
TEST(HostileInput, NonAsciiLettersAreStoredAsTyped) {
    TestProgram t;
    CopyDemo(t);
    const std::size_t before = t.readFile("TRANSACT").size();
    t.keys(" yAAACaf\x82 \x81" "ber<Enter><Enter>5<Enter><Enter><Enter><Enter>0<Enter>");
    EXPECT_TRUE(t.run(StartUp));
    const std::vector<TransactionRecord> stored = NewRecords(t, before);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].description, "Caf\x82 \x81" "ber" + std::string(16, ' '));
}

// A key held down through a listing: thousands of the same key typed ahead while the register's
// scan, the car log's scan and the view page through their records. The listings run to their end
// and the key that remains answers whatever comes next; nothing is written, nothing grows the stack.
TEST(HostileInput, AKeyHeldDownThroughAListing) {
    const struct {
        const char* name;
        const char* start;
        char held;
    } cases[] = {
        {"continue held through the register's scan", " yAAC1<Enter>n0A", 'A'},
        {"stop held through the register's scan", " yAAC1<Enter>n0A", '0'},
        {"next record held through the view", " yAAB1<Enter>", 'A'},
        {"continue held through the car log's scan", " yCB1<Enter>", 'A'},
        {"a blank held from the main menu on", " y", ' '},
        {"Enter held through a new entry", " yAAA", '\r'},
    };
    for (const auto& c : cases) {
        // Typed ahead, the repeats wait in the keyboard (a menu that throws type-ahead away takes
        // them all); typed at each wait, every question gets one.
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ahead ? ", typed ahead" : ", typed at each wait"));
            TestProgram t;
            CopyDemo(t);
            const std::string transact = t.readFile("TRANSACT");
            const std::string carlog = t.readFile("CARLOG");
            t.keys(c.start);
            for (int i = 0; i < 5000; ++i) t.terminal.script.push_back({Key{static_cast<unsigned char>(c.held), 0}, ahead});
            EXPECT_TRUE(t.run(StartUp));
            EXPECT_EQ(t.readFile("TRANSACT"), transact);
            EXPECT_EQ(t.readFile("CARLOG"), carlog);
        }
    }
}

}  // namespace
}  // namespace tallybook::test
