/*
 * Checks the game's content for mistakes the game itself would pass over silently: the gadget
 * tables and the event script files 00000.txt to 00200.txt. Checker reads and validates the script
 * lines first, because the event, loop, script and glyph checks all rely on the collected lines
 * and the set of events that have a script. It then runs each family of rules, driven by the
 * tables of rules below, and sorts the issues by file and line. Issues about table records find
 * their line by rereading that table's file once, with the result cached per table.
 * formatConversions lists the printf conversions in a code page 932 text for the format checks.
 */
#include "data/ContentLinter.h"

#include "data/FontGlyphRules.h"
#include "data/GadgetLineReader.h"
#include "data/GadgetTableDumper.h"
#include "data/GadgetTableLoader.h"
#include "data/GadgetTableSet.h"
#include "data/TextHelpers.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Event numbers run from 1 to this value; a script file holds the events whose number divided by
// 10 is the file's number.
constexpr int kLastEvent = 1999;
constexpr int kScriptFiles = 201;         // data\event\00000.txt … 00200.txt
constexpr size_t kScriptLineBuffer = 256; // a script line is read into 256 bytes
// Fields 0 to 12 are read by index later (field 12 is the EVENT target), so lines with fewer
// fields are dropped before any of that happens.
constexpr int kScriptColumns = 13;

// A column of one table that names a record of another; 0 means none.
struct RowReference {
    // The table is named as GadgetTableSet knows it, and it must exist because tableNamed does not
    // check.
    const char* table;
    // Column numbers are 1-based and inclusive at both ends; {"ShopGoods", 8, 11, …} checks
    // columns 8, 9, 10 and 11, each against the target table.
    int firstColumn, lastColumn;
    const char* target;
};
const RowReference kRowReferences[] = {
    {"ShopGoods", 6, 6, "ImageIcon"},
    {"ShopGoods", 8, 11, "ShopMaterial"},
    {"ShopMaterial", 5, 5, "ImageIcon"},
    {"ShopMaterial", 6, 6, "ShopMaterialKb"},
    {"ShopMaterial", 7, 14, "ShopSiire"},
    {"ShopMaterialKb", 2, 2, "ImageIcon"},
    {"ShopSiire", 2, 2, "ShopBuy"},
    {"ShopSiire", 5, 8, "ShopMaterialKb"},
    {"UnitSkill", 24, 24, "ImageIcon"},
    {"UnitChara", 14, 14, "ImageCharaTatieFace"},
    {"UnitChara", 62, 65, "UnitCharaTokusei"},
    {"UnitEnemy", 26, 33, "UnitSkill"},
    {"EventChara", 6, 6, "ImageCharaDot"},
    {"EventChara", 8, 8, "ImageCharaTatie"},
    {"Effect", 14, 14, "Image"},
    {"EffectParticleEmitter", 35, 35, "Effect"},
    {"EffectParticleEmitter", 44, 44, "Image"},
    {"AchivementHistory", 1, 1, "ShopBuy"},
};

// A column whose value indexes something other than a table, within a fixed range.
struct RangeRule {
    // Unlike row references, 0 is not exempt here, so a 0 in {"ImageIcon", 2, 2, 1, 20, …} is
    // reported because the low bound is 1.
    const char* table;
    int firstColumn, lastColumn;
    int low, high;
    // Used in the message as the name of what the value stands for.
    const char* what;
};
const RangeRule kRangeRules[] = {
    {"UnitSkill", 35, 35, 0, 199, "a skill effect number"},
    {"Image", 7, 7, 0, 69, "an image group"},
    {"Scene", 4, 4, 0, 69, "an image group"},
    {"ImageIcon", 2, 2, 1, 20, "an icon sheet number"},
    {"ShopBuy", 2, 2, 0, 9, "a department"},
    {"ShopBuy", 3, 3, 0, 499, "a character number"},
    {"AchivementTips", 3, 3, 1, 19, "a memo group"},
    {"DirectInfo", 2, 2, 0, 199, "a direction number"},
};

// Columns that start events; 0 means none.
struct EventReference {
    const char* table;
    // Each non-zero value is checked by checkEvent against 1..kLastEvent and against the events
    // that have script lines.
    int firstColumn, lastColumn;
};
const EventReference kEventReferences[] = {
    {"Stage", 3, 4},         {"ShopBuy", 6, 6},           {"ScenarioStageTurn", 2, 3},
    {"EventSelecter", 3, 7}, {"AchivementHistory", 2, 2}, {"AchivementTips", 2, 2},
};

