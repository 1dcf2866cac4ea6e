#pragma once
#include <array>
#include <cstddef>

// Range-checked access to a table's rows for the battle, which takes row numbers from data and
// from combatant records: a number outside the table gives no row.
template <class Record, size_t N>
const Record* tableRow(const std::array<Record, N>& table, int row) {
    if (row < 0 || static_cast<size_t>(row) >= N) return nullptr;
    return &table[static_cast<size_t>(row)];
}

// The same, but only a valid row counts.
template <class Record, size_t N>
const Record* validRow(const std::array<Record, N>& table, int row) {
    const Record* r = tableRow(table, row);
    return r && r->valid ? r : nullptr;
}
