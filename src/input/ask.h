#pragma once
// Questions asked again until the answer is one the program can take.

#include "input/input.h"

namespace tallybook {

// A number from a numeric field of `width`, read again on a fresh field on the next row (with no
// message) while it lies outside low..high.
double AskNumberInRange(Platform& p, int width, double low, double high);

// One key of a menu whose choices run from 0 (the key 0 or Enter) to `last` (A is 1, B is 2, ...);
// any other key is refused and a key is read again. Each menu names its choices in an enum
// whose values are these numbers, and reads them with AskMenu.
int MenuChoiceUpTo(Platform& p, int last);

template <typename Choices>
Choices AskMenu(Platform& p, Choices last) {
    return static_cast<Choices>(MenuChoiceUpTo(p, static_cast<int>(last)));
}

}  // namespace tallybook
