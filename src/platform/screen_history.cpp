#include "platform/screen_history.h"

namespace tallybook {

void AddHistoryRow(ScreenHistory& h, const ScreenRowCells& row) {
    if (h.capacity == 0) return;
    // The whole ring at once: growing it step by step would copy it each time and, for a
    // moment, hold two copies. Pages of the reservation not yet written take no memory.
    if (h.rows.empty()) h.rows.reserve(h.capacity);
    if (h.rows.size() < h.capacity) {
        h.rows.push_back(row);
    } else {
        // The slot of row `added`, which is added modulo capacity, kept without a division.
        h.rows[h.next] = row;
    }
    if (++h.next == h.capacity) h.next = 0;
    ++h.added;
}

std::int64_t FirstKeptRow(const ScreenHistory& h) {
    return h.added - static_cast<std::int64_t>(h.rows.size());
}

std::string HistoryRow(const ScreenHistory& h, std::int64_t n) {
    const ScreenRowCells& row =
        h.rows.size() < h.capacity ? h.rows[static_cast<std::size_t>(n)]
                                   : h.rows[static_cast<std::size_t>(n % static_cast<std::int64_t>(h.capacity))];
    return std::string(row.begin(), row.end());
}

}  // namespace tallybook
