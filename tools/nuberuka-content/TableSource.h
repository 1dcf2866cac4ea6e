#pragma once
#include "data/GadgetTable.h"

#include <filesystem>
#include <string>
#include <vector>

// One row of a content table: UTF-8 fields and where the row came from ("file:line" or the
// generator that made it).
struct TableSourceRow {
    std::string origin;
    std::vector<std::string> fields;
    int index = 0;
    bool generated = false;
};

// One gadget table of the content pack: the rows authored in content/tables/<Table>.tsv and the
// rows the picture and sound generators add, checked against the table's layout and written the
// way the game reads it (CP932, CR LF, the header comment first).
class TableSource {
  public:
    explicit TableSource(const GadgetTable& table) : table_(&table) {}

    // The TAB-led comment line naming the columns: "index", then each column's field; a column the
    // game fills at run time is marked "=0", a column read into an array slot "field[slot]".
    static std::string headerFor(const GadgetTable& table);

    const GadgetTable& table() const { return *table_; }
    const std::vector<TableSourceRow>& rows() const { return rows_; }

    // Reads the authored file; label names it in messages. Blank lines are skipped, TAB-led lines are
    // comments, and the first of them must be the header. Problems are appended to errors.
    void readFile(const std::filesystem::path& file, const std::string& label,
                  std::vector<std::string>& errors);
    void readText(std::string_view text, const std::string& label, std::vector<std::string>& errors);
    // A row made by a generator; it replaces an authored row with the same index.
    void addGeneratedRow(std::string_view line, const std::string& origin, std::vector<std::string>& errors);

    // The table file: the header, then every row in index order, converted to CP932 with CR LF.
    std::string render(std::vector<std::string>& errors) const;

    // Checks one row's fields against the layout; false with messages (prefixed by origin) appended.
    static bool checkRow(const GadgetTable& table, const std::vector<std::string>& fields,
                         const std::string& origin, std::vector<std::string>& errors);

  private:
    void addRow(std::string_view line, const std::string& origin, bool generated,
                std::vector<std::string>& errors);

    const GadgetTable* table_;
    std::vector<TableSourceRow> rows_;
};
