#pragma once
// The class menu (SCREEN) laid out from the classes: a title row naming the kinds, then the
// classes of each kind in columns under their title, each as its number right-aligned in four
// columns, a blank and its name ("   7 Insurance"), and "   0 No class" on the last of the
// twelve lines. Expense classes come first, then revenue, then neither, then classes of no
// known kind; each kind starts a column of its own.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "setup/business.h"

namespace tallybook {

// The menu with every name in full, or nothing when the classes do not fit twelve lines of 80
// columns. Up to three columns stand on the fixed grid of 28 columns that the shipped demo
// business uses; more columns are packed closer.
std::optional<ClassMenuLines> LayOutClassMenu(const std::vector<ClassItem>& classes);

// The menu with the names cut only as short as needed to fit, or nothing when even names of one
// character do not fit.
std::optional<ClassMenuLines> LayOutClassMenuCutShort(const std::vector<ClassItem>& classes);

}  // namespace tallybook
