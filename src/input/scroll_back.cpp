#include "input/scroll_back.h"

#include <algorithm>

namespace tallybook {

namespace {

constexpr int kViewRows = 23;
constexpr int kWhereRow = 24;
constexpr int kPromptRow = 25;

// Everything the listing has shown, as lines numbered from 1: the rows kept in the history, then
// the rows of the screen as it stood at the question, down to the last one written.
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

std::string FitRow(std::string text) {
    text.resize(kScreenColumns, ' ');
    return text;
}

// Lines top to top + 22 on rows 1-23, where they stand on row 24, the question on row 25.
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

bool IsScrollKey(const Key& key) {
    if (key.code != 0) return false;
    switch (key.extended) {
        case kExtUp: case kExtDown: case kExtPageUp: case kExtPageDown: case kExtHome: case kExtEnd:
            return true;
        default:
            return false;
    }
}

bool ScrollWithKey(Screen& s, ScrollBack& view, const Key& key) {
    if (!IsScrollKey(key)) return false;
    static const ScreenHistory kNothingKept;
    const ScreenHistory& history = view.history != nullptr ? *view.history : kNothingKept;
    const bool scrolled = view.atPrompt.has_value();
    const Listing listing{history, scrolled ? *view.atPrompt : s};
    if (listing.total() == 0) return true;
    // The view reaches from the first line kept to the last line of the listing.
    const std::int64_t lastTop = std::max(listing.firstKept(), listing.total() - kViewRows + 1);
    std::optional<std::int64_t> next;
    switch (key.extended) {
        case kExtUp: next = scrolled ? view.top - 1 : lastTop; break;
        case kExtPageUp: next = (scrolled ? view.top : lastTop) - kViewRows; break;
        case kExtHome: next = listing.firstKept(); break;
        case kExtDown: if (scrolled) next = view.top + 1; break;
        case kExtPageDown: if (scrolled) next = view.top + kViewRows; break;
        case kExtEnd: if (scrolled) next = lastTop + 1; break;
        default: break;
    }
    if (!next) return true;
    if (*next > lastTop) {
        // Past the end of the listing: the screen as the question left it.
        EndScrollBack(s, view);
        return true;
    }
    view.top = std::max(*next, listing.firstKept());
    if (!scrolled) view.atPrompt = s;
    DrawView(s, Listing{history, *view.atPrompt}, view.top, view.prompt);
    return true;
}

void EndScrollBack(Screen& s, ScrollBack& view) {
    if (!view.atPrompt) return;
    s = *view.atPrompt;
    s.changed = true;
    view.atPrompt.reset();
}

Key WaitKeyScrollingBack(Platform& p, const ScreenHistory& history, std::string_view prompt) {
    ScrollBack view;
    view.history = &history;
    view.prompt = prompt;
    for (;;) {
        const Key key = WaitKey(p);
        if (ScrollWithKey(p.screen, view, key)) continue;
        EndScrollBack(p.screen, view);
        return key;
    }
}

}  // namespace tallybook