// Image records the code draws by number, and the group they must be in: a fixed gadget group, or
// the group of the scene that draws them.
struct GroupRule {
    // An inclusive range of Image record numbers.
    int first, last;
    int scene; // -1: the fixed group below
    // Used only when scene is -1; otherwise the wanted group is column 4 of that Scene record, and
    // {113, 113, 13, 0} requires Image 113 to be in Scene 13's group.
    int group;
};
// Each rule is checked on its own, so an image listed under two scenes, such as 155 under scenes
// 24 and 50, must match both scenes' groups.
const GroupRule kGroupRules[] = {
    {2, 25, -1, 14},   {152, 154, -1, 18}, {267, 267, -1, 18}, {360, 360, -1, 34}, {113, 113, 13, 0},
    {136, 137, 5, 0},  {139, 139, 38, 0},  {176, 176, 38, 0},  {183, 184, 38, 0},  {140, 140, 8, 0},
    {145, 145, 8, 0},  {151, 151, 22, 0},  {177, 177, 22, 0},  {155, 155, 24, 0},  {158, 158, 24, 0},
    {155, 155, 50, 0}, {158, 158, 50, 0},  {165, 166, 3, 0},   {192, 193, 33, 0},  {192, 193, 55, 0},
    {401, 402, 36, 0}, {206, 218, 7, 0},   {380, 383, 7, 0},   {797, 807, 62, 0},
};
// checkImageGroups reports any scene that uses one of these groups.
const int kGadgetGroups[] = {14, 18, 34, 35, 51};
// The group that pictures drawn from Effect column 14 and EffectParticleEmitter column 44 must
// belong to.
constexpr int kEffectGroup = 51;
// Only this scene may use kMainGroup; any other scene with that group is reported.
constexpr int kMainScene = 7;
constexpr int kMainGroup = 43;

// Texts the code hands to printf as formats, and the conversions it passes them.
struct FormatRule {
    const char* table;
    int column;
    // An empty string means the text may hold no conversion at all; Navigation record 13 is held
    // to exactly one, in checkFormats.
    const char* allowed; // the conversion letters allowed, at most one of them
};
const FormatRule kFormatRules[] = {
    {"UnitSkill", 57, "d"},
    {"Navigation", 5, "s"},
    {"AchivementTips", 5, ""},
    {"AchivementHistory", 10, ""},
};

const GadgetTable& tableNamed(const char* name) {
    // The result of findTable is dereferenced unchecked, so only names of tables that exist may be
    // passed.
    return *GadgetTableSet::findTable(name);
}

const GadgetColumn& columnOf(const GadgetTable& table, int number) {
    // Column numbers are 1-based; nothing checks the number, so it must lie between 1 and the
    // column count.
    return table.columns[static_cast<size_t>(number - 1)];
}

// Flag columns are read as 0 or 1 so the rules can treat them like integers; any other column is
// read as an integer, so it must be an integer column.
int integerAt(const GadgetTableSet& tables, const GadgetTable& table, int index, int column) {
    const GadgetColumn& c = columnOf(table, column);
    const GadgetRecord& record = table.record(tables, index);
    if (c.kind == GadgetColumnKind::Flag) return c.value<GadgetValueFlag>(record) ? 1 : 0;
    return c.value<GadgetValueInteger>(record);
}

const std::string& textAt(const GadgetTableSet& tables, const GadgetTable& table, int index, int column) {
    // The column must be a text column.
    return columnOf(table, column).value<GadgetValueText>(table.record(tables, index));
}

bool isValid(const GadgetTableSet& tables, const GadgetTable& table, int index) {
    // The range test comes before record(), so an out-of-range index never reaches the table.
    return index >= 0 && index < table.capacity && table.record(tables, index).valid;
}

// "表 (U+8868)" in UTF-8, for the messages.
std::string describeUnit(char16_t unit) {
    // Encodes one UTF-16 unit as one to three UTF-8 bytes; U+8868 gives 0xE0|0x8 = E8, 0x80|0x21 =
    // A1 and 0x80|0x28 = A8.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unit));
    std::string utf8;
    if (unit < 0x80) {
        utf8 += static_cast<char>(unit);
    } else if (unit < 0x800) {
        utf8 += static_cast<char>(0xC0 | (unit >> 6));
        utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | (unit >> 12));
        utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return utf8 + " (" + code + ")";
}

// Prefers the resolved path of an existing file; when resolve gives empty, it joins the root and
// the game path with backslashes turned to slashes, so data\event\00001.txt becomes
// root/data/event/00001.txt.
std::string gamePathLabel(const FileStore& data, const std::string& gamePath) {
    std::string real = data.resolve(gamePath);
    if (!real.empty()) return real;
    std::string label = gamePath;
    std::replace(label.begin(), label.end(), '\\', '/');
    return data.root() + "/" + label;
}

// The words the message scene executes; any other word is skipped without effect.
const std::set<std::string> kScriptCommands = {
    "MSG",  "MSG_LARGE", "SYSTEM", "END",    "BG",          "HCG",         "SETFLG",    "ALERT",
    "MOVE", "FINISH",    "INSERT", "EVENT",  "CHARA_CLEAR", "CHARA_ERASE", "STAFFROLL", "BGM",
    "ME",   "GAMEOVER",  "SE",     "DIRECT", "PLACE",       "TALK_SELECT"};

