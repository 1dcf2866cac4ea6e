/*
 * Runs in-memory text through GadgetTableLinter::lintFile and compares the issue strings it
 * returns. Each string starts with the file name and line number. The tests cover clean input,
 * lines the loader ignores, cuts or sends to another record, run-time columns holding a value
 * other than zero, and text that is not valid code page 932. A last test runs lintAll over a data
 * folder where one table file is absent.
 */
#include "data/GadgetTableLinter.h"
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Wraps content in a reader, lints it as table id under the fixed name "T.txt" and renders each
// issue with toString, so a test can compare whole messages; an empty result means the linter
// reported nothing.
std::vector<std::string> lint(GadgetTableId id, const std::string& content) {
    LineReader file;
    file.openBytes(std::vector<uint8_t>(content.begin(), content.end()));
    std::vector<GadgetLintIssue> issues;
    GadgetTableLinter::lintFile(GadgetTableSet::table(id), file, "T.txt", issues);
    std::vector<std::string> texts;
    for (const GadgetLintIssue& issue : issues) texts.push_back(issue.toString());
    return texts;
}

using Issues = std::vector<std::string>;

TEST(GadgetTableLinter, ACleanFileReportsNothing) {
    EXPECT_EQ(lint(GadgetTableId::Scene, "\tindex\tkeepImages\r\n"
                                         "\r\n"
                                         "0\t1\t0\t0\t3\t10\t10\r\n"
                                         "1\t1\t0\t0\t3\t10\t\r\n" // empty last column: all columns present
                                         "2\t1\t0\t0\t3\t10\t10\textra\tcolumns\r\n"),
              Issues());
    // Shift-JIS with ～, ①, Ⅰ and the user-defined area; run-time columns holding 0.
    EXPECT_EQ(lint(GadgetTableId::UnitBumon, "1\t\x81\x60\x87\x40\x87\x54\xF0\x40\r\n"), Issues());
    // Column 3 of this table is a run-time column (ReportsRunTimeValuesAndInvalidText flags a 7
    // there), so the 0 here must pass unreported.
    EXPECT_EQ(lint(GadgetTableId::SoundSe, "1\t0\t0\t0\t0\t0\t0\t100\r\n"), Issues());
}

TEST(GadgetTableLinter, ReportsLinesTheLoaderIgnoresOrCuts) {
    // With "1\t" the line is 1102 bytes before its line end, past the 1023-byte limit, so the
    // linter reports the cut.
    std::string longLine = "1\t" + std::string(1100, 'x');
    EXPECT_EQ(lint(GadgetTableId::Scene, "70\t1\t0\t0\t3\t10\t10\r\n"
                                         "-1\t1\t0\t0\t3\t10\t10\r\n"
                                         "3\t1\t0\r\n"
                                         "\tcomment\r\n"
                                         "abc\t1\t0\t0\t3\t10\t10\r\n"),
              Issues({"T.txt:1: index 70 is outside 0..69: the line is ignored",
                      "T.txt:2: index -1 is outside 0..69: the line is ignored",
                      "T.txt:3: 3 fields where the table has 7 columns: columns 3..6 keep their defaults",
                      "T.txt:5: index \"abc\" is not a number: the line fills record 0"}));
    EXPECT_EQ(
        lint(GadgetTableId::UnitBumon, longLine + "\r\n2\tnext\r\n2\tagain\r\n"),
        Issues(
            {"T.txt:1: line longer than 1023 bytes: only its first 1023 bytes are read, the rest is dropped",
             "T.txt:3: record 2 again: this line replaces line 2"}));
}

TEST(GadgetTableLinter, ReportsRunTimeValuesAndInvalidText) {
    EXPECT_EQ(
        lint(GadgetTableId::SoundSe, "1\t0\t0\t7\t0\t0\t0\t100\r\n"),
        Issues({"T.txt:1: column 3 (handle) is filled by the game at run time and must be 0, not \"7\""}));
    // One line with two non-zero run-time columns gives two issues for the same line, in column
    // order.
    EXPECT_EQ(lint(GadgetTableId::FontNumber, "1\t1\t3\t0\t0\t0\t0\t0\tx\r\n"),
              Issues({"T.txt:1: column 1 (loaded) is filled by the game at run time and must be 0, not \"1\"",
                      "T.txt:1: column 2 (digitHandles[0]) is filled by the game at run time and must be 0, "
                      "not \"3\""}));
    // A lead byte with no trail byte, and UTF-8 where Shift-JIS belongs.
    EXPECT_EQ(
        lint(GadgetTableId::UnitClassGroup, "1\t0\tok<br>\x81\tfine\r\n2\t0\t-\t\xE6\x96\x99\r\n"),
        Issues(
            {"T.txt:1: column 2 (col2): text is not valid Shift-JIS (code page 932): \"ok<br>\xEF\xBF\xBD\"",
             "T.txt:2: column 3 (col3): text is not valid Shift-JIS (code page 932): "
             "\"\xE8\xAD\x81\xEF\xBF\xBD\""}));
}

// Every table gets an empty file except Voice, so the one expected issue is the missing file; an
// empty but present file draws no issue.
TEST(GadgetTableLinter, LintAllReportsMissingFiles) {
    TempFolder root;
    FileStore data(root.path());
    ASSERT_TRUE(data.createFolder("Data\\gadget"));
    // The temporary ofstream creates the file and closes it at once, leaving it empty.
    for (const GadgetTable& table : GadgetTableSet::tables())
        if (std::string(table.name) != "Voice")
            std::ofstream(root.path() + "/Data/gadget/" + table.name + ".txt");
    // The files were written with std::ofstream outside data, so data forgets its listings before
    // lintAll reads the folder.
    data.forgetListings();
    std::vector<GadgetLintIssue> issues = GadgetTableLinter::lintAll(data);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].toString(),
              root.path() + "/Data/gadget/Voice.txt: file missing: the table stays empty");
}

} // namespace
