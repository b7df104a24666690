// The register record codec: any 80 bytes decode, and writing the decoded record back changes
// no byte the program shows as it stands.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/program_error.h"
#include "register/transaction_file.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kTransactionRecordLength) return 0;
    TransactionBytes bytes;
    std::memcpy(bytes.data(), data, bytes.size());
    const TransactionRecord t = DecodeTransaction(bytes);
    if (t.description.size() != 25 || t.payee.size() != 23) std::abort();
    if (t.classNumber < 0 || t.classNumber > 100 || t.contractorNumber < 0 || t.contractorNumber > 100) std::abort();
    try {
        const TransactionRecord again = DecodeTransaction(EncodeTransaction(t));
        if (again.description != t.description || again.payee != t.payee ||
            again.amount != t.amount || again.checkNumber != t.checkNumber ||
            again.bank1Balance != t.bank1Balance || again.bank2Balance != t.bank2Balance) {
            std::abort();
        }
    } catch (const ProgramError&) {
        std::abort();  // every record read must be writable again
    }
    return 0;
}