// The commands whose argument is a number (a picture, a sound or a direction).
const std::set<std::string> kNumberArguments = {"BG", "HCG", "BGM", "SE", "ME", "DIRECT"};

// An empty text is not decimal, and neither is "-1" nor " 5", because only ASCII digits are
// accepted.
bool isDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One line of an event script as the game reads it.
struct ScriptLine {
    // The label from gamePathLabel, used as the file of this line's issues.
    std::string file;
    int line = 0;
    int fileNumber = 0;
    // Tab-separated fields: 0 the event, 2 the command, 3 its argument, 4 a flag, 6 a chara, 7 a
    // face, 9 the text and 12 an EVENT target.
    std::vector<std::string> fields;
    int event() const { return GadgetTableLoader::parseInteger(fields[0]); }
    int number(int column) const {
        return GadgetTableLoader::parseInteger(fields[static_cast<size_t>(column)]);
    }
};

// One Checker serves a single run: run moves the issues out, and the caches it fills are never
// cleared.
class Checker {
  public:
    Checker(const GadgetTableSet& tables, const FileStore& data) : tables_(tables), data_(data) {}

    std::vector<GadgetLintIssue> run() {
        // readScripts must come first, since the later checks read scripts_ and events_.
        readScripts();
        checkEventLoops();
        checkRowReferences();
        checkRanges();
        checkEventReferences();
        checkScripts();
        checkDirections();
        checkGlyphs();
        checkImageGroups();
        checkFormats();
        checkVolumes();
        std::stable_sort(issues_.begin(), issues_.end(),
                         [](const GadgetLintIssue& a, const GadgetLintIssue& b) {
                             return a.file != b.file ? a.file < b.file : a.line < b.line;
                         });
        return std::move(issues_);
    }

  private:
    // The file and line of a record of a table, for the issues about it.
    void report(const GadgetTable& table, int index, std::string message) {
        // On the first issue for a table, its file is reread and each record index mapped to its
        // line; later issues reuse that map.
        auto [it, fresh] = tableLines_.try_emplace(table.name);
        if (fresh) {
            it->second.label = gamePathLabel(data_, table.gamePath());
            LineReader file;
            if (file.open(data_, table.gamePath())) {
                GadgetLineReader lines(file);
                while (lines.next()) {
                    if (lines.isComment()) continue;
                    // Comment lines are skipped and lines whose index is out of range are left
                    // unmapped; if an index appears twice, the later line wins.
                    GadgetRecordLine line = GadgetTableLoader::splitRecordLine(lines.text(), table.capacity);
                    if (line.indexInRange) it->second.lineOf[line.index] = lines.lineNumber();
                }
            }
        }
        auto line = it->second.lineOf.find(index);
        issues_.push_back({it->second.label, line == it->second.lineOf.end() ? 0 : line->second,
                           "record " + std::to_string(index) + ": " + std::move(message)});
    }
    void report(const ScriptLine& line, std::string message) {
        // Script issues carry the file and line the line was read from.
        issues_.push_back({line.file, line.line, std::move(message)});
    }

    // Missing files are skipped without an issue; every line of an existing file is read and
    // counted, and only lines that pass every check below are kept in scripts_.
    void readScripts() {
        for (int number = 0; number < kScriptFiles; ++number) {
            char path[32];
            std::snprintf(path, sizeof path, "data\\event\\%05d.txt", number);
            LineReader file;
            if (data_.fileSize(path) < 0 || !file.open(data_, path)) continue;
            std::string label = gamePathLabel(data_, path);
            char buffer[kScriptLineBuffer];
            int lineNumber = 0;
            bool continuing = false; // the rest of a cut line, which the game reads as a line of its own
            while (!file.atEnd()) {
                size_t length = file.readLine(buffer, sizeof buffer);
                bool cut = file.lastWasCut();
                // Pieces of a cut line do not advance the count, so their issues carry the number
                // of the line they were cut from.
                if (!continuing) ++lineNumber;
                std::string_view text(buffer, length);
                if (continuing) {
                    issues_.push_back({label, lineNumber,
                                       "the rest of the line beyond 255 bytes is read as a line of its own"});
                    // A piece can itself be cut again, and the next piece is then a continuation
                    // too; continuations are reported but never parsed as script lines.
                    continuing = cut;
                    continue;
                }
                continuing = cut;
                if (cut)
                    issues_.push_back(
                        {label, lineNumber, "line longer than 255 bytes: the game cuts it there"});
                // Empty lines and lines starting with a tab (an empty event field) are skipped
                // without an issue.
                if (text.empty() || text[0] == '\t') continue;
                ScriptLine line{label, lineNumber, number, splitText(text, "\t")};
                if (line.fields.size() < static_cast<size_t>(kScriptColumns)) {
                    report(line,
                           std::to_string(line.fields.size()) +
                               " columns: a script line needs 13 (column 12 must not be empty), so the game "
                               "skips it");
                    continue;
                }
                int event = line.event();
                if (event < 1 || event > kLastEvent) {
                    report(line, "event " + std::to_string(event) + " is outside 1.." +
                                     std::to_string(kLastEvent) + ": the line is ignored");
                    continue;
                }
                // Event 123 belongs in file 12 (00012.txt); a line in any other file is reported
                // and dropped.
                if (event / 10 != number) {
                    report(line, "event " + std::to_string(event) + " belongs in file " +
                                     std::to_string(event / 10) +
                                     ": here it is read only if this file was loaded first");
                    continue;
                }
                // Invalid Shift-JIS is reported, but the line is still kept and checked.
                if (!GadgetTableLinter::isValidCp932(text))
                    report(line, "text is not valid Shift-JIS (code page 932)");
                // Only lines that passed the column, range and file checks count as having a
                // script.
                events_.insert(event);
                scripts_.push_back(std::move(line));
            }
            file.close();
        }
    }

