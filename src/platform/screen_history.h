#pragma once
// The rows that scroll off the top of the screen while a long listing keeps them, so that the
// user can scroll back through what went by too fast to read. Only the most recent rows are kept
// (a ring of `capacity` rows), so memory stays the same however long the listing runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace tallybook {

using ScreenRowCells = std::array<char, kScreenColumns>;

struct ScreenHistory {
    std::size_t capacity = 20000;
    std::vector<ScreenRowCells> rows;  // in the order added until full, then a ring
    std::int64_t added = 0;            // rows ever added; row n (from 0) is the n-th added
    std::size_t next = 0;              // where the next row goes once the ring is full
};

// A listing adds a row for every line it shows, so this is kept inline.
inline void AddHistoryRow(ScreenHistory& h, const ScreenRowCells& row) {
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
// The number of the oldest row still kept.
std::int64_t FirstKeptRow(const ScreenHistory& h);
// The 80 characters of row n, FirstKeptRow(h) <= n < h.added.
std::string HistoryRow(const ScreenHistory& h, std::int64_t n);

// Keeps the rows that scroll off `screen` in `history` for as long as it lives.
class KeepScrolledRows {
public:
    KeepScrolledRows(Screen& screen, ScreenHistory& history) : screen_(screen) { screen_.history = &history; }
    ~KeepScrolledRows() { screen_.history = nullptr; }
    KeepScrolledRows(const KeepScrolledRows&) = delete;
    KeepScrolledRows& operator=(const KeepScrolledRows&) = delete;

private:
    Screen& screen_;
};

}  // namespace tallybook
