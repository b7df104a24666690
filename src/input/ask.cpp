#include "input/ask.h"

namespace tallybook {

double AskNumberInRange(Platform& p, int width, double low, double high) {
    for (;;) {
        const double value = NumericField(p, width);
        if (value >= low && value <= high) return value;
    }
}

int MenuChoiceUpTo(Platform& p, int last) {
    for (;;) {
        const int choice = MenuChoice(p);
        if (choice <= last) return choice;
    }
}

}  // namespace tallybook
