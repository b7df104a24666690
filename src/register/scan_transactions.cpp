#include "register/scan_transactions.h"

#include "input/ask.h"
#include "register/class_report.h"
#include "register/scan_scroll_back.h"
#include "register/transaction_display.h"
#include "register/transaction_file.h"
#include "register/transaction_lines.h"
#include "register/transaction_print.h"
#include "register/view_transaction.h"
#include "formats/number_format.h"
#include "shell/print_job.h"

namespace tallybook {

namespace {

enum class ScanFilterKind { AllRecords = 0, OneBank = 1, OneClass = 2, OneContractor = 3 };

// Everything one scan keeps, from the start question until the user leaves it. The position in
// the register is p.reg.currentRecordNumber.
struct ScanState {
    ScanTotals totals;
    ScanFilterKind scanFilterKind = ScanFilterKind::AllRecords;
    int scanFilterValue = 0;
    bool paperOutput = false;
    // The first and last records on paper in the open print job, for its page header.
    long firstPrinted = 0;
    long lastPrinted = 0;
    ScreenHistory shown;  // the rows scrolled off the screen since the listing began
};

constexpr std::string_view kOptionsPrompt =
    "A-Continue Scanning 0-Stop B-Show Subtotals C-Print Subtotals D-View last ";

// The keys of the options prompt: 0, A, B, C, D.
enum class OptionKey { Stop = 0, Continue = 1, ShowSubtotals = 2, PrintSubtotals = 3, ViewLast = 4 };

// What the user chose at the options after a pause or the end.
enum class ScanOption { Stop, ViewRecord, Continue };

// The keys of the output question: A screen only, B paper and screen.
enum class OutputKey { ScreenOnly = 1, PaperAndScreen = 2 };

// Reads numbers in a 2-character field until one lies in 0..highest. Each new try is a fresh
// field on the next row; the question above is not written again.
int AskNumberUpTo(Program& p, int highest) { return static_cast<int>(AskNumberInRange(p.platform, 2, 0, highest)); }

// The balance question and the filter questions.
void ChooseScanFilter(Program& p, ScanState& scan) {
    Screen& s = p.platform.screen;
    WriteLine(s, "Do you want to see bank balance after each transaction  Y/N ");
    p.showBankBalances = YesNoPrompt(p.platform) == kYes;

    WriteLine(s, "Do You Want To Scan  0 - All Records   A - Only one bank   B - Only one Class");
    WriteLine(s, "                     C - Only one Contractor ");
    scan.scanFilterKind = AskMenu(p.platform, ScanFilterKind::OneContractor);

    switch (scan.scanFilterKind) {
        case ScanFilterKind::AllRecords:
            scan.scanFilterValue = 0;
            return;
        case ScanFilterKind::OneBank:
            WriteLine(s, " Enter The Number of the Bank.   0 for Non Bank Transactions ");
            WriteLine(s, " 1 " + BankName(p.tables, 1) + " 2 " + BankName(p.tables, 2));
            scan.scanFilterValue = AskNumberUpTo(p, 2);
            return;
        case ScanFilterKind::OneClass:
            for (const std::string& line : p.tables.classMenuText) WriteLine(s, line);
            WriteLine(s, " Enter the number of the class you want to look for ");
            scan.scanFilterValue = AskNumberUpTo(p, p.tables.classes.classCount);
            return;
        case ScanFilterKind::OneContractor:
            ShowContractorList(p);
            WriteLine(s, " Enter the number of the contractor you want to look for ");
            scan.scanFilterValue = AskNumberUpTo(p, p.contractors.contractorCount);
            return;
    }
}

bool PassesFilter(const ScanState& scan, const TransactionRecord& t) {
    switch (scan.scanFilterKind) {
        case ScanFilterKind::AllRecords: return true;
        case ScanFilterKind::OneBank: return t.bankNumber == scan.scanFilterValue;
        case ScanFilterKind::OneClass: return t.classNumber == scan.scanFilterValue;
        case ScanFilterKind::OneContractor: return t.contractorNumber == scan.scanFilterValue;
    }
    return true;
}

// The fields a summary shows and the scan counts, straight from a record's bytes: the texts stay
// where they lie and the balances are decoded only when they are shown. The other fields of `t`
// are left as they are.
SummaryOf ListedFields(const TransactionBytes& b, bool balances, TransactionRecord& t) {
    DecodeBankFields(b, t);
    t.classNumber = DecodeClassNumber(b);
    t.contractorNumber = DecodeContractorNumber(b);
    if (balances) {
        t.bank1Balance = GetDouble(b, transact::kBank1Balance);
        t.bank2Balance = GetDouble(b, transact::kBank2Balance);
    }
    const auto text = [&](RecordField f) {
        return std::string_view(reinterpret_cast<const char*>(b.data()) + f.offset, static_cast<std::size_t>(f.width));
    };
    return {t, text(transact::kDescription), text(transact::kPayee)};
}

// Lists from record currentRecordNumber on, until a key is found waiting after a listed record
// (a pause; currentRecordNumber stays on that record) or the end of the register is passed
// (currentRecordNumber is then recordCount + 1). Nothing here waits for the terminal: the screen
// is the in-memory model, the printer is buffered, and the keyboard is only polled.
// Each record is listed from its bytes; the current transaction is the last one listed, decoded
// whole when the listing stops.
void ListRecords(Program& p, ScanState& scan) {
    Platform& platform = p.platform;
    TransactionBytes& bytes = p.reg.lastBytes;
    TransactionRecord listed;
    const auto stop = [&] {
        if (p.reg.lastBytesRecordNumber != 0) DecodeTransactionInto(bytes, p.reg.current);
    };
    for (;;) {
        At(p, ErrorLocation::ScanReadRecord);
        p.reg.lastBytesRecordNumber = 0;
        ReadRecord(platform.files.transact, p.reg.currentRecordNumber, bytes.data());
        p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
        const SummaryOf summary = ListedFields(bytes, p.showBankBalances, listed);
        if (PassesFilter(scan, listed)) {
            AddToScanTotals(scan.totals, listed, p.tables);
            if (!scan.paperOutput) {
                ShowTransactionSummary(p, summary);
            } else {
                At(p, ErrorLocation::ScanPrintListing);
                ShowAndPrintTransactionSummary(p, summary);
                if (scan.firstPrinted == 0) scan.firstPrinted = p.reg.currentRecordNumber;
                scan.lastPrinted = p.reg.currentRecordNumber;
            }
            // The key that pauses the listing is only a signal; it is not used as an answer.
            Key key;
            if (PollKey(platform, key)) return stop();
        }
        ++p.reg.currentRecordNumber;
        if (p.reg.currentRecordNumber > p.reg.recordCount) return stop();
    }
}

// What a listing on paper holds, for the header of its PDF pages: "Records 12 to 240, class 3
// Rent".
std::string ListedRecords(const Program& p, const ScanState& scan) {
    std::string text = scan.firstPrinted == 0 ? std::string("No records")
                                              : "Records " + std::to_string(scan.firstPrinted) + " to " +
                                                    std::to_string(scan.lastPrinted);
    const int v = scan.scanFilterValue;
    switch (scan.scanFilterKind) {
        case ScanFilterKind::AllRecords: return text + ", all records";
        case ScanFilterKind::OneBank:
            return text + (v == 0 ? std::string(", non-bank entries") : ", bank " + std::to_string(v) + " " + BankName(p.tables, v));
        case ScanFilterKind::OneClass:
            return text + (v == 0 ? std::string(", entries without class") : ", class " + std::to_string(v) + " " + ClassName(p.tables, v));
        case ScanFilterKind::OneContractor:
            return text + (v == 0 ? std::string(", entries without contractor") : ", contractor " + std::to_string(v));
    }
    return text;
}

// The total so far, on the screen and, when listing on paper, on the printer. Passing the end
// starts the next pass from record 1 with the listed total at 0.
void ShowScanTotal(Program& p, ScanState& scan) {
    WriteLine(p.platform.screen, "total " + FormatWithPicture(scan.totals.scanTotal, Picture::Dollars12));
    if (scan.paperOutput) {
        At(p, ErrorLocation::ScanPrintListing);
        WriteLine(p.platform.printer, "Total: " + FormatWithPicture(scan.totals.scanTotal, Picture::Dollars12));
    }
    if (p.reg.currentRecordNumber > p.reg.recordCount) {
        scan.totals.scanTotal = 0;
        p.reg.currentRecordNumber = 0;
    }
}

// The options after a pause or the end; subtotals and the class report come back here.
// At the prompt the user may also scroll back through everything the scan has shown.
ScanOption ChooseScanOption(Program& p, const ScanState& scan) {
    for (;;) {
        WriteLine(p.platform.screen, kOptionsPrompt);
        switch (static_cast<OptionKey>(ScanOptionChoice(p, scan.shown, kOptionsPrompt))) {
            case OptionKey::Stop: return ScanOption::Stop;
            case OptionKey::ShowSubtotals: ShowClassSubtotals(p, scan.totals); break;
            case OptionKey::PrintSubtotals: PrintClassReport(p, scan.totals); break;
            case OptionKey::ViewLast: return ScanOption::ViewRecord;
            case OptionKey::Continue:
            default: {  // any other letter goes on as A does
                // One more key typed with the answer would otherwise pause the listing at once.
                Key dropped;
                PollKey(p.platform, dropped);
                return ScanOption::Continue;
            }
        }
    }
}

// The start question; returns the record to start at, or 0 to go back to the sub-menu. A number
// outside the register clears the screen and asks anew.
long AskStartRecord(Program& p) {
    for (;;) {
        Screen& s = p.platform.screen;
        ClearScreen(s);
        WriteLine(s, "Maximum Record " + PlainNumber(p.reg.recordCount));
        WriteLine(s, " Enter the record number you want to start at.   0 - return ");
        const double n = NumericField(p.platform, 8);
        if (n >= 0 && n <= static_cast<double>(p.reg.recordCount)) return static_cast<long>(n);
    }
}

// The listing and its options, passes and pauses, until the user stops or asks to view the
// record reached. Every row that scrolls off the screen meanwhile is kept for the scroll-back.
ScanOption ListUntilStopped(Program& p, ScanState& scan) {
    KeepScrolledRows keep(p.platform.screen, scan.shown);
    for (;;) {
        // A pause on the last record leaves nothing to list: the end follows at once.
        if (scan.paperOutput) {
            // A listing goes on in its PDF job until the scan is left or the class report is
            // printed; listing on after the report begins a new one.
            At(p, ErrorLocation::ScanPrintListing);
            if (!p.printJob.open) scan.firstPrinted = 0;
            BeginPrintJob(p, "scan", "Transaction Listing");
        }
        if (p.reg.currentRecordNumber <= p.reg.recordCount) ListRecords(p, scan);
        ShowScanTotal(p, scan);
        if (scan.paperOutput) SetPrintJobPeriod(p, ListedRecords(p, scan));
        const ScanOption option = ChooseScanOption(p, scan);
        if (option != ScanOption::Continue) {
            At(p, ErrorLocation::ScanPrintListing);
            EndPrintJob(p);
            return option;
        }
        // On with the record after the one reached; after the end that is record 1.
        ++p.reg.currentRecordNumber;
    }
}

}  // namespace

void ScanTransactions(Program& p) {
    ScanState scan;
    const long start = AskStartRecord(p);
    if (start == 0) return;
    p.reg.currentRecordNumber = start;
    ChooseScanFilter(p, scan);
    WriteLine(p.platform.screen, "Options: A - Show on Screen Only   B - Print on Paper and on screen");
    scan.paperOutput = static_cast<OutputKey>(MenuChoice(p.platform)) == OutputKey::PaperAndScreen;

    if (ListUntilStopped(p, scan) == ScanOption::ViewRecord) {
        // After the end the position is 0: the last record of the register is shown.
        if (p.reg.currentRecordNumber == 0) p.reg.currentRecordNumber = p.reg.recordCount;
        ViewRecordAt(p);
    }
}

}  // namespace tallybook