    // Relies on events_, which readScripts fills.
    bool hasScript(int event) const { return events_.count(event) != 0; }

    // A 0 names nothing and is skipped; other values must lie within the target table and name a
    // valid record, and only the first of those two failures is reported.
    void checkRowReferences() {
        for (const RowReference& rule : kRowReferences) {
            const GadgetTable& table = tableNamed(rule.table);
            const GadgetTable& target = tableNamed(rule.target);
            for (int index = 0; index < table.capacity; ++index) {
                if (!table.record(tables_, index).valid) continue;
                for (int column = rule.firstColumn; column <= rule.lastColumn; ++column) {
                    int value = integerAt(tables_, table, index, column);
                    if (value == 0) continue;
                    std::string where = "column " + std::to_string(column) + " names " + rule.target + " " +
                                        std::to_string(value);
                    if (value < 0 || value >= target.capacity)
                        report(table, index, where + ", outside 0.." + std::to_string(target.capacity - 1));
                    else if (!target.record(tables_, value).valid)
                        report(table, index, where + ", which does not exist");
                }
            }
        }
    }

    // Each column of every valid record is checked against the rule's inclusive bounds, 0
    // included.
    void checkRanges() {
        for (const RangeRule& rule : kRangeRules) {
            const GadgetTable& table = tableNamed(rule.table);
            for (int index = 0; index < table.capacity; ++index) {
                if (!table.record(tables_, index).valid) continue;
                for (int column = rule.firstColumn; column <= rule.lastColumn; ++column) {
                    int value = integerAt(tables_, table, index, column);
                    if (value < rule.low || value > rule.high)
                        report(table, index,
                               "column " + std::to_string(column) + " holds " + std::to_string(value) + ", " +
                                   rule.what + " must be " + std::to_string(rule.low) + ".." +
                                   std::to_string(rule.high));
                }
            }
        }
    }

    // After the early return for 0, the lower bound catches only negative numbers.
    void checkEvent(const GadgetTable& table, int index, int column, int event) {
        if (event == 0) return;
        std::string where = "column " + std::to_string(column) + " starts event " + std::to_string(event);
        if (event < 1 || event > kLastEvent)
            report(table, index, where + ", outside 1.." + std::to_string(kLastEvent));
        else if (!hasScript(event))
            report(table, index, where + ", which has no script line");
    }

    // Every column in each rule's range, on every valid record, goes through checkEvent.
    void checkEventReferences() {
        for (const EventReference& rule : kEventReferences) {
            const GadgetTable& table = tableNamed(rule.table);
            for (int index = 0; index < table.capacity; ++index) {
                if (!table.record(tables_, index).valid) continue;
                for (int column = rule.firstColumn; column <= rule.lastColumn; ++column)
                    checkEvent(table, index, column, integerAt(tables_, table, index, column));
            }
        }
    }

    // A numbered file of the data tree that a script or table row plays or shows.
    bool fileExists(const char* pattern, int number) const {
        // The pattern is filled with the number, so "resource\\se\\se%03d.ogg" with 7 looks for
        // resource\se\se007.ogg; a size below 0 means the file is absent.
        char path[64];
        std::snprintf(path, sizeof path, pattern, number);
        return data_.fileSize(path) >= 0;
    }

    // Checks in order: the number's range, then the record, then the sound file; only the first
    // failure is reported.
    void checkSound(const ScriptLine& line, const char* tableName, const char* pattern, int number) {
        const GadgetTable& table = tableNamed(tableName);
        std::string what = std::string(tableName) + " " + std::to_string(number);
        if (number < 0 || number >= table.capacity)
            report(line, what + " is outside 0.." + std::to_string(table.capacity - 1));
        else if (!table.record(tables_, number).valid)
            report(line, what + " does not exist");
        else if (!fileExists(pattern, number))
            report(line, what + " has no sound file");
    }

