#pragma once
// The business as set-up edits it: the contents of the text files CLASS, BANK, SCREEN and
// company, kept with every figure the program itself reads past, so that the other programs of
// the suite find their figures again after set-up has rewritten a file.

#include <array>
#include <string>
#include <vector>

#include "setup/item_format.h"
#include "shell/tables.h"

namespace tallybook {

// The most banks and classes set-up lets a user have: the program's tables hold no more.
inline constexpr int kSetUpMaxBanks = kMaxBanks;
inline constexpr int kSetUpMaxClasses = kMaxClasses;

struct SetUpBank {
    std::string bankName;
    NumberItem firstFigure = WholeNumberItem(0);   // read past by the program
    NumberItem secondFigure = WholeNumberItem(0);  // read past by the program
};

struct SetUpClass {
    std::string className;
    NumberItem classKind = WholeNumberItem(0);    // 1 expense, 2 revenue, 3 neither
    NumberItem thirdFigure = WholeNumberItem(0);  // read past by the program
};

// What set-up does with the class menu when the classes do not fit it with their full names.
enum class CrowdedMenu {
    Ask,       // ask the user the next time it happens
    Keep,      // leave SCREEN as it stands (written by hand, or laid out earlier)
    CutNames,  // lay it out with the names cut short
};

struct Business {
    std::array<std::string, kCompanyLines> companyInfo;
    std::vector<SetUpBank> banks;      // bank n at index n - 1
    std::vector<SetUpClass> classes;   // class n at index n - 1
    std::array<std::string, kClassMenuLines> classMenuText;
    CrowdedMenu crowdedMenu = CrowdedMenu::Ask;
};

// The kind of a class as the program takes it: a whole number, anything else 0 (no kind).
int ClassKindOf(const SetUpClass& c);

}  // namespace tallybook
