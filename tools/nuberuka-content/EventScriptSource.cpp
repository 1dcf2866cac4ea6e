/*
 * Checks event script source lines and keeps those that pass, then groups them by event into the
 * game's CP932 files. readFolder reads a folder's .txt files in sorted name order and hands each
 * one to readText. readText validates every line and appends it to lines_ and events_ only when it
 * raised no error. render converts the kept lines in stored order, drops lines that fail
 * conversion or are too long, and starts each file with the header. Errors collect in the caller's
 * vector with label:line origins, and reading goes on past them.
 */
#include "EventScriptSource.h"

#include "ContentText.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The command names readText accepts in column 2; the match is exact and case-sensitive.
const char* const kCommands[] = {
    "MSG",  "MSG_LARGE", "SYSTEM", "END",    "BG",          "HCG",         "SETFLG",    "ALERT",
    "MOVE", "FINISH",    "INSERT", "EVENT",  "CHARA_CLEAR", "CHARA_ERASE", "STAFFROLL", "BGM",
    "ME",   "GAMEOVER",  "SE",     "DIRECT", "PLACE",       "TALK_SELECT"};

// Commands whose argument is a number (BGM may also be empty: it then stops the music).
const char* const kNumberArguments[] = {"BG", "HCG", "BGM", "ME", "SE", "DIRECT"};

// Indexed by column number to name columns in messages; its 13 entries match kColumns.
const char* const kColumnNames[] = {"event", "step",  "command", "argument", "flagId",  "flagValue", "chara",
                                    "face",  "large", "text",    "unused",   "thought", "nextEvent"};

} // namespace

std::string EventScriptSource::header() {
    std::string header;
    // Every name is led by a TAB, so the header itself starts with a TAB, and readText skips such
    // lines as comments.
    for (const char* name : kColumnNames) header += std::string("\t") + name;
    return header;
}

bool EventScriptSource::isKnownCommand(std::string_view command) {
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

void EventScriptSource::readText(std::string_view text, const std::string& label,
                                 std::vector<std::string>& errors) {
    int lineNumber = 0;
    size_t start = 0;
    // A last line without a newline is still read; a trailing newline adds no empty line, because
    // start then equals the size.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped lines still advance lineNumber, so origins keep matching the source file's line
        // numbers.
        if (line.empty() || line[0] == '\t') continue;
        std::string origin = label + ":" + std::to_string(lineNumber);
        // Only errors added after this count is taken decide whether this line is kept. The checks
        // below do not stop early, so one line can report several problems.
        size_t before = errors.size();
        auto fail = [&](const std::string& message) { errors.push_back(origin + ": " + message); };
        std::vector<std::string> fields = ContentText::splitAtTabs(line);
        // The checks after this one index all 13 fields, so a line with the wrong count goes no
        // further.
        if (fields.size() != kColumns) {
            fail(std::to_string(fields.size()) + " columns; a script line has exactly " +
                 std::to_string(kColumns));
            continue;
        }
        if (fields.back().empty()) fail("column 12 (nextEvent) is empty; write 0");
        // Columns 2, 3 and 9 hold text; every other column must be empty or an integer, and only
        // column 12 may not be empty.
        for (int column : {0, 1, 4, 5, 6, 7, 8, 10, 11, 12})
            if (!fields[column].empty() && !ContentText::isInteger(fields[column]))
                fail(std::string("column ") + std::to_string(column) + " (" + kColumnNames[column] +
                     ") must be a number, not \"" + fields[column] + "\"");
        // An empty event column reads as 0 and is reported by the range check below.
        int event = std::atoi(fields[0].c_str());
        if (event < 1 || event > kLastEvent)
            fail("event number " + fields[0] + " is outside 1 … " + std::to_string(kLastEvent));
        const std::string& command = fields[2];
        if (!isKnownCommand(command)) fail("unknown command \"" + command + "\"");
        bool numberArgument = std::find(std::begin(kNumberArguments), std::end(kNumberArguments), command) !=
                              std::end(kNumberArguments);
        // For example "BGM" with an empty argument passes, while "BG" with an empty argument
        // fails, because isInteger needs a digit.
        if (numberArgument && !ContentText::isInteger(fields[3]) && !(command == "BGM" && fields[3].empty()))
            fail(command + " needs a number as its argument, not \"" + fields[3] + "\"");
        // An empty face column reads as 0, which passes this check.
        int face = std::atoi(fields[7].c_str());
        if (face < 0 || face > 49 || face == 28)
            fail("face " + fields[7] + " is not a drawable face (1 … 49, not 28)");
        size_t pieces = 1;
        // Each "<br>" adds a line, and the search resumes 4 bytes after each match;
        // "a<br>b<br>c<br>d" gives 4 pieces and an error.
        for (size_t at = fields[9].find("<br>"); at != std::string::npos; at = fields[9].find("<br>", at + 4))
            ++pieces;
        if (pieces > 3) fail("the text has " + std::to_string(pieces) + " lines; a message keeps 3");
        if (errors.size() != before) continue;
        // The line is stored as UTF-8 with its CR removed; conversion waits for render.
        lines_.push_back({origin, std::string(line), event});
        events_.insert(event);
    }
}

void EventScriptSource::readFolder(const std::filesystem::path& folder, const std::string& label,
                                   std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be listed is read as empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // Sorting the paths fixes the file order that the output line order follows.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Binary mode keeps the CR bytes, which readText strips itself.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        readText(text.str(), label + "/" + file.filename().string(), errors);
    }
}

std::map<int, std::string> EventScriptSource::render(std::vector<std::string>& errors) const {
    std::map<int, std::string> files;
    for (const Line& line : lines_) {
        std::string converted, problem;
        if (!ContentText::utf8ToCp932(line.utf8, converted, problem)) {
            errors.push_back(line.origin + ": " + problem);
            continue;
        }
        // The limit is measured after conversion, without the CR LF. CP932 uses 2 bytes for kana
        // and kanji, so 128 of them (256 bytes) are already too long.
        if (converted.size() > kMaxLineBytes) {
            errors.push_back(line.origin + ": the line is " + std::to_string(converted.size()) +
                             " bytes in Shift-JIS; the game reads at most " + std::to_string(kMaxLineBytes));
            continue;
        }
        // Ten events share a file: events 1230 to 1239 all go to file 123. The map keeps the files
        // in number order.
        std::string& file = files[line.event / 10];
        // The first line to reach a file puts the ASCII header in front of it.
        if (file.empty()) file = header() + "\r\n";
        file += converted + "\r\n";
    }
    return files;
}
