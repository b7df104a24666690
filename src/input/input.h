#pragma once
// The program's keyboard readers. Every answer is typed through one of them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tallybook {

// One key of a menu: 0 for "0" or Enter, 1-26 for the letters A-Z in either case. Type-ahead is
// thrown away first; other keys are ignored. Nothing is echoed.
int MenuChoice(Platform& p);
// The answer MenuChoice gives for one key; nothing for a key it ignores.
std::optional<int> MenuAnswer(const Key& key);

inline constexpr int kYes = 1;
inline constexpr int kNo = 2;
// y/Y gives kYes, n/N gives kNo; every other key is ignored. A key typed ahead is taken.
int YesNoPrompt(Platform& p);

// The editing code of an extended key's second code: 1 Del, 6 Ins, 19 Left, 4 Right, else 0.
int MapExtendedKey(int secondCode);

struct ScrollBack;

// A bracketed numeric field of width 2, 8, 10 or 20 at the cursor; returns the number typed
// (0 for an empty field). Ends with the cursor at column 1 of the next row. With `scrollBack`,
// the keys Up, Down, PgUp, PgDn, Home and End scroll back through the listing above the field
// (see input/scroll_back.h).
double NumericField(Platform& p, int width, ScrollBack* scrollBack = nullptr);

// A numeric field as above that tells an answer with no digit in it (Enter alone) apart: it
// gives nothing, and the field then shows `shownWhenEmpty`, the value the caller keeps.
std::optional<double> NumericFieldOrEmpty(Platform& p, int width, std::string_view shownWhenEmpty);

// The number a numeric field's text stands for: the digits before the first "." are the whole
// part, the first "." and the digits after it (up to a second ".") the fraction; every other
// character is passed over, and a "-" in the first cell makes the value negative. The digits are
// read together as one decimal number, so "1,234.56" gives exactly the double nearest 1234.56.
double NumericFieldValue(std::string_view text);

// A bracketed text field of width 1-78 at column 1 of the cursor's row, optionally opened with
// `initialText`; returns the text typed. Printable characters are typed into it (code page 437
// from 32 up, not 127); other control keys than the editing keys are ignored, while an initial
// text keeps whatever bytes it holds. Ends with the cursor at column 1 of the next row.
std::string TextField(Platform& p, int width, std::string_view initialText = {});

// The text field opened on `text` with the cursor just past its end (on the closing bracket
// when it fills the field), as the field stood when typing it stopped: Backspace erases its
// last character and typing goes on after it. For a text given back to be mended.
std::string TextFieldFromEnd(Platform& p, int width, std::string_view text);

}  // namespace tallybook
