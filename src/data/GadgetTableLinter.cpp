/*
 * Checks every gadget table file line by line with the same line reader and record split that
 * GadgetTableLoader uses, so each finding matches what loading does. lintAll walks the table
 * descriptions in load order and resolves each game path through the FileStore. It then either
 * records the file as missing or passes the open reader to lintFile. lintFile appends one issue
 * per problem to the caller's vector, in line order, and keeps a map of the line that last filled
 * each record so that a repeated index can name the line it overwrites.
 */
#include "data/GadgetTableLinter.h"

#include "data/GadgetLineReader.h"
#include "data/GadgetTableDumper.h"
#include "data/GadgetTableLoader.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <map>

namespace {

// Builds a label such as "column 5 (power[2])" from number 5, field "power" and slot 2; the
// bracket appears only for array slots, whose slot is 0 or more.
std::string columnName(const GadgetColumn& column) {
    std::string name = "column " + std::to_string(column.number) + " (" + column.field;
    if (column.slot >= 0) name += "[" + std::to_string(column.slot) + "]";
    return name + ")";
}

// atoi reads 0 from a field without digits; as an index that silently means record 0.
bool hasDigits(std::string_view field) {
    // Skips the same white space that parseInteger skips and one sign, then needs a digit: " -7"
    // passes, while "", "-" and "x1" fail.
    size_t i = field.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return false;
    if (field[i] == '+' || field[i] == '-') ++i;
    return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

std::string quoted(std::string_view text) {
    return "\"" + GadgetTableDumper::escapeText(text) + "\"";
}

} // namespace

std::string GadgetLintIssue::toString() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

bool GadgetTableLinter::isValidCp932(std::string_view text) {
    // No Shift-JIS character converts to U+FFFD, the mark the conversion leaves for invalid bytes.
    return TextCodec::cp932ToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos;
}

void GadgetTableLinter::lintFile(const GadgetTable& table, LineReader& file, const std::string& fileLabel,
                                 std::vector<GadgetLintIssue>& issues) {
    // Every issue from this call carries the label the caller chose for the file.
    auto report = [&](int line, std::string message) {
        issues.push_back({fileLabel, line, std::move(message)});
    };
    // Only in-range indices enter this map, so a line the loader ignores is never named as an
    // earlier fill.
    std::map<int, int> lineOfRecord;
    GadgetLineReader lines(file);
    while (lines.next()) {
        if (lines.isComment()) continue;
        const int at = lines.lineNumber();
        // A cut line is still checked from the part that was kept, just as the loader reads only
        // that part.
        if (lines.wasCut())
            report(at, "line longer than 1023 bytes: only its first " + std::to_string(lines.text().size()) +
                           " bytes are read, the rest is dropped");

        // Uses the table's own capacity so that the range decision is the loader's.
        GadgetRecordLine line = GadgetTableLoader::splitRecordLine(lines.text(), table.capacity);
        // parseInteger gives 0 for such a field, and 0 is in range, so this check must run before
        // the range test that would otherwise accept it quietly.
        if (!hasDigits(line.fields.front()))
            report(at, "index " + quoted(line.fields.front()) + " is not a number: the line fills record 0");
        // Lines outside the range get no further checks and do not enter the map, because the
        // loader never reads them.
        if (!line.indexInRange) {
            report(at, "index " + std::to_string(line.index) + " is outside 0.." +
                           std::to_string(table.capacity - 1) + ": the line is ignored");
            continue;
        }
        auto [previous, first] = lineOfRecord.try_emplace(line.index, at);
        if (!first) {
            report(at, "record " + std::to_string(line.index) + " again: this line replaces line " +
                           std::to_string(previous->second));
            previous->second = at;
        }

        // Count TABs rather than fields: a trailing TAB before an empty last column drops that
        // field, but the empty column it stands for reads the same as a missing one.
        const int present = static_cast<int>(std::count(lines.text().begin(), lines.text().end(), '\t')) + 1;
        // columnCount includes column 0: with 6 columns, the line "3\ta\tb" has 3 fields and
        // reports that columns 3..5 keep their defaults.
        if (present < table.columnCount)
            report(at, std::to_string(present) + " fields where the table has " +
                           std::to_string(table.columnCount) + " columns: columns " +
                           std::to_string(present) + ".." + std::to_string(table.columnCount - 1) +
                           " keep their defaults");

        // Columns come in file order, so the first column with no field ends the loop, as in
        // fillRecord.
        for (const GadgetColumn& column : table.columns) {
            size_t index = static_cast<size_t>(column.number);
            if (index >= line.fields.size()) break;
            const std::string& field = line.fields[index];
            // The value is judged as the loader reads it, so "", " 0" and "abc" all pass as 0.
            if (column.runTime && GadgetTableLoader::parseInteger(field) != 0)
                report(at, columnName(column) + " is filled by the game at run time and must be 0, not " +
                               quoted(field));
            // Text columns are checked raw, before any split into lines.
            if ((column.kind == GadgetColumnKind::Text || column.kind == GadgetColumnKind::TextLines) &&
                !isValidCp932(field))
                report(at, columnName(column) +
                               ": text is not valid Shift-JIS (code page 932): " + quoted(field));
        }
    }
    // lintFile closes the caller's reader, as GadgetTableLoader::load does.
    file.close();
}

std::vector<GadgetLintIssue> GadgetTableLinter::lintAll(const FileStore& data) {
    std::vector<GadgetLintIssue> issues;
    for (const GadgetTable& table : GadgetTableSet::tables()) {
        std::string gamePath = table.gamePath();
        std::string realPath = data.resolve(gamePath);
        LineReader file;
        if (realPath.empty() || !file.open(data, gamePath)) {
            std::string label = gamePath;
            std::replace(label.begin(), label.end(), '\\', '/');
            issues.push_back({data.root() + "/" + label, 0, "file missing: the table stays empty"});
            continue;
        }
        // Issues for a file that exists carry its resolved path, not its game path.
        lintFile(table, file, realPath, issues);
    }
    return issues;
}
