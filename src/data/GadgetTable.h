#pragma once
#include "data/GadgetRecord.h"

#include <span>
#include <string>

class GadgetTableSet;

// One column of a table file as the loader reads it. Walked by the loader, the dumper, the linter
// and the content tools, so all of them agree on a layout.
struct GadgetColumn {
    int number;            // column number in the file, 1 … columnCount − 1
    GadgetColumnKind kind; // how the field text is read
    const char* field;     // name of the record field the column is read into
    int slot;              // element of an array field, or -1 for a plain field
    bool runTime;          // the game fills this field at run time: the file must hold 0
    bool ownField;         // false when the column is read into a field that belongs to another column
    void* (*locate)(GadgetRecord& record); // address of the value (of the kind's type) in a record

    template <class T>
    T& value(GadgetRecord& record) const {
        return *static_cast<T*>(locate(record));
    }
    template <class T>
    const T& value(const GadgetRecord& record) const {
        return *static_cast<const T*>(locate(const_cast<GadgetRecord&>(record)));
    }
};

// One gadget table: its name (also its file name), capacity and columns, and how to reach its
// records inside a GadgetTableSet.
struct GadgetTable {
    const char* name;
    int capacity;
    int columnCount;                       // with column 0, the index
    std::span<const GadgetColumn> columns; // columns 1 … columnCount − 1 in file order
    GadgetRecord& (*recordOf)(GadgetTableSet& tables, int index);
    void (*resetRecord)(GadgetRecord& record); // back to the default state
    void (*resetTable)(GadgetTableSet& tables);

    GadgetRecord& record(GadgetTableSet& tables, int index) const { return recordOf(tables, index); }
    const GadgetRecord& record(const GadgetTableSet& tables, int index) const {
        return recordOf(const_cast<GadgetTableSet&>(tables), index);
    }
    // "Data\gadget\" followed by the name and ".txt".
    std::string gamePath() const { return std::string("Data\\gadget\\") + name + ".txt"; }
};
