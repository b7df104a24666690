#include "import/ofx_statement.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <vector>

#include "import/csv_statement.h"
#include "import/statement_text.h"

namespace tallybook {

namespace {

// What the file's own text says about one transaction: where it starts and the date the bank
// wrote.
struct RawTransaction {
    long line = 0;
    std::string posted;  // the text after <DTPOSTED>
    long postedLine = 0;
    std::string amount;  // the text after <TRNAMT>
    long amountLine = 0;
};

struct RawStatement {
    std::vector<RawTransaction> transactions;
    std::string balanceDate;  // the text after <DTASOF> inside <LEDGERBAL>
    bool hasOfxTag = false;
};

std::string Upper(std::string_view s) {
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return std::toupper(c); });
    return u;
}

// The value after a tag: up to the next '<' or line end, blanks removed.
std::string ValueAt(const std::string& bytes, std::size_t pos) {
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '<' && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    std::string v = bytes.substr(pos, end - pos);
    v.erase(0, v.find_first_not_of(" \t"));
    v.erase(v.find_last_not_of(" \t") + 1);
    return v;
}

// One pass over the file's text: the tags that matter here, with their line numbers.
RawStatement ScanOfxText(const std::string& bytes) {
    RawStatement raw;
    long line = 1;
    bool inLedgerBalance = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            continue;
        }
        if (bytes[i] != '<') continue;
        std::size_t close = bytes.find('>', i);
        if (close == std::string::npos) break;
        const std::string tag = Upper(std::string_view(bytes).substr(i + 1, close - i - 1));
        if (tag == "OFX") raw.hasOfxTag = true;
        if (tag == "STMTTRN") raw.transactions.push_back({line, "", 0, "", 0});
        if (tag == "TRNAMT" && !raw.transactions.empty() && raw.transactions.back().amountLine == 0) {
            raw.transactions.back().amount = ValueAt(bytes, close + 1);
            raw.transactions.back().amountLine = line;
        }
        if (tag == "DTPOSTED" && !raw.transactions.empty() && raw.transactions.back().postedLine == 0) {
            raw.transactions.back().posted = ValueAt(bytes, close + 1);
            raw.transactions.back().postedLine = line;
        }
        if (tag == "LEDGERBAL") inLedgerBalance = true;
        if (tag == "/LEDGERBAL") inLedgerBalance = false;
        if (tag == "DTASOF" && inLedgerBalance) raw.balanceDate = ValueAt(bytes, close + 1);
    }
    return raw;
}

// The date of an OFX date-time ("20231215235959.000[-5:EST]"): its first eight digits.
bool OfxDate(const std::string& text, CalendarDate& date) {
    return text.size() >= 8 && ParseStatementDate(text.substr(0, 8), "YYYYMMDD", date);
}

// libofx's texts are UTF-8 (it converts a 1.x file's character set) unless a file lies about it.
std::string Text(const char* s, int valid, std::size_t width) {
    if (!valid) return {};
    return ToCodePage437(s, TextEncoding::Guess, width);
}

// What the import takes of a transaction libofx read, kept as it comes (libofx's own record of
// one is over 2 KB, mostly room for texts).
struct OfxLine {
    bool amountValid = false;
    double amount = 0;
    std::string checkNumber;  // "" none
    std::string payee;
    std::string memo;
    std::string fitid;  // "" none
};

struct Collected {
    std::vector<OfxLine> transactions;
    bool hasStatement = false;
    bool balanceValid = false;
    double balance = 0;
};

int OnTransaction(const OfxTransactionData data, void* context) {
    OfxLine l;
    l.amountValid = data.amount_valid != 0;
    l.amount = data.amount;
    if (data.check_number_valid) l.checkNumber = data.check_number;
    l.payee = Text(data.name, data.name_valid, kImportPayeeWidth);
    l.memo = Text(data.memo, data.memo_valid, kImportMemoWidth);
    if (data.fi_id_valid) l.fitid = data.fi_id;
    static_cast<Collected*>(context)->transactions.push_back(std::move(l));
    return 0;
}

