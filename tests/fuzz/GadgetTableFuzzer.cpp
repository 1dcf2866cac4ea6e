// Feeds arbitrary bytes to the table loader as one whole table file; the first byte chooses the
// table, so every declared layout is reachable.
//
// The loader's promises are checked against a small model of the file built here from the bytes:
// the lines as the game reads them (CR LF or LF ends a line, at most 1023 bytes of it count, cut
// only between whole double-byte characters, the rest dropped), TAB-led and empty lines skipped,
// the last line with an index winning. Then every valid record sits at its own index inside the
// table, comes from the start of a real line (never from a fragment of an over-long one), and
// each text column holds exactly the field the model cut, so never half a character.
#include "data/GadgetTableLoader.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr size_t kLineLimit = 1023;

// The part of one line the loader reads: the line without its end, cut after the last whole
// character that fits in 1023 bytes. A lead byte takes the next byte with it, unless that is a
// CR (a lone CR is text; a CR LF already ended the line).
std::string_view readablePart(std::string_view line) {
    size_t end = 0;
    while (end < line.size()) {
        const auto b = static_cast<uint8_t>(line[end]);
        const size_t width = isShiftJisLeadByte(b) && end + 1 < line.size() && line[end + 1] != '\r' ? 2 : 1;
        if (end + width > kLineLimit) break;
        end += width;
    }
    return line.substr(0, end);
}

GadgetTableSet& tableSet() {
    static GadgetTableSet* tables = new GadgetTableSet(); // too large for the stack, built once
    return *tables;
}

struct ModelLine {
    int32_t index;
    std::string_view text;
};

// The record lines of a file in file order, by the rules above.
void modelLines(std::string_view file, int capacity, std::vector<ModelLine>& out) {
    out.clear();
    size_t start = 0;
    while (start < file.size()) {
        size_t newline = file.find('\n', start);
        size_t next = newline == std::string_view::npos ? file.size() : newline + 1;
        std::string_view line =
            file.substr(start, (newline == std::string_view::npos ? file.size() : newline) - start);
        if (newline != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = next;
        std::string_view text = readablePart(line);
        if (text.empty() || text.front() == '\t') continue;
        const int32_t index = GadgetTableLoader::parseInteger(text.substr(0, text.find('\t')));
        if (index < 0 || index >= capacity) continue;
        out.push_back({index, text});
    }
}

// Field `number` of a line's text; false when the line has fewer fields. Fields are the pieces
// between TABs, and a TAB at the very end opens no field.
bool fieldOf(std::string_view text, int number, std::string_view& field) {
    size_t start = 0;
    for (int k = 0; k < number; ++k) {
        size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) return false;
        start = tab + 1;
    }
    if (start == text.size() && number > 0) return false;
    size_t tab = text.find('\t', start);
    field = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    return true;
}

// A column read into another column's field (INTO in the layouts) is overwritten by that column
// when the line reaches it.
bool overwrittenLater(const GadgetTable& table, const GadgetColumn& column, std::string_view text) {
    if (column.ownField) return false;
    GadgetRecord& probe = table.record(tableSet(), 0);
    for (const GadgetColumn& later : table.columns) {
        std::string_view field;
        if (later.number > column.number && later.locate(probe) == column.locate(probe) &&
            fieldOf(text, later.number, field))
            return true;
    }
    return false;
}

void checkRecord(const GadgetTable& table, const GadgetRecord& record, const ModelLine& line) {
    check(record.valid && record.index == line.index);
    for (const GadgetColumn& column : table.columns) {
        std::string_view field;
        if (!fieldOf(line.text, column.number, field)) break; // no later column has a field either
        if (overwrittenLater(table, column, line.text)) continue;
        switch (column.kind) {
        case GadgetColumnKind::Integer:
            check(column.value<GadgetValueInteger>(record) == GadgetTableLoader::parseInteger(field));
            break;
        case GadgetColumnKind::Flag:
            check(column.value<GadgetValueFlag>(record) == (GadgetTableLoader::parseInteger(field) == 1));
            break;
        case GadgetColumnKind::Real:
            break;
        case GadgetColumnKind::Text:
            check(column.value<GadgetValueText>(record) == field);
            break;
        case GadgetColumnKind::TextLines: {
            // The slots are the field's "<br>" pieces: none holds the separator, the first starts
            // the field, and a field without a separator is the first slot alone.
            const GadgetValueTextLines& slots = column.value<GadgetValueTextLines>(record);
            for (const std::string& slot : slots) check(slot.find("<br>") == std::string::npos);
            check(field.starts_with(slots[0]));
            if (field.find("<br>") == std::string_view::npos)
                check(slots[0] == field && slots[1] == "-" && slots[2] == "-");
            break;
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::span<const GadgetTable> all = GadgetTableSet::tables();
    const GadgetTable& table = all[data[0] % all.size()];
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    GadgetTableSet& tables = tableSet();
    LineReader reader;
    reader.openBytes(std::vector<uint8_t>(data + 1, data + size));
    GadgetTableLoader::load(table, tables, reader);

    static std::vector<ModelLine> lines;
    modelLines(file, table.capacity, lines);
    // The last line of each index is the one its record holds.
    static std::vector<int> lastLine;
    lastLine.assign(static_cast<size_t>(table.capacity), -1);
    for (size_t k = 0; k < lines.size(); ++k)
        lastLine[static_cast<size_t>(lines[k].index)] = static_cast<int>(k);

    for (int i = 0; i < table.capacity; ++i) {
        const GadgetRecord& record = table.record(tables, i);
        const int line = lastLine[static_cast<size_t>(i)];
        if (line < 0) {
            check(!record.valid && record.index == 0);
            continue;
        }
        checkRecord(table, record, lines[static_cast<size_t>(line)]);
    }
    return 0;
}
