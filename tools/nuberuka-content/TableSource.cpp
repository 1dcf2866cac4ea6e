/*
 * Holds one table's rows from the authored TSV and from generators, checks each against the
 * GadgetTable layout, and renders the file the game loads. readFile and readText split the text
 * into lines, check the header and pass data lines to addRow. addGeneratedRow feeds the same path
 * with the generated flag set. addRow runs checkRow, drops any row that fails and then resolves
 * duplicate indices. render sorts by index and converts to CP932 with CR LF, reporting rows that
 * cannot be converted or are too long instead of writing them.
 */
#include "TableSource.h"

#include "ContentText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr size_t kMaxLineBytes = 1023; // the loader reads at most this much of a line

bool isReal(const std::string& text) {
    // strtod would skip leading whitespace, so text containing spaces or TABs is refused first.
    if (text.empty() || text.find_first_of(" \t") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    // errno catches out-of-range values such as 1e999, and end must reach the last character, so
    // "3.5x" fails while "3.5" and "-2e3" pass.
    std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

std::string columnName(const GadgetColumn& column) {
    std::string name;
    // A column of another field reads "col7>name", an array slot "name[2]"; a run-time column then
    // gets "=0" appended, as in "name[2]=0".
    if (!column.ownField)
        name = "col" + std::to_string(column.number) + ">" + column.field;
    else if (column.slot >= 0)
        name = std::string(column.field) + "[" + std::to_string(column.slot) + "]";
    else
        name = column.field;
    if (column.runTime) name += "=0";
    return name;
}

const char* kindName(GadgetColumnKind kind) {
    switch (kind) {
    case GadgetColumnKind::Integer:
        return "an integer";
    case GadgetColumnKind::Flag:
        return "a flag (0 or 1)";
    case GadgetColumnKind::Real:
        return "a number";
    case GadgetColumnKind::Text:
        return "a text";
    case GadgetColumnKind::TextLines:
        return "text lines";
    }
    return "a value";
}

std::string withCrLf(std::string_view line) {
    std::string out(line);
    out += "\r\n";
    return out;
}

} // namespace

std::string TableSource::headerFor(const GadgetTable& table) {
    // The leading TAB is the mark readText treats as a comment line.
    std::string header = "\tindex";
    for (const GadgetColumn& column : table.columns) header += "\t" + columnName(column);
    return header;
}

bool TableSource::checkRow(const GadgetTable& table, const std::vector<std::string>& fields,
                           const std::string& origin, std::vector<std::string>& errors) {
    size_t before = errors.size();
    auto fail = [&](const std::string& message) { errors.push_back(origin + ": " + message); };
    // The count must match before columns are indexed by number below, so a mismatch returns at
    // once.
    if (fields.size() != static_cast<size_t>(table.columnCount)) {
        fail(std::to_string(fields.size()) + " fields, but " + table.name + " has " +
             std::to_string(table.columnCount) + " columns (index included)");
        return false;
    }
    if (fields.back().empty())
        fail("the last column is empty; the game would read the line one column short");
    if (!ContentText::isInteger(fields[0])) {
        fail("index \"" + fields[0] + "\" is not a number");
    } else {
        // Parsed only after isInteger passes; with a capacity of 100 the allowed range is 0 … 99.
        long index = std::strtol(fields[0].c_str(), nullptr, 10);
        if (index < 0 || index >= table.capacity)
            fail("index " + fields[0] + " is outside 0 … " + std::to_string(table.capacity - 1));
    }
    for (const GadgetColumn& column : table.columns) {
        const std::string& text = fields[static_cast<size_t>(column.number)];
        std::string where = "column " + std::to_string(column.number) + " (" + columnName(column) + ")";
        // A run-time column reports only this message and skips its kind check.
        if (column.runTime && text != "0") {
            fail(where + " is filled by the game at run time and must be 0, not \"" + text + "\"");
            continue;
        }
        bool ok = true;
        switch (column.kind) {
        case GadgetColumnKind::Integer:
            ok = ContentText::isInteger(text);
            break;
        case GadgetColumnKind::Flag:
            ok = text == "0" || text == "1";
            break;
        case GadgetColumnKind::Real:
            ok = isReal(text);
            break;
        case GadgetColumnKind::Text:
            break;
        case GadgetColumnKind::TextLines: {
            // Counts the pieces between "<br>" marks: "a<br>b<br>c<br>d" has 4 and fails, while
            // three pieces pass.
            size_t pieces = 1;
            for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 4))
                ++pieces;
            if (pieces > 3) fail(where + " has " + std::to_string(pieces) + " lines; the game keeps only 3");
            break;
        }
        }
        if (!ok) fail(where + " must be " + kindName(column.kind) + ", not \"" + text + "\"");
    }
    // Compares with the count on entry, so messages left by earlier rows do not make this row
    // fail.
    return errors.size() == before;
}