int OnStatement(const OfxStatementData data, void* context) {
    auto* c = static_cast<Collected*>(context);
    c->hasStatement = true;
    c->balanceValid = data.ledger_balance_valid != 0;
    c->balance = data.ledger_balance;
    return 0;
}

// libofx's own messages would go to the terminal the import runs on.
void SilenceLibofx() {
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    ofx_show_position = 0;
}

}  // namespace

bool LooksLikeOfx(const std::string& bytes) {
    const std::string head = Upper(std::string_view(bytes).substr(0, 4096));
    return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

std::optional<Statement> ReadOfxStatement(const std::string& path, const std::string& bytes, StatementError& error) {
    error = {};
    const RawStatement raw = ScanOfxText(bytes);
    if (!LooksLikeOfx(bytes) || !raw.hasOfxTag) {
        error = {0, "not an OFX or QFX bank statement"};
        return std::nullopt;
    }
    for (const RawTransaction& t : raw.transactions) {
        CalendarDate d;
        if (!OfxDate(t.posted, d)) {
            error = {t.postedLine ? t.postedLine : t.line,
                     t.postedLine ? "the date \"" + t.posted + "\" is not a date" : "the transaction has no date"};
            return std::nullopt;
        }
        Money amount = 0;
        if (t.amountLine == 0) {
            error = {t.line, "the transaction cannot be read (its amount is missing)"};
            return std::nullopt;
        }
        if (!ParseStatementAmount(t.amount, '.', amount) && !ParseStatementAmount(t.amount, ',', amount)) {
            error = {t.amountLine, "the transaction cannot be read (its amount \"" + t.amount + "\" is not a number)"};
            return std::nullopt;
        }
    }
    SilenceLibofx();
    Collected collected;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, OnTransaction, &collected);
    ofx_set_statement_cb(context, OnStatement, &collected);
    libofx_proc_file(context, path.c_str(), AUTODETECT);
    libofx_free_context(context);

    if (!collected.hasStatement && collected.transactions.empty()) {
        error = {0, "not an OFX or QFX bank statement (libofx found no statement in it)"};
        return std::nullopt;
    }
    // libofx reports the transactions in the file's order; one it could not read is missing.
    for (std::size_t i = 0; i < raw.transactions.size(); ++i) {
        if (i >= collected.transactions.size() || !collected.transactions[i].amountValid) {
            error = {raw.transactions[i].line, "the transaction cannot be read (its amount is missing or bad)"};
            return std::nullopt;
        }
    }
    if (collected.transactions.size() != raw.transactions.size()) {
        error = {0, "the transactions libofx reads are not those of the file"};
        return std::nullopt;
    }
    Statement statement;
    statement.lines.reserve(raw.transactions.size());
    for (std::size_t i = 0; i < raw.transactions.size(); ++i) {
        OfxLine& d = collected.transactions[i];
        StatementLine l;
        l.sourceLine = raw.transactions[i].line;
        OfxDate(raw.transactions[i].posted, l.date);
        l.amount = static_cast<double>(std::llround(d.amount * 100)) / 100;
        if (!d.checkNumber.empty()) l.checkNumber = StatementCheckNumber(d.checkNumber);
        l.payee = std::move(d.payee);
        l.memo = std::move(d.memo);
        l.fitid = std::move(d.fitid);
        statement.lines.push_back(std::move(l));
    }
    GiveIdsToLinesWithout(statement);
    if (collected.hasStatement && collected.balanceValid) {
        CalendarDate date;
        if (OfxDate(raw.balanceDate, date)) {
            statement.hasClosingBalance = true;
            statement.closingBalance = collected.balance;
            statement.closingDate = date;
        }
    }
    return statement;
}

}  // namespace tallybook
