#pragma once
// The tables loaded at start-up from the business's text files and the fixed name tables.

#include <array>
#include <string>

#include "books/record_tables.h"
#include "business/business_files.h"

namespace tallybook {

// The sizes of the business's tables and the kinds of class come with its files
// (business/business_files.h).
inline constexpr int kMaxErrorCode = 76;

struct ClassEntry {
    std::string className;
    int classKind = 0;  // kExpenseClass, kRevenueClass, kNeitherClass, or anything else
};

struct ClassTable {
    int classCount = 0;
    std::array<ClassEntry, kMaxClasses + 1> entries;  // index = class number; 0 stays empty
};

struct BankTable {
    int bankCount = 0;
    std::array<std::string, kMaxBanks + 1> bankName;  // index = bank number; 0 stays empty
};

// Contractor names by contractor number, filled at start-up from CONTRACT.
struct ContractorNames {
    int contractorCount = 0;
    std::array<std::string, kMaxContractors + 1> names;  // 0 and unused numbers are empty
};

struct Tables {
    std::array<std::string, kMaxErrorCode + 1> errorNames;  // ErrorNames, by code
    std::array<std::string, 13> monthNames;                 // MonthNames, 0 = three blanks
    ClassTable classes;
    BankTable banks;
    std::array<std::string, kClassMenuLines> classMenuText;
    std::array<std::string, kCompanyLines> companyInfo;
};

// Safe look-ups: a number outside the table gives the empty entry.
const std::string& ClassName(const Tables& t, int classNumber);
int ClassKind(const Tables& t, int classNumber);
const std::string& BankName(const Tables& t, int bankNumber);
const std::string& MonthName(const Tables& t, int month);
// The name of contractor n, or the empty text for a number outside the table.
const std::string& ContractorName(const ContractorNames& c, int n);

}  // namespace tallybook