    // The chara, face and command-word checks apply to every kept line; the argument checks below
    // depend on the command.
    void checkScripts() {
        const GadgetTable& eventChara = tableNamed("EventChara");
        const GadgetTable& faces = tableNamed("ImageCharaTatieFace");
        const GadgetTable& stills = tableNamed("ImageStillDetail");
        for (const ScriptLine& line : scripts_) {
            const std::string& command = line.fields[2];
            const std::string& argument = line.fields[3];
            int value = GadgetTableLoader::parseInteger(argument);
            int chara = line.number(6);
            int face = line.number(7);
            if (chara != 0 && !isValid(tables_, eventChara, chara))
                report(line, "chara " + std::to_string(chara) + " is no EventChara record");
            // Face 28 is reported even when chara is 0, while any other face is checked only when
            // a chara is set.
            if (face == 28)
                report(line, "face 28 is never drawn");
            else if (face != 0 && chara != 0 && !isValid(tables_, faces, face))
                report(line, "face " + std::to_string(face) + " is no ImageCharaTatieFace record");
            if (!kScriptCommands.count(command))
                report(line, "\"" + GadgetTableDumper::escapeText(command) +
                                 "\" is no script command: the line does nothing");
            // The game reads these arguments as numbers: a word, or a number with something after
            // it, plays something else than the author wrote (a word reads as 0: no picture, or
            // silence).
            if (kNumberArguments.count(command) && !argument.empty() && !isDecimal(argument))
                report(line, command + " argument \"" + GadgetTableDumper::escapeText(argument) +
                                 "\" is not a number: the game reads it as " + std::to_string(value));
            // rfind with position 0 tests for a prefix, so a text that begins with <br> counts as
            // having no place name.
            if ((command == "PLACE" || (command == "DIRECT" && value == 53)) &&
                (line.fields[9].empty() || line.fields[9] == "-" || line.fields[9].rfind("<br>", 0) == 0))
                report(line, command + " has no place name in its text");
            // The flag comes from column 4 and must lie in 0..999.
            if (command == "SETFLG" && (line.number(4) < 0 || line.number(4) > 999))
                report(line, "flag " + std::to_string(line.number(4)) +
                                 " is outside 0..999: the line does nothing");
            // The target in column 12 must be in range and have script lines of its own.
            if (command == "EVENT") {
                int next = line.number(12);
                if (next < 1 || next > kLastEvent || !hasScript(next))
                    report(line, "EVENT " + std::to_string(next) + " has no script line");
            } else if (command == "BG" && value != 0) {
                if (value < 1 || value > 119)
                    report(line, "background " + std::to_string(value) + " is outside 1..119");
                else if (!fileExists("resource\\bg\\bg%03d.jpg", value))
                    report(line, "background " + std::to_string(value) + " has no picture file");
            } else if (command == "HCG" && value != 0) {
                // The picture file is the path held in column 8 of the ImageStillDetail record.
                if (!isValid(tables_, stills, value))
                    report(line, "ImageStillDetail " + std::to_string(value) + " does not exist");
                else if (data_.fileSize(textAt(tables_, stills, value, 8)) < 0)
                    report(line, "ImageStillDetail " + std::to_string(value) +
                                     " names a picture file that does not exist");
            } else if (command == "BGM" && !argument.empty()) {
                // Unlike SE and ME, BGM is checked whenever its argument is non-empty, so BGM 0
                // must also name a SoundBgm record with a file.
                checkSound(line, "SoundBgm", "bgm\\bgm%03d.ogg", value);
            } else if (command == "SE" && value != 0) {
                checkSound(line, "SoundSe", "resource\\se\\se%03d.ogg", value);
            } else if (command == "ME" && value != 0) {
                checkSound(line, "SoundMe", "resource\\me\\me%03d.ogg", value);
            } else if (command == "DIRECT" && value != 0 && value != 30 && value != 53 && value != 54) {
                // The DirectInfo numbers are collected only the first time a direction is missing;
                // after that the set is complete, and the second lookup decides.
                if (!directions_.count(value)) collectDirections();
                if (!directions_.count(value))
                    report(line, "direction " + std::to_string(value) + " has no DirectInfo record");
            }
        }
    }

    // EVENT lines that lead back to their own event through events that show no message: such a
    // chain would only run commands, round and round.
    void checkEventLoops() {
        // Events that show any MSG, MSG_LARGE or SYSTEM line; a walk stops when it reaches one of
        // them.
        std::set<int> talking;
        // The pointers point into scripts_, which no longer changes after readScripts, so they
        // stay valid for the whole walk.
        std::map<int, std::vector<const ScriptLine*>> chains;
        for (const ScriptLine& line : scripts_) {
            const std::string& command = line.fields[2];
            if (command == "MSG" || command == "MSG_LARGE" || command == "SYSTEM")
                talking.insert(line.event());
            if (command == "EVENT") chains[line.event()].push_back(&line);
        }
        for (const auto& [start, lines] : chains) {
            // Only an event without a message can start a silent loop.
            if (talking.count(start)) continue;
            for (const ScriptLine* first : lines) {
                std::set<int> visited;
                // A depth-first walk from this line's target; with event 10 holding EVENT 11 and
                // event 11 holding EVENT 10, neither of them talking, the walk from 10 reaches 10
                // again.
                std::vector<int> pending{first->number(12)};
                bool loops = false;
                while (!pending.empty() && !loops) {
                    const int event = pending.back();
                    pending.pop_back();
                    if (event == start) loops = true;
                    // The visited set ends the walk on cycles that do not pass through start, so
                    // it always terminates.
                    if (loops || talking.count(event) || !visited.insert(event).second) continue;
                    auto next = chains.find(event);
                    if (next == chains.end()) continue;
                    for (const ScriptLine* line : next->second) pending.push_back(line->number(12));
                }
                // Each EVENT line of the start event that closes a loop is reported on its own.
                if (loops)
                    report(*first, "EVENT " + std::to_string(first->number(12)) + " leads back to event " +
                                       std::to_string(start) + " without a message on the way");
            }
        }
    }

