/*
 * Turns the lines of a table file into records. load resets the whole table and then passes each
 * non-comment line to splitRecordLine. Lines whose index lies outside the capacity are dropped;
 * the rest go to fillRecord, which resets the target record and gives each present field to
 * readField. readField picks the parser by the column's kind.
 */
#include "data/GadgetTableLoader.h"

#include "data/GadgetLineReader.h"
#include "data/TextHelpers.h"
#include "platform/FileStore.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// These are the six characters that C's isspace accepts in the default locale, which matches the
// atoi rules parseInteger follows.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int32_t GadgetTableLoader::parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    // The sign is consumed whether it is '+' or '-'; only '-' sets negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Too many digits saturate just past the int32 range and clamp to it, never wrap.
    constexpr int64_t ceiling = int64_t{1} << 32;
    // The ceiling of 2^32 keeps magnitude * 10 + 9 far inside int64. "99999999999" stops at
    // 4294967296 and clamps to 2147483647; with a leading '-' it clamps to INT32_MIN.
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), ceiling);
    // A worked case: "  -12ab" skips the spaces, reads the sign, stops at 'a' and gives -12.
    int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool GadgetTableLoader::parseFlag(std::string_view text) {
    return parseInteger(text) == 1;
}

double GadgetTableLoader::parseReal(std::string_view text) {
    std::string terminated(text); // strtod needs a NUL at the end
    return std::strtod(terminated.c_str(), nullptr);
}

GadgetRecordLine GadgetTableLoader::splitRecordLine(std::string_view text, int capacity) {
    GadgetRecordLine line;
    line.fields = splitText(text, "\t");
    // With capacity 100, "100" and "-1" are out of range, while "abc" reads as index 0 and is in
    // range.
    line.index = parseInteger(line.fields.front());
    line.indexInRange = line.index >= 0 && line.index < capacity;
    return line;
}

void GadgetTableLoader::readField(const GadgetColumn& column, GadgetRecord& record, const std::string& text) {
    switch (column.kind) {
    case GadgetColumnKind::Integer:
        column.value<GadgetValueInteger>(record) = parseInteger(text);
        break;
    case GadgetColumnKind::Flag:
        column.value<GadgetValueFlag>(record) = parseFlag(text);
        break;
    case GadgetColumnKind::Real:
        column.value<GadgetValueReal>(record) = parseReal(text);
        break;
    case GadgetColumnKind::Text:
        column.value<GadgetValueText>(record) = text;
        break;
    case GadgetColumnKind::TextLines:
        splitTextLines(text, column.value<GadgetValueTextLines>(record).data(), 3);
        break;
    }
}

void GadgetTableLoader::fillRecord(const GadgetTable& table, GadgetRecord& record,
                                   const GadgetRecordLine& line) {
    // The reset comes first so that nothing from an earlier line with the same index survives into
    // this record.
    table.resetRecord(record);
    record.valid = true;
    record.index = line.index;
    for (const GadgetColumn& column : table.columns) {
        size_t field = static_cast<size_t>(column.number);
        // The break relies on the ascending column numbers that GadgetTableSet checks at compile
        // time.
        if (field >= line.fields.size()) break; // columns are in file order
        readField(column, record, line.fields[field]);
    }
}

void GadgetTableLoader::load(const GadgetTable& table, GadgetTableSet& tables, LineReader& file) {
    // Records that no line names stay in their default state after loading.
    table.resetTable(tables);
    GadgetLineReader lines(file);
    while (lines.next()) {
        if (lines.isComment()) continue;
        GadgetRecordLine line = splitRecordLine(lines.text(), table.capacity);
        if (!line.indexInRange) continue;
        fillRecord(table, table.record(tables, line.index), line);
    }
    file.close();
}
