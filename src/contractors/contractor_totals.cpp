#include "contractors/contractor_totals.h"

#include "contractors/contractor_file.h"
#include "input/scroll_back.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"

namespace tallybook {

namespace {

// Reads the register in record order, one record at a time, so the run needs the same memory for
// ten records as for a million. Only the fields the sum needs are decoded; the last record is
// then read as the current transaction, which leaves the register state as reading every record
// into it would. What each record adds is ContractorPayment's: a refund counts negated, a void not.
ContractorTotals SumRegisterByContractor(Program& p) {
    ContractorTotals totals{};
    At(p, ErrorLocation::TotalsReadRegister);
    TransactionBytes bytes;
    TransactionRecord kind;  // only the fields the payment rule looks at
    for (long n = 1; n <= p.reg.recordCount; ++n) {
        ReadRecord(p.platform.files.transact, n, bytes.data());
        kind.bankNumber = GetByte(bytes, transact::kBankNumber);
        kind.checkNumber = GetInt16(bytes, transact::kCheckNumber);
        kind.amount = DecodeAmount(bytes);
        // Reading gives contractor numbers 0-100 only: a stored byte above 100 reads as 0.
        totals[static_cast<std::size_t>(DecodeContractorNumber(bytes))] += ContractorPayment(kind);
    }
    if (p.reg.recordCount >= 1) {
        p.reg.currentRecordNumber = p.reg.recordCount;
        ReadTransaction(p);
    }
    return totals;
}

}  // namespace

void ComputeContractorTotals(Program& p) {
    OpenTransactionFile(p);
    const ContractorTotals totals = SumRegisterByContractor(p);

    At(p, ErrorLocation::OpenContractorFile);
    OpenContractorFile(p);
    // The list follows the drive question on the same screen and scrolls when it is full; the
    // rows that scroll off are kept, so the whole list can be read at the end.
    Screen& s = p.platform.screen;
    ScreenHistory shown;
    KeepScrolledRows keep(s, shown);
    for (int i = 1; i <= p.contractors.contractorCount; ++i) {
        At(p, ErrorLocation::TotalsReadContractor);
        const ContractorRecord c = ReadContractor(p, i);
        Write(s, c.contractorName);
        ZoneMove(s);
        WriteLine(s, FormatWithPicture(totals[static_cast<std::size_t>(i)], Picture::Dollars12));
        At(p, ErrorLocation::TotalsWriteContractorTotal);
        WriteContractorTotal(p, i, totals[static_cast<std::size_t>(i)]);
    }

    constexpr std::string_view kPrompt = " Press any key to continue ";
    WriteLine(s, kPrompt);
    // A key pressed while a long register was being read must not skip the list unseen.
    FlushKeys(p.platform);
    WaitKeyScrollingBack(p.platform, shown, kPrompt);
}

}  // namespace tallybook