    // A one-time fill of the direction numbers, from column 2 of each valid DirectInfo record.
    void collectDirections() {
        if (directionsCollected_) return;
        directionsCollected_ = true;
        const GadgetTable& table = tableNamed("DirectInfo");
        for (int index = 0; index < table.capacity; ++index)
            if (table.record(tables_, index).valid) directions_.insert(integerAt(tables_, table, index, 2));
    }

    void checkDirections() {
        const GadgetTable& table = tableNamed("DirectInfo");
        for (int index = 0; index < table.capacity; ++index) {
            if (!table.record(tables_, index).valid) continue;
            const std::string& kind = textAt(tables_, table, index, 7);
            int number = integerAt(tables_, table, index, 4);
            // Column 7 chooses the table that column 4 names; any other word is reported and the
            // record's number is not checked.
            const char* target = kind == "BGM"      ? "SoundBgm"
                                 : kind == "SE"     ? "SoundSe"
                                 : kind == "ME"     ? "SoundMe"
                                 : kind == "EFFECT" ? "Effect"
                                                    : nullptr;
            if (!target) {
                report(table, index,
                       "column 7 \"" + GadgetTableDumper::escapeText(kind) +
                           "\" is no step kind (BGM, SE, ME or EFFECT): the step does nothing");
                continue;
            }
            // A number of 0 plays nothing and is not checked.
            if (number != 0 && !isValid(tables_, tableNamed(target), number))
                report(table, index,
                       "column 4 plays " + std::string(target) + " " + std::to_string(number) +
                           ", which does not exist");
        }
    }

    // Builds the set of glyph keys from columns 1 and 2 of FontCache, then checks every text
    // column of every other table and columns 3 and 9 of the script lines against it.
    void checkGlyphs() {
        const GadgetTable& cache = tableNamed("FontCache");
        std::set<int> glyphs;
        for (int index = 0; index < cache.capacity; ++index)
            if (cache.record(tables_, index).valid)
                glyphs.insert(FontGlyphRules::glyphKey(integerAt(tables_, cache, index, 1),
                                                       integerAt(tables_, cache, index, 2)));
        // Record 0 serves as the glyph for any character without its own record, so its absence is
        // reported when glyphs exist.
        bool fallback = cache.record(tables_, 0).valid;
        bool anyText = false;
        // Converts the text to UTF-16, considers only the units that needsGlyph selects, and lists
        // each missing unit once per text; with no glyphs at all it lists nothing and leaves the
        // report to the end.
        auto missingIn = [&](std::string_view cp932) {
            std::string missing;
            std::set<char16_t> seen;
            for (char16_t unit : TextCodec::cp932ToUtf16(cp932)) {
                if (!FontGlyphRules::needsGlyph(unit)) continue;
                anyText = true;
                if (glyphs.empty() || glyphs.count(FontGlyphRules::glyphKey(unit)) ||
                    !seen.insert(unit).second)
                    continue;
                missing += (missing.empty() ? "" : ", ") + describeUnit(unit);
            }
            return missing;
        };
        // FontCache itself is skipped, since its records are the glyphs.
        for (const GadgetTable& table : GadgetTableSet::tables()) {
            if (&table == &cache) continue;
            for (int index = 0; index < table.capacity; ++index) {
                const GadgetRecord& record = table.record(tables_, index);
                if (!record.valid) continue;
                for (const GadgetColumn& column : table.columns) {
                    std::string missing;
                    if (column.kind == GadgetColumnKind::Text)
                        missing = missingIn(column.value<GadgetValueText>(record));
                    else if (column.kind == GadgetColumnKind::TextLines)
                        for (const std::string& line : column.value<GadgetValueTextLines>(record))
                            missing += missingIn(line);
                    if (!missing.empty())
                        report(table, index,
                               "column " + std::to_string(column.number) + ": no glyph in FontCache for " +
                                   missing);
                }
            }
        }
        // Script columns 3 and 9 are the argument and the text.
        for (const ScriptLine& line : scripts_)
            for (int column : {3, 9}) {
                std::string missing = missingIn(line.fields[static_cast<size_t>(column)]);
                if (!missing.empty())
                    report(line,
                           "column " + std::to_string(column) + ": no glyph in FontCache for " + missing);
            }
        std::string label = gamePathLabel(data_, cache.gamePath());
        // With an empty glyph set, a single file-level issue replaces the per-text ones, and only
        // if some text needs a glyph.
        if (anyText && glyphs.empty())
            issues_.push_back({label, 0, "no glyph at all: every text would be drawn with nothing"});
        else if (!glyphs.empty() && !fallback)
            issues_.push_back(
                {label, 0, "record 0 is missing: it is the glyph of every character without a record"});
    }

