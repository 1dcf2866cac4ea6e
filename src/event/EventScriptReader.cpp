/*
 * Turns event script text into ManagerEventDetail records: readAll pulls lines from a LineReader,
 * throws away the rest of over-long lines and skips comment lines, and hands each line that
 * parseLine accepts to the caller with a running tag; parseNumber reads every numeric column.
 */
#include "event/EventScriptReader.h"

#include "data/TextHelpers.h"
#include "platform/FileStore.h"

#include <climits>

int EventScriptReader::parseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and still
        // lets "-2147483648" come out as INT_MIN, while "99999999999" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

bool EventScriptReader::parseLine(std::string_view text, ManagerEventDetail& line, int& event) {
    if (!text.empty() && text.front() == '\t') return false;
    std::string_view columns[kColumns];
    int count = 0;
    size_t start = 0;
    // Splitting stops at 13 columns, so the last column ends at the next tab and anything after it
    // is ignored; a line with fewer tabs is rejected.
    while (count < kColumns) {
        const size_t tab = text.find('\t', start);
        columns[count++] =
            text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (count < kColumns) return false;

    line = ManagerEventDetail{};
    event = parseNumber(columns[0]);
    line.command = std::string(columns[2]);
    line.argument = std::string(columns[3]);
    line.flagId = parseNumber(columns[4]);
    // flagValue is set by any nonzero number, while large and thought need exactly 1.
    line.flagValue = parseNumber(columns[5]) != 0;
    line.chara = parseNumber(columns[6]);
    line.face = parseNumber(columns[7]);
    line.large = parseNumber(columns[8]) == 1;
    splitTextLines(columns[9], line.textLines.data(), ManagerEventDetail::kTextLines);
    line.thought = parseNumber(columns[11]) == 1;
    line.nextEvent = parseNumber(columns[12]);
    return true;
}

void EventScriptReader::readAll(LineReader& file,
                                const std::function<void(int event, ManagerEventDetail&& line)>& take) {
    char buffer[kLineBuffer];
    char rest[kLineBuffer];
    int counter = 0;
    while (!file.atEnd()) {
        const size_t length = file.readLine(buffer, sizeof buffer);
        while (file.lastWasCut() && !file.atEnd()) file.readLine(rest, sizeof rest);
        const std::string_view text(buffer, length);
        if (!text.empty() && text.front() == '\t') continue;
        ManagerEventDetail line;
        int event = 0;
        const bool parsed = parseLine(text, line, event);
        // The tag counts every line that is not a comment, including lines that fail to parse, so
        // tags keep their place in the file.
        line.lineTag = counter++;
        if (parsed) take(event, std::move(line));
    }
}
