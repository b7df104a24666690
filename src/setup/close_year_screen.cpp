// The close-year screen: the same close as `tallybook newyear`, from the set-up menu. Set-up
// holds the data folder alone, as the close needs.

#include <cctype>

#include "input/input.h"
#include "newyear/year_close_log.h"
#include "newyear/year_close.h"
#include "setup/answers.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kResultRow = 12;

// `text` in lines of at most 78 characters, broken at blanks (a longer word is cut).
void WriteWrapped(Screen& s, const std::string& text) {
    constexpr std::size_t kWidth = 78;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + kWidth;
        if (end >= text.size()) {
            end = text.size();
        } else if (const std::size_t blank = text.rfind(' ', end); blank != std::string::npos && blank > start) {
            end = blank;
        }
        WriteLine(s, " " + text.substr(start, end - start));
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
}

}  // namespace

void CloseYearScreen(Program& p, const Business& b) {
    StartSetUpScreen(p, " Close the Year");
    Screen& s = p.platform.screen;
    WriteLine(s, " The register, the car log and the payroll checks move into a folder named");
    WriteLine(s, " for the year, with copies of the business's files; the new year starts from");
    WriteLine(s, " the last balances, and every contractor's year total from 0. Checks not yet");
    WriteLine(s, " cleared are asked about by the new year's bank statements.");
    int year = 0;
    for (;;) {
        year = AskNumber(p, "Enter the year that ends (for example 2023)  0-Return", 0, kLastClosedYear);
        if (year == 0) return;
        if (year >= kFirstClosedYear) break;
    }
    ClearPromptArea(s);
    WriteLine(s, " Close the year " + std::to_string(year) + " now?  Y/N");
    if (YesNoPrompt(p.platform) == kNo) return;

    At(p, ErrorLocation::SetUpCloseYear);
    // The run's backup, if no change of this run took it yet, and the close's lines in the log.
    BackUpBeforeFirstWrite(p.platform.safekeeping);
    const YearCloseSnapshot before = SnapshotBeforeClose(p.platform.drives.a);
    const CloseResult result =
        CloseYear({p.platform.drives.a, year, static_cast<int>(b.banks.size())});
    if (result.outcome == CloseOutcome::Closed) LogYearClose(p.platform.safekeeping, p.platform.drives.a, year, before);
    ClearPromptArea(s);
    PlaceCursor(s, kResultRow, 1);
    // The message is a line of the command's output: here it is a sentence of its own.
    std::string sentence = result.message + ".";
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    WriteWrapped(s, sentence);
    LineEnd(s);
    WriteLine(s, " Press any key to return to the menu.");
    WaitKey(p.platform);
}

}  // namespace tallybook
