#include "platform/ncurses/key_decoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tallybook {
namespace {

// One read as ncurses reports it: a character (OK) or a function key it decoded (KEY_CODE_YES).
struct Input {
    int status;
    wint_t ch;
};

std::vector<Input> Chars(std::wstring_view text) {
    std::vector<Input> out;
    for (wchar_t c : text) out.push_back({OK, static_cast<wint_t>(c)});
    return out;
}

Input FunctionKey(int code) { return {KEY_CODE_YES, static_cast<wint_t>(code)}; }

// What is already waiting after an Esc: characters are taken, a function key is left for the
// next read, and a character can be put back.
struct Waiting {
    std::deque<Input>& queue;
    bool NextWaiting(wint_t& ch) {
        if (queue.empty() || queue.front().status != OK) return false;
        ch = queue.front().ch;
        queue.pop_front();
        return true;
    }
    void PutBack(wint_t ch) { queue.push_front({OK, ch}); }
};

// The keys the backend makes of everything the terminal sent, one read after another.
std::vector<Key> Decode(const std::vector<Input>& inputs) {
    std::deque<Input> queue(inputs.begin(), inputs.end());
    std::vector<Key> keys;
    while (!queue.empty()) {
        const Input in = queue.front();
        queue.pop_front();
        Waiting waiting{queue};
        Key key;
        if (DecodeInput(in.status, in.ch, waiting, key)) keys.push_back(key);
    }
    return keys;
}

std::vector<Input> Join(std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(KeyDecoding, WhatTheTerminalSendsBecomesTheKeysOfTheInputReaders) {
    const Key ignored{0, 0};  // an extended key no reader acts on
    const struct {
        const char* name;
        std::vector<Input> inputs;
        std::vector<Key> keys;
    } cases[] = {
        {"printable ASCII is itself", Chars(L"aZ0 ~"), {{'a', 0}, {'Z', 0}, {'0', 0}, {' ', 0}, {'~', 0}}},
        {"control keys are their codes", Chars(L"\r\t\x01\x11\x13"), {{13, 0}, {9, 0}, {1, 0}, {17, 0}, {19, 0}}},
        {"DEL and BS are Backspace", Chars(L"\x7f\b"), {{8, 0}, {8, 0}}},
        {"NUL is no key", Chars(std::wstring_view(L"\0x", 2)), {{'x', 0}}},
        {"arrows, Ins, Del, Home and End",
         {FunctionKey(KEY_LEFT), FunctionKey(KEY_RIGHT), FunctionKey(KEY_UP), FunctionKey(KEY_DOWN),
          FunctionKey(KEY_IC), FunctionKey(KEY_DC), FunctionKey(KEY_HOME), FunctionKey(KEY_END)},
         {{0, 75}, {0, 77}, {0, 72}, {0, 80}, {0, 82}, {0, 83}, {0, 71}, {0, 79}}},
        {"function keys", {FunctionKey(KEY_F(1)), FunctionKey(KEY_F(10)), FunctionKey(KEY_F(12))},
         {{0, 59}, {0, 68}, {0, 134}}},
        {"keypad Enter and the Backspace key", {FunctionKey(KEY_ENTER), FunctionKey(KEY_BACKSPACE)},
         {{13, 0}, {8, 0}}},
        {"a key without a PC number is ignored", {FunctionKey(KEY_F(20))}, {ignored}},
        {"a mouse report is no key", {FunctionKey(KEY_MOUSE), {OK, 'x'}}, {{'x', 0}}},
        {"code page 437 characters are their bytes", Chars(L"é£─"), {{0x82, 0}, {0x9C, 0}, {0xC4, 0}}},
        {"a character outside the code page is no key", Chars(L"€a"), {{'a', 0}}},
        {"a lone Esc", Chars(L"\x1b"), {{27, 0}}},
        {"Esc and a key of its own (Alt-x)", Chars(L"\x1bx"), {{27, 0}, {'x', 0}}},
        {"two Escs", Chars(L"\x1b\x1b"), {{27, 0}, {27, 0}}},
        {"an unknown CSI sequence is one ignored key", Chars(L"\x1b[1;5Da"), {ignored, {'a', 0}}},
        {"keypad Enter in application mode", Chars(L"\x1bOM"), {{13, 0}}},
        {"another SS3 sequence is ignored", Chars(L"\x1bOPq"), {ignored, {'q', 0}}},
        {"Esc before a function key", Join(Chars(L"\x1b"), {FunctionKey(KEY_LEFT)}), {{27, 0}, {0, 75}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.inputs), c.keys);
    }
}

// The bytes the terminal sent after a character's first byte.
struct Bytes {
    std::deque<int>& queue;
    bool NextByte(int& byte) {
        if (queue.empty()) return false;
        byte = queue.front();
        queue.pop_front();
        return true;
    }
    void PutBack(int byte) { queue.push_front(byte); }
};

// In a UTF-8 locale a character is put together from its bytes; a sequence that is none is
// dropped at once, and the byte that cut it off is left to be read next.
TEST(KeyDecoding, Utf8BytesBecomeOneCharacterOrNone) {
    const std::string oldLocale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const struct {
        std::vector<int> sent;
        wint_t character;
        std::vector<int> left;
    } cases[] = {
        {{0xC3, 0xA9, 'x'}, 0xE9, {'x'}},
        {{0xE2, 0x82, 0xAC}, 0x20AC, {}},
        {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, {}},
        {{0x80, 'x'}, 0, {'x'}},
        {{0xFF, 0x80}, 0, {0x80}},
        {{0xC3}, 0, {}},
        {{0xC3, 'B'}, 0, {'B'}},
        {{0xC3, 0x03}, 0, {0x03}},
        {{0xE2, 0x82}, 0, {}},
        {{0xE2, 0x82, 0x1B, '['}, 0, {0x1B, '['}},
        {{0xC3, 0xC3, 0xA9}, 0, {0xC3, 0xA9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sent));
        std::deque<int> queue(c.sent.begin() + 1, c.sent.end());
        Bytes more{queue};
        EXPECT_EQ(AssembleCharacter(c.sent.front(), more), c.character);
        EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), c.left);
    }
    std::setlocale(LC_CTYPE, oldLocale.c_str());
}

}  // namespace
}  // namespace tallybook
