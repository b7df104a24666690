#pragma once
// Screens that tests of whole flows pass on their way, as Rows gives them (trailing blanks cut,
// each row followed by "\n"): the splash screen and the main menu.

#include <string>

namespace tallybook::test {

// Rows 1-6 of the splash screen.
inline constexpr const char* kSplash =
    "                  TALLYBOOK-PRO  MAIN PROGRAM\n"
    "\n"
    "\n"
    "       Make sure the program disk is in the default disk drive\n"
    "\n"
    "                 Then press any key to continue\n";

// Rows 1-10 of the main menu.
inline constexpr const char* kMainMenu =
    " TALLYBOOK-PRO\n"
    "\n"
    " DO YOU WANT TO :\n"
    "\n"
    "    0 - EXIT TO OPERATING SYSTEM\n"
    "\n"
    "    A - Transactions\n"
    "    B - Compare Bank Statement\n"
    "    C - Car Log\n"
    "    D - Contractor End of Year Summary\n";

// The whole screen of each, all 25 rows.
inline std::string SplashScreen() { return std::string(kSplash) + std::string(19, '\n'); }
inline std::string MainMenuScreen() { return std::string(kMainMenu) + std::string(15, '\n'); }

}  // namespace tallybook::test
