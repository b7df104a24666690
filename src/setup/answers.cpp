#include "setup/answers.h"

#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "business/item_grammar.h"
#include "shell/screen_helpers.h"

namespace tallybook {

namespace {

// Ctrl with a letter, Tab and Esc reach a text field as characters; no name or address holds
// them, and Ctrl-Z would even end the text files early for the programs that read them.
bool HoldsControlKey(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
}

}  // namespace

std::string WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string StoredTextProblem(std::string_view text, TextUse use) {
    if (HoldsControlKey(text)) {
        return "Control keys such as Tab or Esc cannot be stored; type the text again.";
    }
    if (use == TextUse::FileItem && !FitsTextItem(text)) {
        return "A text with a double quote (\") in it cannot hold a comma, or start with \" or a blank.";
    }
    return {};
}

std::string AskText(Program& p, std::string_view question, int width, std::string_view initialText,
                    TextUse use) {
    Screen& s = p.platform.screen;
    std::string text(initialText);
    for (;;) {
        ClearPromptArea(p.platform.screen);
        WriteLine(s, question);
        text = WithoutTrailingBlanks(TextField(p.platform, width, text));
        const std::string problem = StoredTextProblem(text, use);
        ClearRows(s, kRefusalRow, kRefusalRow);
        if (problem.empty()) return text;
        PlaceCursor(s, kRefusalRow, 1);
        Write(s, problem);
    }
}

int AskNumber(Program& p, std::string_view question, int low, int high) {
    for (;;) {
        ClearPromptArea(p.platform.screen);
        WriteLine(p.platform.screen, question);
        const double value = NumericField(p.platform, 8);
        if (value >= low && value <= high && value == std::floor(value)) return static_cast<int>(value);
    }
}

}  // namespace tallybook
