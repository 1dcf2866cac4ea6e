/*
 * Tests the gadget table loader: the atoi- and atof-style field parsers, and loading text into one
 * shared GadgetTableSet. Loading covers comment and empty lines, the capacity limit, repeated
 * indexes, defaults, byte-exact text, the 1023-byte line cut and CRLF against LF. It also covers
 * reloading, loading by name from a fixture data root, and the debug timing lines of
 * loadAllTables. All tests write into the same static set, so each one relies on loadTable
 * clearing a table before filling it. Tables a test does not reload keep whatever earlier tests
 * left.
 */
#include "data/GadgetTableDumper.h"
#include "data/GadgetTableLoader.h"
#include "data/GadgetTableSet.h"
#include "platform/DebugOutput.h"
#include "platform/FileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// NUBERUKA_TEST_DATA must be defined at compile time as a path string; the fixture tables sit
// under tables/basic below it.
const std::string kFixtureRoot = std::string(NUBERUKA_TEST_DATA) + "/tables/basic";

// Far too large for the stack.
GadgetTableSet& tables() {
    // A function-local static made on first call lives for the whole test run, so every test in
    // the file shares this one heap-held set.
    static const std::unique_ptr<GadgetTableSet> instance = std::make_unique<GadgetTableSet>();
    return *instance;
}

// Feeds content to loadTable as if it were the whole file of table id, replacing whatever that
// table held.
void loadText(GadgetTableId id, const std::string& content) {
    LineReader lines;
    lines.openBytes(std::vector<uint8_t>(content.begin(), content.end()));
    tables().loadTable(GadgetTableSet::table(id), lines);
}

// Scans every slot up to the table's capacity and collects those marked valid, checking on the way
// that each valid record stores its own slot as its index.
std::vector<int> validIndexes(GadgetTableId id) {
    const GadgetTable& table = GadgetTableSet::table(id);
    std::vector<int> indexes;
    for (int i = 0; i < table.capacity; ++i) {
        const GadgetRecord& record = table.record(tables(), i);
        if (record.valid) {
            EXPECT_EQ(record.index, i);
            indexes.push_back(i);
        }
    }
    return indexes;
}

using Indexes = std::vector<int>;

// Leading whitespace and one sign are skipped, and reading stops at the first non-digit. So "- 3"
// gives 0 (a space after the sign) and "0x1A" gives 0 (only the leading 0 is read). Values past
// the int range clamp: "2147483648" gives INT_MAX.
TEST(GadgetFieldParsing, IntegersFollowAtoi) {
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {" -3", -3},
        {"+7", 7},
        {"", 0},
        {"\t\v 5", 5},
        {"- 3", 0},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(GadgetTableLoader::parseInteger(text), value) << "field \"" << text << "\"";
}

// True only when the integer reading is exactly 1: "01", " 1", "1x" and "+1" all read 1, while
// "11" reads 11 and "true" reads 0.
TEST(GadgetFieldParsing, AFlagIsTrueExactlyForTheValueOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},  {"01", true}, {" 1", true},  {"1x", true},  {"+1", true},    {"", false},
        {"0", false}, {"2", false}, {"-1", false}, {"11", false}, {"true", false},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(GadgetTableLoader::parseFlag(text), value) << "field \"" << text << "\"";
}

// Like atof, " -2e3" takes the exponent and gives -2000, and "3.25xyz" stops at the x.
TEST(GadgetFieldParsing, RealsFollowAtof) {
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {"abc", 0.0}, {" -2e3", -2000.0}, {"3.25xyz", 3.25}, {"", 0.0}, {".5", 0.5}, {"7", 7.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(GadgetTableLoader::parseReal(text), value) << "field \"" << text << "\"";
}

// Flag columns take "01" as true, "2" as false and "1x" as true, and integer columns read "12abc"
// as 12, " -3" as -3 and "+5" as 5.
TEST(GadgetTableLoader, ColumnsAreReadByTheirKind) {
    loadText(GadgetTableId::Scene, "4\t01\t2\t1x\t12abc\t -3\t+5\r\n");
    const SceneRecord& scene = tables().scene[4];
    EXPECT_TRUE(scene.valid);
    EXPECT_EQ(scene.index, 4);
    EXPECT_TRUE(scene.keepImages);
    EXPECT_FALSE(scene.col2);
    EXPECT_TRUE(scene.col3);
    EXPECT_EQ(scene.imageGroup, 12);
    EXPECT_EQ(scene.fadeOutFrames, -3);
    EXPECT_EQ(scene.fadeInFrames, 5);
}

TEST(GadgetTableLoader, TabLedLinesAreCommentsAndEmptyLinesCarryNothing) {
    // The second line starts with a tab, so it is a comment even though the rest looks like a full
    // record.
    loadText(GadgetTableId::Scene, "\tindex\tkeepImages\r\n\t0\t1\t1\t1\t1\t1\t1\r\n");
    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes());
    // An empty line has no index at all; it must not wipe record 0.
    loadText(GadgetTableId::UnitBumon, "0\tfirst\r\n\r\n\n");
    EXPECT_EQ(validIndexes(GadgetTableId::UnitBumon), Indexes({0}));
    EXPECT_EQ(tables().unitBumon[0].name, "first");
}

