/*
 * Builds a compile-time description of every table from GADGET_TABLES and each table's column-list
 * macro, and implements GadgetTableSet's loading entry points on top of GadgetTableLoader. For
 * each table, a namespace holds a column array and three functions that cast the generic
 * GadgetRecord to the table's own record type. kTables gathers these descriptions in load order.
 * Lookup by name, the per-table load functions and loadAllTables all end in loadTable with an open
 * LineReader.
 */
#include "data/GadgetTableSet.h"

#include "data/GadgetTableLoader.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/FileStore.h"

#include <cstdio>
#include <iterator>
#include <strings.h>
#include <tuple>
#include <type_traits>

namespace {

// Column descriptions made from each table's column list. Every accessor binds a reference of
// the column kind's type, so a list whose kind disagrees with its field does not compile.
#define GADGET_DESCRIBE_COL(number, kind, field)                                                             \
    GadgetColumn{number, GadgetColumnKind::kind, #field, -1, false, true, [](GadgetRecord& r) -> void* {     \
                     GadgetValue##kind& value = static_cast<Record&>(r).field;                               \
                     return &value;                                                                          \
                 }},
// This is the same as the plain column, except that the fifth member is true, which is the
// run-time flag the linter uses to demand 0.
#define GADGET_DESCRIBE_RUNTIME(number, kind, field)                                                         \
    GadgetColumn{number, GadgetColumnKind::kind, #field, -1, true, true, [](GadgetRecord& r) -> void* {      \
                     GadgetValue##kind& value = static_cast<Record&>(r).field;                               \
                     return &value;                                                                          \
                 }},
// An array declaration adds no column; each element reaches the list through its own slot entry.
#define GADGET_DESCRIBE_ARRAY(kind, field, size)
// The static_assert rejects a slot index at or past the std::array's size at compile time; whether
// the slot is a run-time column is given per slot.
#define GADGET_DESCRIBE_SLOT(number, kind, field, slot, runTime)                                             \
    GadgetColumn{number, GadgetColumnKind::kind, #field, slot, runTime, true, [](GadgetRecord& r) -> void* { \
                     static_assert(slot < std::tuple_size_v<decltype(Record::field)>);                       \
                     GadgetValue##kind& value = static_cast<Record&>(r).field[slot];                         \
                     return &value;                                                                          \
                 }},
// This differs from the plain column only in its sixth member, which is false; the accessor is
// still bound to the named field.
#define GADGET_DESCRIBE_INTO(number, kind, field)                                                            \
    GadgetColumn{number, GadgetColumnKind::kind, #field, -1, false, false, [](GadgetRecord& r) -> void* {    \
                     GadgetValue##kind& value = static_cast<Record&>(r).field;                               \
                     return &value;                                                                          \
                 }},

// Columns must be numbered 1, 2, 3, … in file order.
template <size_t N>
constexpr bool numberedInOrder(const GadgetColumn (&columns)[N]) {
    // The list macros end every entry with a comma, so an empty GadgetColumn closes each array and
    // is counted in N. For N = 4 this checks that entries 0..2 carry the numbers 1, 2 and 3.
    for (size_t i = 0; i + 1 < N; ++i) // the last entry closes the list
        if (columns[i].number != static_cast<int>(i) + 1) return false;
    return true;
}

