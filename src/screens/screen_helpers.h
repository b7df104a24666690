#pragma once
// Small shared pieces of the screen.

#include <string_view>

#include "input/ask.h"
#include "platform/platform.h"
#include "shell/tables.h"

namespace tallybook {

// Fills MonthNames: index 0 three blanks, 1 "Jan" ... 12 "Dec".
void FillMonthNames(Tables& t);
// Blanks rows 8-10 (the prompt area) and places the cursor at row 8, column 1.
void ClearPromptArea(Screen& s);
// A number question in the prompt area: the area cleared, `question` on row 8 and a numeric field
// of `width` on row 9, all asked again until the number lies in low..high (and is not 0 when
// zero is refused).
double AskInPromptArea(Platform& p, std::string_view question, int width, double low, double high,
                       ZeroAnswer zero = ZeroAnswer::Taken);
// Blanks rows 1-8 and places the cursor at row 1, column 1.
void ClearTopArea(Screen& s);
// Asks for the printer to be made ready and waits for one key (type-ahead is not flushed).
void WaitPrinterReady(Platform& p);

}  // namespace tallybook
