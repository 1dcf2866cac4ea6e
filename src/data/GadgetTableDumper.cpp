/*
 * Turns a loaded table back into tab-separated text. dump walks the records in array order and
 * skips any that no line filled. For each one it writes the index, then every column in file order
 * through formatValue. formatValue reaches the field through the column's locate function and
 * formats it by kind; texts go through escapeText.
 */
#include "data/GadgetTableDumper.h"

#include "platform/TextCodec.h"

#include <charconv>

std::string GadgetTableDumper::escapeText(std::string_view text) {
    std::string utf8 = TextCodec::cp932ToUtf8(text);
    std::string escaped;
    escaped.reserve(utf8.size());
    // Escaping works per byte of the UTF-8 text, which is safe because every byte of a multi-byte
    // UTF-8 sequence is 0x80 or above and matches no case.
    for (char c : utf8) {
        switch (c) {
        // Doubling backslashes keeps a literal backslash-t in the text distinct from an escaped
        // TAB.
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string GadgetTableDumper::formatValue(const GadgetColumn& column, const GadgetRecord& record) {
    switch (column.kind) {
    case GadgetColumnKind::Integer:
        return std::to_string(column.value<GadgetValueInteger>(record));
    case GadgetColumnKind::Flag:
        return column.value<GadgetValueFlag>(record) ? "1" : "0";
    case GadgetColumnKind::Real: {
        char buffer[64];
        // Without a precision, to_chars gives the shortest text that reads back to the same
        // double: 0.1 prints as "0.1".
        auto result = std::to_chars(buffer, buffer + sizeof buffer, column.value<GadgetValueReal>(record));
        return std::string(buffer, result.ptr);
    }
    case GadgetColumnKind::Text:
        return escapeText(column.value<GadgetValueText>(record));
    case GadgetColumnKind::TextLines: {
        const GadgetValueTextLines& lines = column.value<GadgetValueTextLines>(record);
        std::string joined;
        // All three lines are written, even empty ones: {"a","",""} dumps as "a<br><br>".
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) joined += "<br>";
            joined += escapeText(lines[i]);
        }
        return joined;
    }
    }
    return {};
}

std::string GadgetTableDumper::dump(const GadgetTable& table, const GadgetTableSet& tables) {
    std::string out;
    for (int i = 0; i < table.capacity; ++i) {
        const GadgetRecord& record = table.record(tables, i);
        if (!record.valid) continue;
        out += std::to_string(record.index);
        for (const GadgetColumn& column : table.columns) {
            out += '\t';
            out += formatValue(column, record);
        }
        out += '\n';
    }
    return out;
}
