/*
 * Checks the check's amount-in-words line and the small-number words it is built from, each
 * captured from a Printer's pending text. AmountFitsWords decides which amounts get words; any
 * other amount gets its figures between the dashes. Expected lines go through the same 80-column
 * wrap as the printed line. A last test compares every cent of many dollar amounts against an
 * independent integer rendering, for amounts typed as decimal text and for amounts reached by
 * adding cents.
 */
#include "checks/amount_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tallybook {
namespace {

// A line as the printer sends it: 80 columns, then the rest on the next line.
std::string Printed(std::string line) {
    // An 85-character line becomes 80 characters, CRLF, the last 5, then CRLF.
    if (line.size() > 80) line.insert(80, "\r\n");
    return line + "\r\n";
}

// The words line as the check prints it: four blanks first, as the check layout does.
std::string WordsLine(Money amount) {
    Printer p;
    Write(p, "    ");
    PrintAmountInWords(p, amount);
    return p.pending;
}

std::string GroupWords(int count) {
    Printer p;
    PrintGroupWords(p, count);
    return p.pending;
}

TEST(PrintGroupWords, TensTeensAndUnits) {
    const struct {
        int count;
        // Units below ten start with a blank, while teens and tens do not; -1 and 100 give no
        // words.
        const char* words;
    } cases[] = {
        {0, ""},        {7, " Seven"},   {1, " One"},           {10, "Ten"},
        {15, "Fifteen"}, {19, "Nineteen"}, {20, "Twenty"},       {30, "Thirty"},
        {45, "Forty Five"}, {99, "Ninety Nine"}, {71, "Seventy One"}, {88, "Eighty Eight"},
        {-1, ""},       {100, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupWords(c.count), c.words) << c.count;
}

TEST(PrintAmountInWords, CheckLines) {
    const struct {
        Money amount;
        // Dollars are read in fixed groups: hundred-thousands, then thousands, hundreds and the
        // last two digits. So 2,000,000 reads as Twenty Hundred Thousand. An empty group leaves a
        // double blank, zero dollars reads No, and cents stay figures without a leading zero.
        const char* line;
    } cases[] = {
        {1234.56, "    ---- One Thousand  Two Hundred Thirty Four Dollars and 56 Cents----"},
        {0.50, "    ----No Dollars and 50 Cents----"},
        {0.00, "    ----No Dollars and 0 Cents----"},
        {1.00, "    ---- One Dollars and 0 Cents----"},
        {12.00, "    ----Twelve Dollars and 0 Cents----"},
        {12.53, "    ----Twelve Dollars and 53 Cents----"},
        {15.59, "    ----Fifteen Dollars and 59 Cents----"},
        {11.01, "    ----Eleven Dollars and 1 Cents----"},
        {99.99, "    ----Ninety Nine Dollars and 99 Cents----"},
        {13013.13, "    ----Thirteen Thousand Thirteen Dollars and 13 Cents----"},
        {20000.00, "    ----Twenty Thousand  Dollars and 0 Cents----"},
        {100000.00, "    ---- One Hundred  Thousand  Dollars and 0 Cents----"},
        {500000.00, "    ---- Five Hundred  Thousand  Dollars and 0 Cents----"},
        {2000000.00, "    ----Twenty Hundred  Thousand  Dollars and 0 Cents----"},
        {1234567.00,
         "    ----Twelve Hundred Thirty Four Thousand  Five Hundred Sixty Seven Dollars and 0 "
         "Cents----"},
        // Third and further decimals are dropped, never rounded in.
        {12.999, "    ----Twelve Dollars and 99 Cents----"},
        {1.005, "    ---- One Dollars and 0 Cents----"},
        {0.29, "    ----No Dollars and 29 Cents----"},
        {0.1 + 0.2, "    ----No Dollars and 30 Cents----"},
        {9999999.99,
         "    ----Ninety Nine Hundred Ninety Nine Thousand  Nine Hundred Ninety Nine Dollars and "
         "99 Cents----"},
        {523456.78,
         "    ---- Five Hundred Twenty Three Thousand  Four Hundred Fifty Six Dollars and 78 "
         "Cents----"},
    };
    for (const auto& c : cases) {
        // Printed adds the wrap, which only lines longer than 80 characters, such as the 1234567
        // line, need.
        EXPECT_EQ(WordsLine(c.amount), Printed(c.line)) << c.amount;
    }
}

TEST(PrintAmountInWords, AmountsOutsideTheWordsGetFiguresOnly) {
    // Negative amounts, 1e7 and above, and amounts whose dollars and cents come to 10,000,000.00
    // are refused. Minus zero and 9999999.999, whose third decimal is dropped, still fit.
    EXPECT_FALSE(AmountFitsWords(-0.01));
    EXPECT_FALSE(AmountFitsWords(-5));
    EXPECT_FALSE(AmountFitsWords(10000000));
    EXPECT_FALSE(AmountFitsWords(9999999.99999999));  // below 1e7, but reads as 10,000,000.00
    EXPECT_FALSE(AmountFitsWords(1e300));
    EXPECT_FALSE(AmountFitsWords(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(AmountFitsWords(std::nan("")));
    EXPECT_TRUE(AmountFitsWords(0));
    EXPECT_TRUE(AmountFitsWords(-0.0));
    EXPECT_TRUE(AmountFitsWords(9999999.99));
    EXPECT_TRUE(AmountFitsWords(9999999.999));

    // The printer line is 80 columns: the rest of a long words line goes on the next line.
    EXPECT_EQ(WordsLine(523456.78).substr(80, 2), "\r\n");

    // Outside the range the figures stand in for the words, so -5 gives five dashes before the 5.
    EXPECT_EQ(WordsLine(12345678.9), "    ---- 12345678.9 Dollars----\r\n");
    EXPECT_EQ(WordsLine(-5), "    -----5 Dollars----\r\n");
}

// An independent rendering from whole dollars and cents, to compare the words line against.
std::string Group(int n) {
    static const char* const tens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                       "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    static const char* const small[] = {
        "",        " One",    " Two",     " Three",    " Four",     " Five",    " Six",
        " Seven",  " Eight",  " Nine",    "Ten",       "Eleven",    "Twelve",   "Thirteen",
        "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    // Numbers under 20 come straight from small; larger ones join a tens word and a unit, so 45
    // gives Forty plus " Five".
    return n < 20 ? small[n] : std::string(tens[n / 10]) + small[n % 10];
}

std::string ExpectedLine(long dollars, int cents) {
    // For 1234567 the groups are a=12, b=34, c=5 and d=67, the same split the words line uses.
    int a = static_cast<int>(dollars / 100000), b = static_cast<int>(dollars / 1000 % 100),
        c = static_cast<int>(dollars / 100 % 10), d = static_cast<int>(dollars % 100);
    std::string s = "----";
    if (dollars == 0) s += "No";
    s += Group(a) + (a ? " Hundred " : "");
    // Thousand follows whenever either upper group is nonzero, so 100000 gives One Hundred, two
    // blanks, then Thousand.
    s += Group(b) + (a || b ? " Thousand " : "");
    s += Group(c) + (c ? " Hundred " : "");
    s += Group(d) + " Dollars and " + std::to_string(cents) + " Cents----";
    return Printed(s);
}

TEST(PrintAmountInWords, EveryCentOfManyDollarAmountsMatchesIntegerRendering) {
    std::vector<long> dollars = {0, 1, 9, 10, 19, 20, 99, 100, 101, 999, 1000, 1001, 99999,
                                 100000, 100001, 999999, 1000000, 2000000, 9999999};
    // The steps 3, 34, 251 and onward grow sevenfold, covering every number of digits.
    for (long d = 3; d < 10000000; d = d * 7 + 13) dollars.push_back(d);
    // About a hundred evenly spaced amounts fill in between the growing steps.
    for (long d = 0; d < 10000000; d += 99991) dollars.push_back(d);
    for (long d : dollars) {
        for (int cents = 0; cents < 100; ++cents) {
            // The amount as a typed value holds it: the nearest double to the decimal text.
            std::string text = std::to_string(d) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
            // The nearest double can lie just below the cents, as 0.29 does, so dropping further
            // decimals must still give 29.
            Money amount = std::stod(text);
            Printer p;
            PrintAmountInWords(p, amount);
            ASSERT_EQ(p.pending, ExpectedLine(d, cents)) << text;
            // The same amount reached by arithmetic rather than typed.
            Money sum = static_cast<double>(d) + cents * 0.01;
            Printer q;
            PrintAmountInWords(q, sum);
            ASSERT_EQ(q.pending, ExpectedLine(d, cents)) << d << " + " << cents << " * 0.01";
        }
    }
}

}  // namespace
}  // namespace tallybook
