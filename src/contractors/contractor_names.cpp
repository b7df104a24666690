/*
 * Returns a contractor's name by number, or a shared empty text outside 0 to 100.
 */
#include "contractors/contractor_names.h"

namespace tallybook {

const std::string& ContractorName(const ContractorNames& c, int n) {
    static const std::string kEmpty;
    if (n < 0 || n > kMaxContractors) return kEmpty;
    return c.names[n];
}

}  // namespace tallybook
