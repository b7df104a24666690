#pragma once
// The lines that show a transaction, written the same way on the screen and on paper: the
// summary the scan lists, and the full record of the view screen. Each takes a print channel
// (the screen or the printer).

#include <string_view>

#include "formats/composed_line.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "shell/program.h"

namespace tallybook {

// "Expense ", "Revenue ", "Neither Expense or Revenue ", or nothing for any other kind.
std::string_view ClassKindText(int classKind);

template <class Channel>
void WriteClassKind(const Program& p, Channel& ch, int classNumber) {
    Write(ch, ClassKindText(ClassKind(p.tables, classNumber)));
}

// A transaction as the scan's summary shows it: its fields, and its two texts where they lie (in
// the record's bytes during a listing, which then needs no strings of its own).
struct SummaryOf {
    const TransactionRecord& t;
    std::string_view description;
    std::string_view payee;
};

// A void shows "VOID" and the number of the check it stands for where a check shows its number.
//
// Two to four lines: date, description, payee and amount; class and bank; the contractor when
// there is one; the bank balances when the scan asked for them. The scan lists one summary per
// record, so each line is composed in a buffer and reaches the channel in one write.
template <class Channel>
void WriteTransactionSummary(const Program& p, const SummaryOf& summary, Channel& channel) {
    const TransactionRecord& t = summary.t;
    ComposedLine<Channel> ch(channel);
    Write(ch, MonthName(p.tables, t.month));
    WritePlainNumber(ch, t.day);
    MoveToColumn(ch, 8);
    Write(ch, summary.description);
    Write(ch, " Paid To: ");
    Write(ch, summary.payee);
    WritePicture(ch, t.amount, Picture::Dollars11);
    LineEnd(ch);

    WritePlainNumber(ch, t.classNumber);
    MoveToColumn(ch, 5);
    Write(ch, ClassName(p.tables, t.classNumber));
    MoveToColumn(ch, 28);
    Write(ch, " ");
    if (t.bankNumber == 0) {
        Write(ch, "NON BANK TRANSACTION ");
    } else {
        WritePlainNumber(ch, t.bankNumber);
        Write(ch, BankName(p.tables, t.bankNumber));
        if (t.checkNumber == 0) {
            Write(ch, " Deposit");
        } else if (IsVoidedCheck(t)) {
            Write(ch, " VOID Check no.");
            WritePlainNumber(ch, VoidedCheckNumber(t));
        } else if (t.checkNumber > 0) {
            Write(ch, " Check no.");
            WritePlainNumber(ch, t.checkNumber);
            if (t.cleared == 'Y') Write(ch, "Cleared");
            if (t.cleared == 'N') Write(ch, "Not Cleared");
        }
    }
    // Every case ends the line, so a negative check number or an odd cleared flag never runs the
    // next record's first line into this one.
    LineEnd(ch);

    if (t.contractorNumber > 0) {
        Write(ch, " Contractor");
        WritePlainNumber(ch, t.contractorNumber);
        Write(ch, " ");
        Write(ch, ContractorName(p.contractors, t.contractorNumber));
        LineEnd(ch);
    }
    if (p.showBankBalances) {
        Write(ch, " Bank Balances ");
        WritePicture(ch, t.bank1Balance, Picture::Dollars12);
        WritePicture(ch, t.bank2Balance, Picture::Dollars12);
        LineEnd(ch);
    }
}

// The summary of the current transaction.
template <class Channel>
void WriteTransactionSummary(const Program& p, Channel& channel) {
    const TransactionRecord& t = p.reg.current;
    WriteTransactionSummary(p, SummaryOf{t, t.description, t.payee}, channel);
}

// The full record of six or seven lines. The screen says "Not Cleared " where paper says
// "Not Cleared Yet".
template <class Channel>
void WriteTransactionDetail(const Program& p, Channel& ch, std::string_view notClearedText) {
    const TransactionRecord& t = p.reg.current;
    Write(ch, t.description);
    MoveToColumn(ch, 50);
    Write(ch, MonthName(p.tables, t.month));
    Write(ch, PlainNumber(t.day));
    Write(ch, "Record Number");
    Write(ch, PlainNumber(p.reg.currentRecordNumber));
    LineEnd(ch);

    Write(ch, "Paid To:  ");
    Write(ch, t.payee);
    LineEnd(ch);

    Write(ch, "      ");
    Write(ch, FormatWithPicture(t.amount, Picture::Dollars12));
    LineEnd(ch);

    Write(ch, "Class: ");
    Write(ch, PlainNumber(t.classNumber));
    Write(ch, ClassName(p.tables, t.classNumber));
    Write(ch, " ");
    WriteClassKind(p, ch, t.classNumber);
    LineEnd(ch);

    if (t.bankNumber == 0) {
        Write(ch, "Non Bank Transaction ");
        LineEnd(ch);
        LineEnd(ch);
    } else {
        Write(ch, BankName(p.tables, t.bankNumber));
        LineEnd(ch);
        if (t.checkNumber == 0) {
            Write(ch, "DEPOSIT");
        } else if (IsVoidedCheck(t)) {
            Write(ch, "VOID Check Number ");
            Write(ch, PlainNumber(VoidedCheckNumber(t)));
        } else if (t.checkNumber > 0) {
            Write(ch, "Check Number ");
            Write(ch, PlainNumber(t.checkNumber));
            if (t.cleared == 'Y') Write(ch, "Check Cleared");
            if (t.cleared == 'N') Write(ch, notClearedText);
        }
        Write(ch, " Bank Balances");
        Write(ch, FormatWithPicture(t.bank1Balance, Picture::Dollars12));
        Write(ch, FormatWithPicture(t.bank2Balance, Picture::Dollars12));
        LineEnd(ch);
    }

    if (t.contractorNumber > 0) {
        Write(ch, "Contractor:");
        Write(ch, PlainNumber(t.contractorNumber));
        Write(ch, ContractorName(p.contractors, t.contractorNumber));
        LineEnd(ch);
    }
}

}  // namespace tallybook
