#pragma once
// The questions of the set-up screens, asked in the prompt area (rows 8-10) as the register
// screens ask theirs. Texts are checked where they are typed: a text that could not be stored
// and read back as typed is refused with a one-line reason, and asked again.

#include <string>
#include <string_view>

#include "shell/program.h"

namespace tallybook {

enum class TextUse {
    FileItem,    // an item of CLASS, BANK or company
    RecordText,  // a text field of a CONTRACT record
};

// The row under the prompt area where the reason for a refused text is shown.
inline constexpr int kRefusalRow = 11;

// The text without its trailing blanks, which no file keeps apart from the text.
std::string WithoutTrailingBlanks(std::string_view text);

// Empty when `text` can be stored for `use` and read back unchanged; otherwise the reason, one
// line for the user.
std::string StoredTextProblem(std::string_view text, TextUse use);

// Asks in the prompt area: `question` on row 8 and a text field of `width` on row 9, opened on
// `initialText`. Trailing blanks are cut from the answer. A text that cannot be stored is
// refused: the reason stands on the refusal row and the question is asked again, the field
// opened on what was typed with the cursor just past it, so it can be mended.
std::string AskText(Program& p, std::string_view question, int width, std::string_view initialText,
                    TextUse use);

// Writes as much of `text` as fits from the cursor to the end of its row: a message never runs
// onto the row below, where clearing its own row would leave the rest behind.
void WriteWithinRow(Screen& s, std::string_view text);

// The question "Remove bank 5, NAME?  Y/N" (`what` "bank" or "class"), the name cut short when
// the question would not fit its row.
std::string RemoveQuestion(std::string_view what, int n, std::string_view name);

// Asks in the prompt area: `question` on row 8 and a numeric field of width 8 on row 9, asked
// again until the number is whole and from `low` to `high`.
int AskNumber(Program& p, std::string_view question, int low, int high);

}  // namespace tallybook