void TableSource::addRow(std::string_view line, const std::string& origin, bool generated,
                         std::vector<std::string>& errors) {
    TableSourceRow row;
    row.origin = origin;
    row.fields = ContentText::splitAtTabs(line);
    row.generated = generated;
    // A failing row is dropped; its messages already explain why.
    if (!checkRow(*table_, row.fields, origin, errors)) return;
    row.index = static_cast<int>(std::strtol(row.fields[0].c_str(), nullptr, 10));
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        if (it->index != row.index) continue;
        // Only a generated row may take an authored row's place. A generated row after a generated
        // one, or an authored row after any row with the same index, is reported as given twice.
        if (generated && !it->generated) { // generated rows complete or replace the authored ones
            // The loop breaks at once after erase, so the erased iterator is never advanced.
            rows_.erase(it);
            break;
        }
        errors.push_back(origin + ": index " + std::to_string(row.index) + " is given twice (first at " +
                         it->origin + ")");
        return;
    }
    rows_.push_back(std::move(row));
}

void TableSource::readText(std::string_view text, const std::string& label,
                           std::vector<std::string>& errors) {
    std::string expectedHeader = headerFor(*table_);
    bool headerSeen = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Lines are split at LF; a text ending in LF yields no extra empty line.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines still count, so origin matches the line number shown in an
        // editor.
        ++lineNumber;
        // One trailing CR is the CR LF ending; any CR left after that is an error.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string origin = label + ":" + std::to_string(lineNumber);
        if (line.find('\r') != std::string_view::npos) {
            errors.push_back(origin + ": a carriage return inside the line");
            continue;
        }
        if (line.empty()) continue;
        if (line[0] == '\t') {
            // Only the first TAB-led line is checked against the header; later ones are free
            // comments.
            if (!headerSeen && line != expectedHeader)
                errors.push_back(origin + ": the header does not match the columns of " + table_->name +
                                 "; expected (run nuberuka-content fix-headers):\n" + expectedHeader);
            headerSeen = true;
            continue;
        }
        if (!headerSeen) {
            errors.push_back(origin + ": the file must start with the TAB-led header line:\n" +
                             expectedHeader);
            // Set so the missing-header message appears only once; the row itself is still read.
            headerSeen = true;
        }
        addRow(line, origin, false, errors);
    }
    // Reached only when the text held neither a data row nor a TAB-led line, for example an empty
    // file.
    if (!headerSeen) errors.push_back(label + ": no header line");
}

void TableSource::readFile(const std::filesystem::path& file, const std::string& label,
                           std::vector<std::string>& errors) {
    // Binary mode keeps the CR bytes, so readText sees and checks the line ends itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(label + ": cannot be read (every table needs its file, even with the header only)");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    readText(text.str(), label, errors);
}

void TableSource::addGeneratedRow(std::string_view line, const std::string& origin,
                                  std::vector<std::string>& errors) {
    addRow(line, origin, true, errors);
}

std::string TableSource::render(std::vector<std::string>& errors) const {
    std::string out = withCrLf(headerFor(*table_));
    std::vector<const TableSourceRow*> ordered;
    for (const TableSourceRow& row : rows_) ordered.push_back(&row);
    // stable_sort keeps the order in which rows were added among equal indices.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TableSourceRow* a, const TableSourceRow* b) { return a->index < b->index; });
    for (const TableSourceRow* row : ordered) {
        std::string line;
        for (size_t i = 0; i < row->fields.size(); ++i) {
            if (i) line += '\t';
            line += row->fields[i];
        }
        std::string converted, problem;
        // A row holding characters CP932 cannot represent is reported and left out, and rendering
        // goes on, so one run lists every bad row.
        if (!ContentText::utf8ToCp932(line, converted, problem)) {
            errors.push_back(row->origin + ": " + problem);
            continue;
        }
        // The limit applies to the converted bytes: 400 kana take 1200 bytes in UTF-8 but 800 in
        // Shift-JIS.
        if (converted.size() > kMaxLineBytes) {
            errors.push_back(row->origin + ": the line is " + std::to_string(converted.size()) +
                             " bytes in Shift-JIS; the game reads at most " + std::to_string(kMaxLineBytes));
            continue;
        }
        out += withCrLf(converted);
    }
    return out;
}