TEST(GadgetTableLoader, AnIndexOutsideTheCapacityIsIgnored) {
    struct Case {
        GadgetTableId table;
        const char* content;
        Indexes valid;
    };
    // By these expectations the capacities are 70, 15, 1, 10 and 10000, and each case loads one
    // index just past the end (and, for Scene, -1) next to the last valid one.
    const Case cases[] = {
        {GadgetTableId::Scene, "70\t1\r\n-1\t1\r\n0\t1\r\n69\t1\r\n", {0, 69}},
        {GadgetTableId::SoundMe, "15\t1\r\n14\t1\r\n", {14}},
        {GadgetTableId::ScenarioUnitPartner, "1\t1\r\n0\t1\r\n", {0}},
        {GadgetTableId::UnitParty, "9\r\n10\r\n", {9}}, // a table with no column besides the index
        {GadgetTableId::EventSelecter, "9999\t1\r\n10000\t1\r\n", {9999}},
    };
    // Holds only while no earlier test in this file has loaded these tables, since tables() is
    // shared.
    for (const Case& c : cases) EXPECT_EQ(validIndexes(c.table), Indexes()) << "nothing loaded yet";
    for (const Case& c : cases) {
        loadText(c.table, c.content);
        EXPECT_EQ(validIndexes(c.table), c.valid) << GadgetTableSet::table(c.table).name;
    }
}

// A repeated index replaces the whole record, not just the columns the later line names, so
// fadeInFrames falls back to 0 although the first line set it to 1.
TEST(GadgetTableLoader, TheLastLineWithAnIndexWinsEveryColumn) {
    loadText(GadgetTableId::Scene, "7\t1\t1\t1\t1\t1\t1\r\n"
                                   "7\t0\t1\t0\t20\t8\r\n"); // the later line lacks column 6
    const SceneRecord& scene = tables().scene[7];
    EXPECT_TRUE(scene.valid);
    EXPECT_FALSE(scene.keepImages);
    EXPECT_TRUE(scene.col2);
    EXPECT_FALSE(scene.col3);
    EXPECT_EQ(scene.imageGroup, 20);
    EXPECT_EQ(scene.fadeOutFrames, 8);
    EXPECT_EQ(scene.fadeInFrames, 0);
}

TEST(GadgetTableLoader, MissingColumnsKeepTheirDefaults) {
    // Only col1 is given, so every later column keeps its default. The description default is
    // three empty lines, whereas an empty field read by the break rule gives "", "-", "-".
    loadText(GadgetTableId::UnitCharaTokusei, "3\t1.5\r\n");
    const UnitCharaTokuseiRecord& trait = tables().unitCharaTokusei[3];
    EXPECT_TRUE(trait.valid);
    EXPECT_EQ(trait.col1, 1.5);
    EXPECT_EQ(trait.col2, 0.0);
    EXPECT_EQ(trait.col9, 0);
    EXPECT_EQ(trait.description, GadgetValueTextLines({"", "", ""})); // default, not "-"
    EXPECT_EQ(trait.name, "");
}

TEST(GadgetTableLoader, TextIsKeptByteForByte) {
    // Leading and trailing spaces stay; the line end is not part of the last column; a lone CR is
    // text; 表 ends in the byte of a backslash.
    loadText(GadgetTableId::UnitBumon, "1\t  料理 \r\n2\ta\rb\r\n3\t表\\\n");
    EXPECT_EQ(tables().unitBumon[1].name, "  \x97\xBF\x97\x9D ");
    // A lone CR inside the field is kept; only the CR directly before the LF is taken as part of
    // the line end.
    EXPECT_EQ(tables().unitBumon[2].name, "a\rb");
    // Here the line ends in a bare LF, and the backslash-valued second byte of 表 does not swallow
    // the real backslash after it, so three bytes remain.
    EXPECT_EQ(tables().unitBumon[3].name, "\x95\x5C\x5C");
}

