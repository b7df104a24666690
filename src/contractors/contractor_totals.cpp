#include "contractors/contractor_totals.h"

#include <string>
#include <vector>

#include "contractors/contractor_file.h"
#include "contractors/form_1099.h"
#include "input/input.h"
#include "input/scroll_back.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "shell/print_job.h"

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

// The keys of the output question, as the scan's: A screen only, B paper and screen.
enum class OutputKey { ScreenOnly = 1, PaperAndScreen = 2 };

constexpr int kNameColumn = 5;
constexpr int kTotalColumn = 43;  // the screen's column: the zone after a 30-character name

struct ListedContractor {
    int number = 0;
    std::string name;
    Money total = 0;
};

// The totals on paper: each contractor's number, name and total, as the screen lists them, and
// the total of all of them. With PDF printouts they are a report of their own.
void PrintContractorTotals(Program& p, const std::vector<ListedContractor>& listed) {
    At(p, ErrorLocation::TotalsPrintListing);
    BeginPrintJob(p, "contractors", "Contractor Year Totals");
    SetPrintJobPeriod(p, "Payments to each contractor, year " + FormYear(p));
    Printer& pr = p.platform.printer;
    Money sum = 0;
    for (const ListedContractor& c : listed) {
        Write(pr, PlainNumber(c.number));
        MoveToColumn(pr, kNameColumn);
        Write(pr, c.name);
        MoveToColumn(pr, kTotalColumn);
        WriteLine(pr, FormatWithPicture(c.total, Picture::Dollars12));
        sum += c.total;
    }
    LineEnd(pr);
    MoveToColumn(pr, kNameColumn);
    Write(pr, "Total Payments");
    MoveToColumn(pr, kTotalColumn);
    WriteLine(pr, FormatWithPicture(sum, Picture::Dollars12));
    EndPrintJob(p);
}

}  // namespace

void ComputeContractorTotals(Program& p) {
    OpenTransactionFile(p);
    WriteLine(p.platform.screen, "Options: A - Show on Screen Only   B - Print on Paper and on screen");
    const bool paperOutput = static_cast<OutputKey>(MenuChoice(p.platform)) == OutputKey::PaperAndScreen;
    const ContractorTotals totals = SumRegisterByContractor(p);

    At(p, ErrorLocation::OpenContractorFile);
    OpenContractorFile(p);
    // The list follows the drive question on the same screen and scrolls when it is full; the
    // rows that scroll off are kept, so the whole list can be read at the end.
    Screen& s = p.platform.screen;
    ScreenHistory shown;
    KeepScrolledRows keep(s, shown);
    // What is printed is kept until every total is stored (at most 100 contractors): a printer
    // that fails cannot leave later contractors with last year's totals.
    std::vector<ListedContractor> listed;
    for (int i = 1; i <= p.contractors.contractorCount; ++i) {
        At(p, ErrorLocation::TotalsReadContractor);
        const ContractorRecord c = ReadContractor(p, i);
        const Money total = totals[static_cast<std::size_t>(i)];
        Write(s, c.contractorName);
        ZoneMove(s);
        WriteLine(s, FormatWithPicture(total, Picture::Dollars12));
        At(p, ErrorLocation::TotalsWriteContractorTotal);
        WriteContractorTotal(p, i, total);
        if (paperOutput) listed.push_back(ListedContractor{i, c.contractorName, total});
    }
    if (paperOutput) PrintContractorTotals(p, listed);

    constexpr std::string_view kPrompt = " Press any key to continue ";
    WriteLine(s, kPrompt);
    // A key pressed while a long register was being read must not skip the list unseen.
    FlushKeys(p.platform);
    WaitKeyScrollingBack(p.platform, shown, kPrompt);
}

}  // namespace tallybook
