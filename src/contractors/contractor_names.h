#pragma once
#include <array>
#include <string>

namespace tallybook {

inline constexpr int kMaxContractors = 100;

// Contractor names by contractor number, filled at start-up from CONTRACT.
struct ContractorNames {
    int contractorCount = 0;
    std::array<std::string, kMaxContractors + 1> names;  // 0 and unused numbers are empty
};

// The name of contractor n, or the empty text for a number outside the table.
const std::string& ContractorName(const ContractorNames& c, int n);

}  // namespace tallybook
