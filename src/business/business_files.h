#pragma once
// The business's four text files on drive A, one reader and one writer each: CLASS (the classes
// of transactions and their kinds), BANK (the bank accounts), SCREEN (the twelve lines of the
// class menu) and company (the payer lines of the 1099 forms). The program's loaders, set-up and
// export all read them here, so each sees a file exactly as the others do; set-up writes them
// here, and what it writes reads back unchanged.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "business/item_grammar.h"
#include "platform/drives.h"

namespace tallybook {

// What the program's tables hold: banks and classes beyond these are kept in the files but not
// used by the program.
inline constexpr int kMaxClasses = 100;
inline constexpr int kMaxBanks = 5;
inline constexpr int kClassMenuLines = 12;
inline constexpr int kCompanyLines = 5;

// The kinds of class, as CLASS numbers them; any other number has no kind.
inline constexpr int kExpenseClass = 1;
inline constexpr int kRevenueClass = 2;
inline constexpr int kNeitherClass = 3;

inline constexpr std::string_view kClassFileName = "CLASS";
inline constexpr std::string_view kBankFileName = "BANK";
inline constexpr std::string_view kClassMenuFileName = "SCREEN";
inline constexpr std::string_view kCompanyFileName = "company";

// BANK: the count, then per bank its name and two figures the program reads past.
struct BankItem {
    std::string bankName;
    NumberItem firstFigure = WholeNumberItem(0);
    NumberItem secondFigure = WholeNumberItem(0);
};

// CLASS: the count, then per class its name, its kind and a figure the program reads past.
struct ClassItem {
    std::string className;
    NumberItem classKind = WholeNumberItem(0);  // kExpenseClass, kRevenueClass, kNeitherClass
    NumberItem thirdFigure = WholeNumberItem(0);
};

// A class of that name and kind, its third figure 0.
ClassItem MakeClassItem(std::string name, int kind);

// The kind of a class as the program takes it: a whole number, anything else 0 (no kind).
int ClassKindOf(const ClassItem& c);

using ClassMenuLines = std::array<std::string, kClassMenuLines>;  // SCREEN: 12 text items
using CompanyLines = std::array<std::string, kCompanyLines>;      // company: 5 text items

// Each file's items from its bytes. A file that ends before its items do is INPUT PAST END.
// Every bank and class the count announces is kept, also beyond the program's tables, so that
// rewriting a file loses none of them.
std::vector<BankItem> ParseBankFile(std::string_view bytes);
std::vector<ClassItem> ParseClassFile(std::string_view bytes);
ClassMenuLines ParseClassMenuFile(std::string_view bytes);
CompanyLines ParseCompanyFile(std::string_view bytes);

// Each file's text. Every text must pass FitsTextItem.
std::string BankFileText(const std::vector<BankItem>& banks);
std::string ClassFileText(const std::vector<ClassItem>& classes);
std::string ClassMenuFileText(const ClassMenuLines& lines);
std::string CompanyFileText(const CompanyLines& lines);

// Each file read whole from drive A: FILE NOT FOUND when it is missing, INPUT PAST END when it
// ends too early, the disk error codes otherwise.
std::vector<BankItem> ReadBankFile(const Drives& d);
std::vector<ClassItem> ReadClassFile(const Drives& d);
ClassMenuLines ReadClassMenuFile(const Drives& d);
CompanyLines ReadCompanyFile(const Drives& d);

// CLASS.bak: the classes before the last save of CLASS; FILE NOT FOUND when there is none.
std::vector<ClassItem> ReadPreviousClassFile(const Drives& d);

// Each file replaced on drive A (ReplaceTextFile: wholly old or wholly new after any failure,
// the version before kept as NAME.bak).
// `beforeRename`: see ReplaceTextFile.
void WriteBankFile(const Drives& d, const std::vector<BankItem>& banks, const std::function<void()>& beforeRename = {});
void WriteClassFile(const Drives& d, const std::vector<ClassItem>& classes,
                    const std::function<void()>& beforeRename = {});
void WriteClassMenuFile(const Drives& d, const ClassMenuLines& lines, const std::function<void()>& beforeRename = {});
void WriteCompanyFile(const Drives& d, const CompanyLines& lines, const std::function<void()>& beforeRename = {});

}  // namespace tallybook