    // Checks that each image is in the group its drawer loads, that effects draw only group 51
    // pictures, and that the scenes' groups neither clash nor get released from under one another.
    void checkImageGroups() {
        const GadgetTable& image = tableNamed("Image");
        const GadgetTable& scene = tableNamed("Scene");
        // A scene that is not a valid record gives group 0.
        auto sceneGroup = [&](int id) {
            return isValid(tables_, scene, id) ? integerAt(tables_, scene, id, 4) : 0;
        };
        std::map<int, int> picturesInGroup;
        // Record 0 is left out of the picture counts and of the group 0 check at the end.
        for (int index = 1; index < image.capacity; ++index)
            if (image.record(tables_, index).valid) ++picturesInGroup[integerAt(tables_, image, index, 7)];
        for (const GroupRule& rule : kGroupRules)
            for (int index = rule.first; index <= rule.last; ++index) {
                if (!image.record(tables_, index).valid) continue;
                int group = integerAt(tables_, image, index, 7);
                // The wanted group is fixed when scene is -1; otherwise it is read from the
                // scene's own record.
                int wanted = rule.scene < 0 ? rule.group : sceneGroup(rule.scene);
                if (group == wanted) continue;
                std::string who = rule.scene < 0
                                      ? std::string("the gadget that draws it loads group ")
                                      : "scene " + std::to_string(rule.scene) + " draws it and loads group ";
                report(image, index,
                       "is in image group " + std::to_string(group) + ", but " + who +
                           std::to_string(wanted));
            }
        // An enabledColumn of 0 means every record counts; otherwise records whose enable column
        // is 0 are skipped.
        auto checkEffectPicture = [&](const char* tableName, int column, int enabledColumn) {
            const GadgetTable& table = tableNamed(tableName);
            for (int index = 0; index < table.capacity; ++index) {
                if (!table.record(tables_, index).valid) continue;
                if (enabledColumn && !integerAt(tables_, table, index, enabledColumn)) continue;
                int picture = integerAt(tables_, table, index, column);
                // Pictures that are 0 or missing are skipped here, because checkRowReferences
                // already reports a missing Image for both columns.
                if (picture <= 0 || !isValid(tables_, image, picture)) continue;
                int group = integerAt(tables_, image, picture, 7);
                if (group != kEffectGroup)
                    report(table, index,
                           "column " + std::to_string(column) + " draws Image " + std::to_string(picture) +
                               " of group " + std::to_string(group) + ", but effects load group 51");
            }
        };
        checkEffectPicture("Effect", 14, 0);
        // Column 2 of EffectParticleEmitter is its enable column.
        checkEffectPicture("EffectParticleEmitter", 44, 2);
        std::map<int, std::vector<int>> scenesOfGroup;
        for (int id = 0; id < scene.capacity; ++id) {
            if (!scene.record(tables_, id).valid) continue;
            int group = integerAt(tables_, scene, id, 4);
            scenesOfGroup[group].push_back(id);
            // Only scene kMainScene may use kMainGroup.
            if (id != kMainScene && group == kMainGroup)
                report(scene, id,
                       "uses image group 43 of the main game: closing it would release the main screen's "
                       "pictures");
            if (std::find(std::begin(kGadgetGroups), std::end(kGadgetGroups), group) !=
                std::end(kGadgetGroups))
                report(scene, id,
                       "uses image group " + std::to_string(group) +
                           ", which a scene gadget loads and releases");
        }
        for (const auto& [group, ids] : scenesOfGroup) {
            // A group shared by two or more scenes and holding at least one picture requires every
            // scene that uses it to keep its images (column 1 non-zero).
            if (ids.size() < 2 || picturesInGroup[group] == 0) continue;
            for (int id : ids)
                if (!integerAt(tables_, scene, id, 1))
                    report(scene, id,
                           "shares image group " + std::to_string(group) +
                               " with another scene but does not keep it (keepImages 0): closing it "
                               "releases the other scene's pictures");
        }
        // Group 0 is reported for every valid image from record 1 on.
        for (int index = 1; index < image.capacity; ++index)
            if (image.record(tables_, index).valid && integerAt(tables_, image, index, 7) == 0)
                report(image, index, "is in image group 0, which no scene of the game loads on purpose");
    }