TEST(GadgetTableLoader, TabsSeparateFieldsAndATrailingTabAddsNone) {
    // Record 3's trailing tab gives an empty col2 and no extra field; record 4 without col2 is
    // still valid.
    loadText(GadgetTableId::Direct, "3\t1\t\r\n4\t1\r\n");
    EXPECT_TRUE(tables().direct[3].valid);
    EXPECT_TRUE(tables().direct[3].col1);
    EXPECT_EQ(tables().direct[3].col2, "");
    EXPECT_TRUE(tables().direct[4].valid);

    // The empty third field reads as 0 for direction; fields past the last column are ignored,
    // while col8 still takes "extra".
    loadText(GadgetTableId::DirectInfo, "5\t1\t\t7\t8\t9\t10\tSE\textra\tfields\tignored\r\n");
    const DirectInfoRecord& step = tables().directInfo[5];
    EXPECT_EQ(step.direction, 0);
    EXPECT_EQ(step.col3, 7);
    EXPECT_EQ(step.delay, 10);
    EXPECT_EQ(step.stepKind, "SE");
    EXPECT_EQ(step.col8, "extra");
}

TEST(GadgetTableLoader, TextLinesFollowTheBreakRule) {
    // "-" fills all three lines with "-", "A<br>B" splits at the break and pads the rest with "-",
    // and an empty field gives one empty line padded with "-".
    loadText(GadgetTableId::UnitClassGroup, "1\t5\t-\tname\r\n2\t5\tA<br>B\tname\r\n3\t5\t\tname\r\n");
    EXPECT_EQ(tables().unitClassGroup[1].col2, GadgetValueTextLines({"-", "-", "-"}));
    EXPECT_EQ(tables().unitClassGroup[2].col2, GadgetValueTextLines({"A", "B", "-"}));
    EXPECT_EQ(tables().unitClassGroup[3].col2, GadgetValueTextLines({"", "-", "-"}));
}

TEST(GadgetTableLoader, ALineOf1023BytesIsReadWhole) {
    // "1\t" plus 1021 bytes is exactly 1023 bytes before the CRLF, so nothing is cut.
    std::string text(1021, 'x');
    loadText(GadgetTableId::UnitBumon, "1\t" + text + "\r\n2\tnext\r\n");
    EXPECT_EQ(tables().unitBumon[1].name, text);
    EXPECT_EQ(tables().unitBumon[2].name, "next");
}

TEST(GadgetTableLoader, ALongerLineIsCutAndItsRestNeverBecomesARecord) {
    // The rest of the line after byte 1023 looks like a record of its own.
    std::string text(1021, 'x');
    // The first 1023 bytes end with the x's; the dropped "5\tfragment" must not become record 5,
    // which the {1, 2} check proves.
    loadText(GadgetTableId::UnitBumon, "1\t" + text + "5\tfragment\r\n2\tnext\r\n");
    EXPECT_EQ(validIndexes(GadgetTableId::UnitBumon), Indexes({1, 2}));
    EXPECT_EQ(tables().unitBumon[1].name, text);

    // The cut never splits a double-byte character: 表 would end at byte 1024, so it goes.
    loadText(GadgetTableId::UnitBumon, "1\t" + std::string(1020, 'x') + "表\r\n");
    EXPECT_EQ(tables().unitBumon[1].name, std::string(1020, 'x'));
}

TEST(GadgetTableLoader, CrLfAndBareLfReadAlike) {
    // One record, one comment and one record with mixed spellings, joined once with CRLF and once
    // with LF.
    const std::string lines[] = {"0\t1\t0\t0\t3\t10\t10", "\tcomment", "4\t01\t2\t1x\t12abc\t -3\t+5"};
    std::string crlf, lf;
    for (const std::string& line : lines) {
        crlf += line + "\r\n";
        lf += line + "\n";
    }
    const GadgetTable& scene = GadgetTableSet::table(GadgetTableId::Scene);
    loadText(GadgetTableId::Scene, crlf);
    std::string fromCrlf = GadgetTableDumper::dump(scene, tables());
    loadText(GadgetTableId::Scene, lf);
    EXPECT_EQ(GadgetTableDumper::dump(scene, tables()), fromCrlf);
    // The dump holds only valid records, in index order, with parsed values and LF line ends: "01"
    // comes back as 1 and "+5" as 5.
    EXPECT_EQ(fromCrlf, "0\t1\t0\t0\t3\t10\t10\n4\t1\t0\t1\t12\t-3\t5\n");
}

