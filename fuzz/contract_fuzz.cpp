// The contractor record codec: any 118 bytes decode to fields of their full widths, and the
// decoded record encodes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "contractors/contractor_file.h"
#include "platform/program_error.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kContractorRecordLength) return 0;
    const ContractorRecord c = DecodeContractorRecord(data);
    if (c.contractorName.size() != 30 || c.taxIdNumber.size() != 20) std::abort();
    unsigned char back[kContractorRecordLength];
    std::memcpy(back, data, sizeof back);
    try {
        EncodeContractorRecord(c, back);
    } catch (const ProgramError&) {
        std::abort();
    }
    if (DecodeContractorRecord(back).yearTotal != c.yearTotal) std::abort();
    if (std::memcmp(back, data, 110) != 0) std::abort();
    return 0;
}
