#pragma once
#include <array>
#include <cstdint>
#include <string>

// The common head of every gadget table record.
struct GadgetRecord {
    bool valid = false; // a line of the file filled this record
    int32_t index = 0;  // column 0: the record's own number, equal to its array position when valid
};

// How a column's field text is read.
enum class GadgetColumnKind : uint8_t {
    Integer,   // atoi rules
    Flag,      // true exactly when the integer value is 1
    Real,      // atof rules
    Text,      // the bytes as they stand (Shift-JIS)
    TextLines, // three texts split at "<br>", "-" for a missing line
};

// The stored type of each kind.
using GadgetValueInteger = int32_t;
using GadgetValueFlag = bool;
using GadgetValueReal = double;
using GadgetValueText = std::string;
using GadgetValueTextLines = std::array<std::string, 3>;

// A table's columns are declared once, as a list macro GADGET_COLUMNS_<Table>(COL, RUNTIME, ARRAY,
// SLOT, INTO) whose entries are, in file order:
//   COL(number, Kind, field)                  a column with a field of its own
//   RUNTIME(number, Kind, field)              the same, but the game fills it at run time: the file holds 0
//   ARRAY(Kind, field, size)                  an array field (declares storage, reads no column)
//   SLOT(number, Kind, field, slot, runTime)  a column read into one element of an ARRAY field
//   INTO(number, Kind, field)                 a column read into the field of another column
// The record struct below and the column descriptions of GadgetTableSet are both made from it.
#define GADGET_RECORD_FIELD(number, kind, field) GadgetValue##kind field{};
#define GADGET_RECORD_ARRAY(kind, field, size) std::array<GadgetValue##kind, size> field{};
#define GADGET_RECORD_NOTHING(...)
#define GADGET_DEFINE_RECORD(Table)                                                                          \
    struct Table##Record : GadgetRecord {                                                                    \
        GADGET_COLUMNS_##Table(GADGET_RECORD_FIELD, GADGET_RECORD_FIELD, GADGET_RECORD_ARRAY,                \
                               GADGET_RECORD_NOTHING, GADGET_RECORD_NOTHING)                                 \
    };