TEST(GadgetTableSet, ReloadingATableResetsItAndLeavesTheOthers) {
    loadText(GadgetTableId::Scene, "3\t1\r\n");
    loadText(GadgetTableId::UnitBumon, "4\tstays\r\n");
    // Reloading Scene drops record 3 from the first load while UnitBumon keeps record 4.
    loadText(GadgetTableId::Scene, "5\t1\r\n");
    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes({5}));
    EXPECT_EQ(validIndexes(GadgetTableId::UnitBumon), Indexes({4}));

    TempFolder empty;
    FileStore nowhere(empty.path());
    // Loading a known table whose file is absent still returns true and leaves the table empty.
    ASSERT_TRUE(tables().loadTable("Scene", nowhere));
    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes()) << "a missing file leaves the table empty";
}

TEST(GadgetTableSet, LoadsATableByNameFromTheDataRoot) {
    FileStore data(kFixtureRoot);
    // An unknown table name returns false.
    EXPECT_FALSE(tables().loadTable("NoSuchTable", data));
    ASSERT_TRUE(tables().loadTable("unitBUMON", data)); // names, like file names, ignore case
    EXPECT_EQ(validIndexes(GadgetTableId::UnitBumon), Indexes({0, 1, 9}));

    tables().loadScene(data, "Data\\gadget\\Scene.txt");
    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes({0, 4, 7, 69}));
    tables().loadScene(data, "Data\\gadget\\Voice.txt"); // any path: Voice lines read as Scene lines
    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes({5, 6, 7, 8}));
}

// Runs body with the debugger output switched on and returns what it wrote.
template <class Body>
std::string captureDebugOutput(Body body) {
    TempFolder folder;
    std::string path = folder.file("debug.txt");
    // Flushing before the redirect keeps earlier buffered stderr text out of the capture file.
    std::fflush(stderr);
    // The original stderr descriptor is kept so fd 2 can be put back after body runs.
    int saved = ::dup(2);
    FILE* sink = std::fopen(path.c_str(), "wb");
    ::dup2(::fileno(sink), 2);
    // The debug output switch is restored afterwards so other tests see the state they started
    // with.
    bool wasEnabled = DebugOutput::enabled();
    DebugOutput::enable(true);
    body();
    DebugOutput::enable(wasEnabled);
    // Flushing again before fd 2 is restored makes sure everything body wrote reaches the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(sink);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expected output: an empty line, a fixed header line compared byte for byte, then one line per
// table in GadgetTableSet::tables() order. Each of those is the table name, a tab and a run of
// digits for the milliseconds, with nothing after the last table.
TEST(GadgetTableSet, LoadAllTablesReadsEveryTableAndWritesItsTimingLines) {
    FileStore data(kFixtureRoot);
    std::string output = captureDebugOutput([&] { tables().loadAllTables(data); });

    std::istringstream lines(output);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "Data\xE9\x80\x9F\xE5\xBA\xA6\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\x32");
    for (const GadgetTable& table : GadgetTableSet::tables()) {
        ASSERT_TRUE(std::getline(lines, line)) << "no timing line for " << table.name;
        std::string prefix = std::string(table.name) + "\t";
        ASSERT_EQ(line.substr(0, prefix.size()), prefix);
        std::string milliseconds = line.substr(prefix.size());
        EXPECT_FALSE(milliseconds.empty());
        EXPECT_EQ(milliseconds.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "extra output: " << line;

    EXPECT_EQ(validIndexes(GadgetTableId::Scene), Indexes({0, 4, 7, 69}));
    EXPECT_EQ(validIndexes(GadgetTableId::UnitCharaGroup), Indexes({0, 3}));
    EXPECT_EQ(validIndexes(GadgetTableId::Voice), Indexes({5, 6, 7, 8}));
    // The fixture root has no Stage file, so loadAllTables leaves that table empty.
    EXPECT_EQ(validIndexes(GadgetTableId::Stage), Indexes()) << "no file: empty table";
}

} // namespace
