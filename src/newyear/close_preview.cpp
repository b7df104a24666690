/*
 * Previews a close of the year and writes nothing. PreviewOfClose reads the bank table and the
 * register. It lists banks 1 to `shown` and takes the running balances of banks 1 and 2 from the
 * register's last record. It also counts each bank's uncleared, non-empty checks and sums their
 * amounts. ClosePreviewText lays that summary out as aligned columns, with figures in two
 * decimals.
 */
#include "newyear/close_preview.h"

#include <algorithm>
#include <cstdio>

#include "books/entry_rules.h"
#include "books/transaction_record.h"
#include "formats/number_format.h"
#include "newyear/opening_balances.h"
#include "platform/record_file.h"
#include "shell/config_files.h"

namespace tallybook {

namespace {

std::string Cents(Money value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", AmountInWholeCents(value));
    // -0.00 reads as a debt that is not there.
    return std::string(text) == "-0.00" ? std::string("0.00") : std::string(text);
}

std::string Trimmed(std::string text) {
    // When the text is all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    // Guards the npos case so that a text that is now empty erases its own size (zero) rather than
    // npos.
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string LeftPadded(const std::string& text, std::size_t width) {
    // Text already at or past `width` comes back unchanged, never cut.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

ClosePreview PreviewOfClose(const YearCloseRequest& request) {
    ClosePreview preview;
    const BankTable banks = BankTableOf(Drives{request.dataDir, {}, {}});
    // At least the banks that carry balances are shown. For example, a table of 0 banks gives
    // max(0, 1), so 1 bank is shown; a table of 5 gives 5.
    const int shown = std::clamp(std::max(banks.bankCount, OpeningBalanceBanks(request.bankCount)), 1, kMaxBanks);
    for (int n = 1; n <= shown; ++n) {
        ClosePreviewBank bank;
        bank.number = n;
        // The table's names are indexed from 1, the same as bank numbers.
        bank.name = Trimmed(banks.bankName[static_cast<std::size_t>(n)]);
        // Only banks 1 and 2, as far as OpeningBalanceBanks allows, have a balance to carry.
        bank.carriesBalance = n <= OpeningBalanceBanks(request.bankCount);
        preview.banks.push_back(bank);
    }
    const RecordFile file = OpenRecordFileReadOnly(request.dataDir + "/" + std::string(kTransactionTable.fileName),
                                                   kTransactionTable);
    preview.records = static_cast<long>(RecordsInUse(file));
    TransactionBytes bytes{};
    TransactionRecord t;
    for (long n = 1; n <= preview.records; ++n) {
        ReadRecord(file, n, bytes.data());
        DecodeTransactionInto(bytes, t);
        // The last record's balances are the ones the new year opens with.
        if (n == preview.records) {
            for (ClosePreviewBank& bank : preview.banks) {
                if (bank.number == 1) bank.balance = t.bank1Balance;
                if (bank.number == 2) bank.balance = t.bank2Balance;
            }
        }
        // The bank range check keeps the index below within `preview.banks`, which holds exactly
        // `shown` entries, numbered 1 to `shown` at index n-1.
        if (IsEmptyEntry(t) || !IsBankCheck(t) || t.cleared == 'Y' || t.bankNumber < 1 || t.bankNumber > shown) continue;
        ClosePreviewBank& bank = preview.banks[static_cast<std::size_t>(t.bankNumber - 1)];
        ++bank.openChecks;
        bank.openAmount += t.amount;
    }
    return preview;
}

std::string ClosePreviewText(const YearCloseRequest& request, const ClosePreview& preview) {
    const std::string year = std::to_string(request.year);
    std::string text = "The close of the year " + year + " in " + request.dataDir + ":\n";
    text += "  moves TRANSACT (" + std::to_string(preview.records) + " record" + (preview.records == 1 ? "" : "s") +
            "), CARLOG and Payck into " + year + "/\n";
    text += "  opens the new register on 1 January with the balances below\n";
    text += "  sets every contractor's year total to 0\n";
    text += "  keeps the checks not yet cleared in " + year + "/ for the new year's reconciliation\n";
    text += "    " + Padded("bank", 28) + LeftPadded("carried to 1 January", 22) + "   open checks kept\n";
    for (const ClosePreviewBank& bank : preview.banks) {
        std::string name = std::to_string(bank.number) + " " + bank.name;
        // Cut to 26 so that at least two spaces stay before the 28-wide column ends.
        if (name.size() > 26) name.resize(26);
        // A bank without a running balance shows a note, not the 0 held in `balance`.
        const std::string carried = bank.carriesBalance ? Cents(bank.balance) : "(no running balance)";
        const std::string open = bank.openChecks == 0
                                     ? std::string("none")
                                     : std::to_string(bank.openChecks) + (bank.openChecks == 1 ? " check, " : " checks, ") +
                                           Cents(bank.openAmount);
        text += "    " + Padded(name, 28) + LeftPadded(carried, 22) + "   " + open + "\n";
    }
    return text;
}

}  // namespace tallybook
