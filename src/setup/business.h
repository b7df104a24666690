#pragma once
// The business as set-up edits it: the contents of the text files CLASS, BANK, SCREEN and
// company, kept with every figure the program itself reads past, so that the other programs of
// the suite find their figures again after set-up has rewritten a file.

#include <vector>

#include "business/business_files.h"

namespace tallybook {

// The most banks and classes set-up lets a user have: the program's tables hold no more.
inline constexpr int kSetUpMaxBanks = kMaxBanks;
inline constexpr int kSetUpMaxClasses = kMaxClasses;

// What set-up does with the class menu when the classes do not fit it with their full names.
enum class CrowdedMenu {
    Ask,       // ask the user the next time it happens
    Keep,      // leave SCREEN as it stands (written by hand, or laid out earlier)
    CutNames,  // lay it out with the names cut short
};

struct Business {
    CompanyLines companyInfo;
    std::vector<BankItem> banks;     // bank n at index n - 1
    std::vector<ClassItem> classes;  // class n at index n - 1
    ClassMenuLines classMenuText;
    CrowdedMenu crowdedMenu = CrowdedMenu::Ask;
};

}  // namespace tallybook
