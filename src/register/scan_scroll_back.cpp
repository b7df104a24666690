#include "register/scan_scroll_back.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace tallybook {

namespace {

constexpr int kViewRows = 23;
constexpr int kWhereRow = 24;
constexpr int kPromptRow = 25;

// Everything the scan has shown, as lines numbered from 1: the rows kept in the history, then
// the rows of the screen as it stood at the prompt, down to the last one written.
struct Listing {
    const ScreenHistory& history;
    const Screen& screen;

    int screenRows() const { return screen.column > 1 ? screen.row : screen.row - 1; }
    std::int64_t total() const { return history.added + screenRows(); }
    // The first line still kept: older ones have left the history's ring.
    std::int64_t firstKept() const { return FirstKeptRow(history) + 1; }
    std::string line(std::int64_t n) const {
        if (n <= history.added) return HistoryRow(history, n - 1);
        return ScreenRow(screen, static_cast<int>(n - history.added));
    }
};

// The menu answer of a key, as MenuChoice gives it; nothing for a key the prompt ignores.
std::optional<int> MenuAnswer(const Key& key) {
    if (key.code == '0' || key.code == kKeyEnter) return 0;
    if (key.code >= 'A' && key.code <= 'Z') return key.code - 'A' + 1;
    if (key.code >= 'a' && key.code <= 'z') return key.code - 'a' + 1;
    return std::nullopt;
}

std::string FitRow(std::string text) {
    text.resize(kScreenColumns, ' ');
    return text;
}

// Lines top to top + 22 on rows 1-23, where they stand on row 24, the prompt on row 25.
void DrawView(Screen& s, const Listing& listing, std::int64_t top, std::string_view prompt) {
    ClearScreen(s);
    const std::int64_t bottom = std::min(top + kViewRows - 1, listing.total());
    for (std::int64_t n = top; n <= bottom; ++n) {
        PlaceCursor(s, static_cast<int>(n - top) + 1, 1);
        Write(s, listing.line(n));
    }
    std::string where = " Lines " + std::to_string(top) + "-" + std::to_string(bottom) + " of " +
                        std::to_string(listing.total());
    if (listing.firstKept() > 1) where += " (kept from " + std::to_string(listing.firstKept()) + ")";
    where += "   Up Down PgUp PgDn Home End";
    PlaceCursor(s, kWhereRow, 1);
    Write(s, FitRow(where));
    PlaceCursor(s, kPromptRow, 1);
    Write(s, FitRow(std::string(prompt)));
    PlaceCursor(s, kPromptRow, std::min(static_cast<int>(prompt.size()) + 1, kScreenColumns));
}

}  // namespace

int ScanOptionChoice(Program& p, const ScreenHistory& history, std::string_view prompt) {
    Platform& platform = p.platform;
    Screen& s = platform.screen;
    ShowCursor(s);
    FlushKeys(platform);
    // The screen as the prompt left it, kept while the view stands in its place.
    const Screen atPrompt = s;
    const Listing listing{history, atPrompt};
    // The first line on view while scrolled back; nothing while the screen is as it was.
    std::optional<std::int64_t> top;
    for (;;) {
        const Key key = WaitKey(platform);
        if (key.code == 0) {
            // The view reaches from the first line kept to the last line of the listing.
            const std::int64_t lastTop = std::max(listing.firstKept(), listing.total() - kViewRows + 1);
            std::optional<std::int64_t> next;
            switch (key.extended) {
                case kExtUp: next = top ? *top - 1 : lastTop; break;
                case kExtPageUp: next = (top ? *top : lastTop) - kViewRows; break;
                case kExtHome: next = listing.firstKept(); break;
                case kExtDown: if (top) next = *top + 1; break;
                case kExtPageDown: if (top) next = *top + kViewRows; break;
                case kExtEnd: if (top) next = lastTop + 1; break;
                default: break;
            }
            if (!next || listing.total() == 0) continue;
            if (*next > lastTop) {
                // Past the end of the listing: the screen as it was at the prompt.
                s = atPrompt;
                s.changed = true;
                top.reset();
                continue;
            }
            top = std::max(*next, listing.firstKept());
            DrawView(s, listing, *top, prompt);
            continue;
        }
        const std::optional<int> answer = MenuAnswer(key);
        if (!answer) continue;
        if (top) {
            s = atPrompt;
            s.changed = true;
        }
        HideCursor(s);
        return *answer;
    }
}

}  // namespace tallybook
