/*
 * Finds a kept row by the number it was added under, whether or not the ring has filled.
 */
#include "platform/screen_history.h"

namespace tallybook {

std::int64_t FirstKeptRow(const ScreenHistory& h) {
    return h.added - static_cast<std::int64_t>(h.rows.size());
}

std::string HistoryRow(const ScreenHistory& h, std::int64_t n) {
    // Once full, row n sits in slot n mod capacity: with capacity 20000 and 20005 added, row 20003
    // is in slot 3.
    const ScreenRowCells& row =
        h.rows.size() < h.capacity ? h.rows[static_cast<std::size_t>(n)]
                                   : h.rows[static_cast<std::size_t>(n % static_cast<std::int64_t>(h.capacity))];
    return std::string(row.begin(), row.end());
}

}  // namespace tallybook
