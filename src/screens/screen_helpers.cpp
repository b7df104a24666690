#include "screens/screen_helpers.h"

namespace tallybook {

void FillMonthNames(Tables& t) {
    // Month 0 (no month) shows as three blanks so that dates keep their columns.
    t.monthNames = {"   ", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

void ClearPromptArea(Screen& s) {
    ClearRows(s, 8, 10);
    PlaceCursor(s, 8, 1);
}

double AskInPromptArea(Platform& p, std::string_view question, int width, double low, double high,
                       ZeroAnswer zero) {
    for (;;) {
        ClearPromptArea(p.screen);
        WriteLine(p.screen, question);
        const double value = NumericField(p, width);
        if (NumberInRange(value, low, high, zero)) return value;
    }
}

void ClearTopArea(Screen& s) {
    ClearRows(s, 1, 8);
    PlaceCursor(s, 1, 1);
}

void WaitPrinterReady(Platform& p) {
    Screen& s = p.screen;
    WriteLine(s, " Make sure your printer is on with paper ready ");
    WriteLine(s, "         Press any key to start printing ");
    // Type-ahead is not flushed: a key already waiting starts the printout at once.
    WaitKey(p);
}

}  // namespace tallybook
