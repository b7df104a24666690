#include "checks/amount_in_words.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/number_format.h"

namespace tallybook {

namespace {

constexpr const char* kTensWords[] = {"Twenty", "Thirty", "Forty", "Fifty",
                                      "Sixty",  "Seventy", "Eighty", "Ninety"};
constexpr const char* kBelowTwenty[] = {
    "",          " One",      " Two",    " Three",   " Four",     " Five",    " Six",
    " Seven",    " Eight",    " Nine",   "Ten",      "Eleven",    "Twelve",   "Thirteen",
    "Fourteen",  "Fifteen",   "Sixteen", "Seventeen", "Eighteen", "Nineteen"};

// The amount in whole cents, or nothing when it is negative or too large for the words. The
// amount's 16-digit decimal form is rounded to seven decimals, which absorbs the binary error of
// typed amounts (0.29) and of sums (9999999 + 0.03 is a little below 9999999.03), and the
// hundredths are then truncated: 12.53 gives 1253, 12.999 gives 1299, 1.005 gives 100.
std::optional<std::int64_t> WholeCents(Money amount) {
    if (!(amount >= 0) || amount >= 1e7) return std::nullopt;  // NaN fails the first test
    if (amount == 0) return 0;
    const DecimalDigits form = SixteenDigitForm(amount);
    std::int64_t digits = 0;
    for (char c : form.digits) digits = digits * 10 + (c - '0');
    // The 16 digits stand for digits * 10^(exponent - 15); bring them to units of 10^-7. An
    // amount below 1e7 has an exponent of at most 7 (when it rounds up to 1e7), so this always
    // drops at least one digit.
    const int drop = 15 - form.exponent - 7;
    std::int64_t units = 0;
    if (drop <= 17) {
        std::int64_t divisor = 1;
        for (int i = 0; i < drop; ++i) divisor *= 10;
        units = digits / divisor + (digits % divisor >= divisor / 2 ? 1 : 0);
    }
    const std::int64_t cents = units / 100'000;
    if (cents >= 1'000'000'000) return std::nullopt;  // 9,999,999.99999999 reads as 10,000,000
    return cents;
}

std::string GroupWords(int count) {
    if (count < 0 || count > 99) return {};
    std::string words;
    if (count >= 20) {
        words = kTensWords[count / 10 - 2];
        count %= 10;
    }
    return words + kBelowTwenty[count];
}

}  // namespace

void PrintGroupWords(Printer& printer, int count) { Write(printer, GroupWords(count)); }

bool AmountFitsWords(Money amount) { return WholeCents(amount).has_value(); }

std::string AmountInWordsText(Money amount) {
    std::string text = "----";
    std::optional<std::int64_t> cents = WholeCents(amount);
    if (!cents) return text + FormatPlainNumber(amount, Precision::Double) + "Dollars----";
    const auto dollars = static_cast<int>(*cents / 100);
    if (dollars == 0) text += "No";

    // Hundred-thousands run from 0 to 99: 2,000,000 is "Twenty Hundred  Thousand".
    const int hundredThousands = dollars / 100'000;
    text += GroupWords(hundredThousands);
    if (hundredThousands > 0) text += " Hundred ";

    const int thousands = dollars % 100'000 / 1000;
    text += GroupWords(thousands);
    if (thousands > 0 || hundredThousands > 0) text += " Thousand ";

    const int hundreds = dollars % 1000 / 100;
    text += GroupWords(hundreds);
    if (hundreds > 0) text += " Hundred ";

    text += GroupWords(dollars % 100);
    text += " Dollars and";
    text += PlainNumber(*cents % 100);
    return text + "Cents----";
}

void PrintAmountInWords(Printer& printer, Money amount) {
    Write(printer, AmountInWordsText(amount));
    LineEnd(printer);
}

}  // namespace tallybook
