#pragma once
// Scrolling back through a listing longer than the screen, at the question that follows it:
// Up, Down, PgUp, PgDn, Home and End show the lines the listing has shown, those kept in a
// ScreenHistory (the rows that scrolled off the top) followed by the rows of the screen down to
// the question. While scrolled back, rows 1-23 show the lines, row 24 where they stand in the
// listing and row 25 the question; the screen is put back as the question left it before the
// answer is taken.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen_history.h"

namespace tallybook {

struct ScrollBack {
    const ScreenHistory* history = nullptr;
    std::string prompt;               // row 25 while scrolled back
    std::optional<Screen> atPrompt;   // the screen as the question left it, while scrolled back
    std::int64_t top = 0;             // the first line on view, while scrolled back
};

// Up, Down, PgUp, PgDn, Home or End.
bool IsScrollKey(const Key& key);

// A scroll key scrolls the view (true); scrolling down past the last line puts the screen back
// as the question left it. Any other key changes nothing (false).
bool ScrollWithKey(Screen& s, ScrollBack& view, const Key& key);

// Puts the screen back as the question left it, when it is scrolled back.
void EndScrollBack(Screen& s, ScrollBack& view);

// Waits for any key but the scroll keys, which meanwhile scroll back through the lines kept in
// `history` and on the screen, `prompt` standing on row 25. Returns that key, the screen as it
// was.
Key WaitKeyScrollingBack(Platform& p, const ScreenHistory& history, std::string_view prompt);

}  // namespace tallybook
