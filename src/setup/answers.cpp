#include "setup/answers.h"

#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "business/item_grammar.h"
#include "screens/screen_helpers.h"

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
        return "A text with a double quote (\") cannot hold a comma or start with \" or a blank.";
    }
    return {};
}

std::string AskText(Program& p, std::string_view question, int width, std::string_view initialText,
                    TextUse use) {
    Screen& s = p.platform.screen;
    std::string text(initialText);
    bool refused = false;
    for (;;) {
        ClearPromptArea(p.platform.screen);
        WriteLine(s, question);
        // A refused text comes back as it was typed, the cursor where the typing stopped, so
        // Backspace and the other editing keys go on from there.
        text = WithoutTrailingBlanks(refused ? TextFieldFromEnd(p.platform, width, text)
                                             : TextField(p.platform, width, text));
        const std::string problem = StoredTextProblem(text, use);
        ClearRows(s, kRefusalRow, kRefusalRow);
        if (problem.empty()) return text;
        PlaceCursor(s, kRefusalRow, 1);
        WriteWithinRow(s, problem);
        refused = true;
    }
}

void WriteWithinRow(Screen& s, std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(std::max(kScreenColumns + 1 - Column(s), 0));
    Write(s, text.substr(0, room));
}

std::string RemoveQuestion(std::string_view what, int n, std::string_view name) {
    const std::string head = "Remove " + std::string(what) + " " + std::to_string(n) + ", ";
    constexpr std::string_view kTail = "?  Y/N";
    const std::size_t room = kScreenColumns - head.size() - kTail.size();
    return head + std::string(name.substr(0, room)) + std::string(kTail);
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