// Layout can be another table's column list (UnitCharaGroup uses UnitBumon's), while Record stays
// this table's type, so every field that list names must exist in this record. The sentinel makes
// std::size(columns) equal columnCount, which counts column 0: Direct lists 2 columns and the
// sentinel, giving 3. recordOf does no bounds check, and the casts assume the record really
// belongs to this table.
#define GADGET_DESCRIBE_TABLE(Table, member, capacity, columnCount, Layout)                                  \
    namespace table_##Table {                                                                                \
        using Record = Table##Record;                                                                        \
        constexpr GadgetColumn columns[] = {                                                                 \
            GADGET_COLUMNS_##Layout(GADGET_DESCRIBE_COL, GADGET_DESCRIBE_RUNTIME, GADGET_DESCRIBE_ARRAY,     \
                                    GADGET_DESCRIBE_SLOT, GADGET_DESCRIBE_INTO) GadgetColumn{}};             \
        static_assert(std::size(columns) == columnCount, #Table ": column list and column count disagree");  \
        static_assert(numberedInOrder(columns), #Table ": columns out of order");                            \
        GadgetRecord& recordOf(GadgetTableSet& tables, int index) {                                          \
            return tables.member[index];                                                                     \
        }                                                                                                    \
        void resetRecord(GadgetRecord& record) {                                                             \
            static_cast<Record&>(record) = Record{};                                                         \
        }                                                                                                    \
        void resetTable(GadgetTableSet& tables) {                                                            \
            for (Record & record : tables.member) record = Record{};                                         \
        }                                                                                                    \
    }
// This expands once per table, giving each table its own namespace.
GADGET_TABLES(GADGET_DESCRIBE_TABLE)

#define GADGET_TABLE_ENTRY(Table, member, capacity, columnCount, Layout)                                     \
    GadgetTable{#Table,                                                                                      \
                capacity,                                                                                    \
                columnCount,                                                                                 \
                std::span<const GadgetColumn>(table_##Table::columns, columnCount - 1),                      \
                table_##Table::recordOf,                                                                     \
                table_##Table::resetRecord,                                                                  \
                table_##Table::resetTable},
const GadgetTable kTables[] = {GADGET_TABLES(GADGET_TABLE_ENTRY)};
// This ties the list length to kTableCount. Each span above takes columnCount − 1 entries, which
// leaves the sentinel out.
static_assert(std::size(kTables) == GadgetTableSet::kTableCount);

} // namespace

std::span<const GadgetTable> GadgetTableSet::tables() {
    return kTables;
}

// The exact match is tried first. The second pass ignores case but demands equal length, so
// "scene" finds Scene while "Scen" finds nothing, since strncasecmp alone would accept a prefix.
const GadgetTable* GadgetTableSet::findTable(std::string_view name) {
    for (const GadgetTable& table : kTables)
        if (name == table.name) return &table;
    for (const GadgetTable& table : kTables)
        if (name.size() == std::char_traits<char>::length(table.name) &&
            ::strncasecmp(name.data(), table.name, name.size()) == 0)
            return &table;
    return nullptr;
}

void GadgetTableSet::loadTable(const GadgetTable& table, LineReader& lines) {
    GadgetTableLoader::load(table, *this, lines);
}

void GadgetTableSet::loadTable(const GadgetTable& table, const FileStore& data, std::string_view path) {
    LineReader lines;
    lines.open(data, path); // a file that cannot be opened reads as an empty one
    loadTable(table, lines);
}

// An unknown name returns false before any table is reset.
bool GadgetTableSet::loadTable(std::string_view name, const FileStore& data, std::string_view path) {
    const GadgetTable* table = findTable(name);
    if (!table) return false;
    loadTable(*table, data, path);
    return true;
}

// This is the same as the overload above, but it uses the table's own game path.
bool GadgetTableSet::loadTable(std::string_view name, const FileStore& data) {
    const GadgetTable* table = findTable(name);
    if (!table) return false;
    loadTable(*table, data, table->gamePath());
    return true;
}

// Each generated loader finds its table through GadgetTableId. The enum and kTables both expand
// GADGET_TABLES in the same order, so the id indexes the matching entry.
#define GADGET_TABLE_LOADER(Table, member, capacity, columns, Layout)                                        \
    void GadgetTableSet::load##Table(const FileStore& data, std::string_view path) {                         \
        loadTable(table(GadgetTableId::Table), data, path);                                                  \
    }
GADGET_TABLES(GADGET_TABLE_LOADER)

void GadgetTableSet::loadAllTables(const FileStore& data) {
    // "Data速度チェック2" in Shift-JIS, written as bytes so that every compiler gives the same text.
    DebugOutput::write("\nData\x91\xac\x93\x78\x83\x60\x83\x46\x83\x62\x83\x4e"
                       "2\n");
    // Each table is loaded from its own game path, in kTables order.
    for (const GadgetTable& table : kTables) {
        // The start time is taken before loadTable, so the figure covers opening, resetting and
        // parsing.
        int started = Clock::milliseconds();
        loadTable(table, data, table.gamePath());
        char line[64];
        // Each output line is the table name, a TAB and the elapsed milliseconds.
        std::snprintf(line, sizeof line, "%s\t%d\n", table.name, Clock::milliseconds() - started);
        DebugOutput::write(line);
    }
}