    // The conversions found must all be the allowed letter and number at most one, or none when
    // allowed is empty; "%" and "*" entries never match a letter, so they always fail. "%d%%"
    // passes the UnitSkill rule, while "%5s" fails it.
    void checkFormats() {
        for (const FormatRule& rule : kFormatRules) {
            const GadgetTable& table = tableNamed(rule.table);
            for (int index = 0; index < table.capacity; ++index) {
                if (!table.record(tables_, index).valid) continue;
                std::vector<std::string> conversions =
                    ContentLinter::formatConversions(textAt(tables_, table, index, rule.column));
                std::string allowed = rule.allowed;
                bool bad = conversions.size() > (allowed.empty() ? 0u : 1u);
                for (const std::string& c : conversions)
                    if (c != allowed) bad = true;
                // Navigation record 13 must have exactly one %s, so zero conversions fail there
                // too.
                bool exactlyOne = std::string(rule.table) == "Navigation" && index == 13;
                if (exactlyOne && conversions.size() != 1) bad = true;
                if (!bad) continue;
                std::string found;
                for (const std::string& c : conversions) found += (found.empty() ? "%" : ", %") + c;
                std::string expected = allowed.empty() ? "no conversion (write a percent sign as %% or ％)"
                                       : exactlyOne    ? "exactly one %" + allowed
                                                       : "at most one %" + allowed;
                report(table, index,
                       "column " + std::to_string(rule.column) + " is a printf format and may hold " +
                           expected + ", not " + (found.empty() ? std::string("none") : found));
            }
        }
    }

    // A volume of 0 in the given column is reported for each valid record of the three sound
    // tables.
    void checkVolumes() {
        const struct {
            const char* table;
            int column;
        } volumes[] = {{"SoundBgm", 11}, {"SoundSe", 7}, {"SoundMe", 9}};
        for (const auto& rule : volumes) {
            const GadgetTable& table = tableNamed(rule.table);
            for (int index = 0; index < table.capacity; ++index)
                if (table.record(tables_, index).valid && integerAt(tables_, table, index, rule.column) == 0)
                    report(table, index,
                           "column " + std::to_string(rule.column) + ": volume 0, the sound is never heard");
        }
    }

    // The label and the record-to-line map of one table file, filled on that table's first issue.
    struct TableLines {
        std::string label;
        std::map<int, int> lineOf;
    };
    const GadgetTableSet& tables_;
    const FileStore& data_;
    std::vector<GadgetLintIssue> issues_;
    // Keyed by table name, so each table file is reread at most once.
    std::map<std::string, TableLines> tableLines_;
    // Only lines that passed readScripts' checks, in the order they were read.
    std::vector<ScriptLine> scripts_;
    std::set<int> events_;
    // Filled only by collectDirections, on the first missing direction.
    std::set<int> directions_;
    bool directionsCollected_ = false;
};

} // namespace

// A fresh Checker per call, because run moves out its issues.
std::vector<GadgetLintIssue> ContentLinter::lint(const GadgetTableSet& tables, const FileStore& data) {
    return Checker(tables, data).run();
}

// Scans a code page 932 text the way printf would read it: "%%" is a literal, then come optional
// flags, width, precision, length letters and the conversion letter. "%-5.2ld" yields {"d"}, "%*d"
// yields {"*", "d"}, and a trailing "100%" yields {"%"}.
std::vector<std::string> ContentLinter::formatConversions(std::string_view text) {
    std::vector<std::string> conversions;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<uint8_t>(text[i]);
        // Both bytes of a double-byte character are skipped, so a trail byte equal to '%' is never
        // taken for the start of a conversion.
        if (isShiftJisLeadByte(byte)) {
            i += 2;
            continue;
        }
        if (text[i] != '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // "%%" prints a percent sign and is not a conversion.
        if (j < text.size() && text[j] == '%') {
            i = j + 1;
            continue;
        }
        while (j < text.size() && std::string_view("-+ #0").find(text[j]) != std::string_view::npos) ++j;
        // Set if either the width or the precision is '*', and then recorded only once.
        bool star = false;
        auto digitsOrStar = [&] {
            if (j < text.size() && text[j] == '*') {
                star = true;
                ++j;
            }
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        };
        digitsOrStar();
        if (j < text.size() && text[j] == '.') {
            ++j;
            digitsOrStar();
        }
        while (j < text.size() && std::string_view("hlLjzt").find(text[j]) != std::string_view::npos) ++j;
        if (j < text.size() &&
            std::string_view("diouxXeEfFgGaAcspn").find(text[j]) != std::string_view::npos) {
            // A star takes an extra int argument, so it is listed ahead of its conversion letter.
            if (star) conversions.emplace_back("*");
            conversions.emplace_back(1, text[j]);
            i = j + 1;
        } else {
            // A missing or unknown conversion letter is recorded as "%", and scanning resumes at
            // the character that ended the sequence.
            conversions.emplace_back("%");
            i = j;
        }
    }
    return conversions;
}
