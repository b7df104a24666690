// The company screen: the five lines of the file company, each changed in place.

#include <algorithm>

#include "input/editing_keys.h"
#include "setup/answers.h"
#include "setup/business_saves.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kFirstLineRow = 3;
constexpr int kTextColumn = 22;
// The payer box of a 1099 form: a line past 40 characters would crowd the form. The payer's
// number is printed from column 4 and followed by the contractor's number at column 23, so it
// must end by column 22 for the form to keep its lines.
constexpr int kCompanyLineWidth = 40;
constexpr int kPayerIdWidth = 19;

struct CompanyLine {
    std::string_view label;
    std::string_view question;
    int width;
};

constexpr CompanyLine kLines[kCompanyLines] = {
    {"1 Name", "Enter the Company Name.", kCompanyLineWidth},
    {"2 Street", "Enter the Street Address.", kCompanyLineWidth},
    {"3 City, State, ZIP", "Enter the City, State and ZIP Code.", kCompanyLineWidth},
    {"4 Payer's ID number", "Enter the Payer's Identification Number.", kPayerIdWidth},
    {"5 Fifth line", "Enter the Fifth Line (kept in the file, not printed on the forms).",
     kCompanyLineWidth},
};

void ShowCompanyLine(Program& p, const Business& b, int n) {
    Screen& s = p.platform.screen;
    const int row = kFirstLineRow + n - 1;
    ClearRows(s, row, row);
    PlaceCursor(s, row, 1);
    Write(s, kLines[n - 1].label);
    PlaceCursor(s, row, kTextColumn);
    Write(s, b.companyInfo[n - 1].substr(0, kScreenColumns - kTextColumn + 1));
}

void DrawCompanyScreen(Program& p, const Business& b) {
    StartSetUpScreen(p, " Company Name and Address");
    for (int n = 1; n <= kCompanyLines; ++n) ShowCompanyLine(p, b, n);
    Screen& s = p.platform.screen;
    PlaceCursor(s, 13, 1);
    WriteLine(s, " Lines 1 to 4 are printed as the payer on every 1099 form.");
    WriteLine(s, " When a line is changed, Return keeps what the field shows.");
}

}  // namespace

void CompanyScreen(Program& p, Business& b) {
    DrawCompanyScreen(p, b);
    for (;;) {
        const int n = AskNumber(p, "Enter the number of the line to change  0-Return", 0, kCompanyLines);
        if (n == 0) return;
        const CompanyLine& line = kLines[n - 1];
        std::string& stored = b.companyInfo[n - 1];
        // A longer line written by hand can still be shortened here.
        const int width = std::clamp(static_cast<int>(stored.size()), line.width, kMaxFieldWidth);
        std::string text = AskText(p, line.question, width, stored, TextUse::FileItem);
        if (text == WithoutTrailingBlanks(stored)) continue;
        stored = std::move(text);
        SaveCompanyFile(p, b);
        ShowCompanyLine(p, b, n);
    }
}

}  // namespace tallybook
