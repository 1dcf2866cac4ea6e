#pragma once
#include "data/EnemyStageTables.h"
#include "data/GadgetTable.h"
#include "data/GadgetTableList.h"
#include "data/PresentationTables.h"
#include "data/ScenarioTables.h"
#include "data/ShopTownTables.h"
#include "data/SkillItemTables.h"
#include "data/UnitTables.h"

#include <array>
#include <span>
#include <string_view>

class FileStore;
class LineReader;

// Names every table by its place in the load order: GadgetTableId::Scene.
enum class GadgetTableId : int {
#define GADGET_TABLE_ID(Table, member, capacity, columns, Layout) Table,
    GADGET_TABLES(GADGET_TABLE_ID)
#undef GADGET_TABLE_ID
};

// All content of the game: the 89 tables read from "Data\gadget\", each a fixed-capacity array
// of records addressed by record number. The game holds one static instance; it is large, so
// never put one on the stack. Read-only once loaded, except the run-time columns.
class GadgetTableSet {
  public:
#define GADGET_TABLE_MEMBER(Table, member, capacity, columns, Layout)                                        \
    std::array<Table##Record, capacity> member;
    GADGET_TABLES(GADGET_TABLE_MEMBER)
#undef GADGET_TABLE_MEMBER

    static constexpr int kTableCount = 89;

    // Loads every table in load order from "Data\gadget\<Table>.txt" and writes one timing
    // line per table to the debugger output.
    void loadAllTables(const FileStore& data);

    // Loads one table from the given game path (or its own file); the table is reset first,
    // no other table is touched. False for a name that is no table.
    bool loadTable(std::string_view name, const FileStore& data);
    bool loadTable(std::string_view name, const FileStore& data, std::string_view path);
    void loadTable(const GadgetTable& table, const FileStore& data, std::string_view path);
    // The same from lines already open (tests and tools).
    void loadTable(const GadgetTable& table, LineReader& lines);

#define GADGET_TABLE_LOADER(Table, member, capacity, columns, Layout)                                        \
    void load##Table(const FileStore& data, std::string_view path);
    GADGET_TABLES(GADGET_TABLE_LOADER)
#undef GADGET_TABLE_LOADER

    // The descriptions of all tables in load order.
    static std::span<const GadgetTable> tables();
    static const GadgetTable& table(GadgetTableId id) {
        return tables()[static_cast<size_t>(id)];
    }
    // nullptr for a name that is no table; case is ignored, as for the file names.
    static const GadgetTable* findTable(std::string_view name);
};
