/*
 * Loops that read input again until it falls in an allowed range.
 */
#include "input/ask.h"

namespace tallybook {

bool NumberInRange(double value, double low, double high, ZeroAnswer zero) {
    // Both bounds are inclusive; with zero refused, 0 fails even inside low..high. The asking
    // loops return only a value that passes here.
    return value >= low && value <= high && !(zero == ZeroAnswer::Refused && value == 0);
}

double AskNumberInRange(Platform& p, int width, double low, double high, ZeroAnswer zero) {
    for (;;) {
        const double value = NumericField(p, width);
        if (NumberInRange(value, low, high, zero)) return value;
    }
}

int MenuChoiceBetween(Platform& p, int first, int last) {
    for (;;) {
        const int choice = MenuChoice(p);
        if (choice >= first && choice <= last) return choice;
    }
}

int MenuChoiceUpTo(Platform& p, int last) { return MenuChoiceBetween(p, 0, last); }

}  // namespace tallybook
