#pragma once
// Questions asked again until the answer is one the program can take.

#include "input/input.h"

namespace tallybook {

// Whether a number question takes 0 (a check number may not become 0, which means a deposit).
enum class ZeroAnswer { Taken, Refused };

// A number from a numeric field of `width`, read again on a fresh field on the next row (with no
// message) while it lies outside low..high, or is 0 when zero is refused.
double AskNumberInRange(Platform& p, int width, double low, double high,
                        ZeroAnswer zero = ZeroAnswer::Taken);

// Whether `value` is an answer AskNumberInRange takes.
bool NumberInRange(double value, double low, double high, ZeroAnswer zero);

// One key of a menu whose choices run from `first` to `last`, where 0 is the key 0 or Enter and
// A is 1, B is 2, ...; any other key is refused and a key is read again. Each menu names its
// choices in an enum whose values are these numbers, and reads them with AskMenu.
int MenuChoiceBetween(Platform& p, int first, int last);
// The choices from 0 (the key 0 or Enter) to `last`.
int MenuChoiceUpTo(Platform& p, int last);

template <typename Choices>
Choices AskMenu(Platform& p, Choices last) {
    return static_cast<Choices>(MenuChoiceUpTo(p, static_cast<int>(last)));
}

template <typename Choices>
Choices AskMenu(Platform& p, Choices first, Choices last) {
    return static_cast<Choices>(MenuChoiceBetween(p, static_cast<int>(first), static_cast<int>(last)));
}

}  // namespace tallybook
