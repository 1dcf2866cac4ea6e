#include "data/ContentLinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    std::string text; // Shift-JIS, as the tables hold it
    std::vector<std::string> conversions;
};

// Texts the game passes to printf: what the linter sees as conversions decides whether a data file
// can make the game read arguments that are not there.
TEST(ContentLinterFormats, FindsEveryConversionAndOnlyThem) {
    const FormatCase cases[] = {
        {"", {}},
        {"攻撃力が%d上がる", {"d"}},
        {"【%s】部門", {"s"}},
        {"100%%の力", {}},                      // an escaped percent sign
        {"１００％", {}},                       // the full-width sign is text
        {"%5d点 %-3ld %+.2f", {"d", "d", "f"}}, // flags, width, precision and length
        {"%*d", {"*", "d"}},                    // a star takes an argument of its own
        {"残り50%", {"%"}},                     // a lone sign at the end starts no conversion
        {"50% off", {"o"}},                     // "% o" is an octal conversion with the space flag
        {"%s%s", {"s", "s"}},
        {"%n", {"n"}},
    };
    int row = 0;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(row++)); // the texts are Shift-JIS: not printed
        EXPECT_EQ(ContentLinter::formatConversions(c.text), c.conversions);
    }
}

} // namespace

#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Script lines the game would run without effect, or round and round, are reported with their
// file and line.
TEST(ContentLinterScripts, ReportsCommandsFlagsAndLoopsWithTheirLine) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("data/event"));
    {
        std::ofstream out(folder.file("data/event/00002.txt"), std::ios::binary);
        const char* lines[] = {
            "20\t1\tJUMP\t\t0\t0\t0\t0\t0\t-\t0\t0\t0",      // 1: unknown word
            "20\t2\tSETFLG\t\t1000\t1\t0\t0\t0\t-\t0\t0\t0", // 2: flag beyond 999
            "20\t3\tSETFLG\t\t-1\t1\t0\t0\t0\t-\t0\t0\t0",   // 3: negative flag
            "20\t4\tSETFLG\t\t999\t1\t0\t0\t0\t-\t0\t0\t0",  // 4: fine
            "20\t5\tEVENT\t\t0\t0\t0\t0\t0\t-\t0\t0\t21",    // 5: 20 -> 21 -> 20, no message
            "21\t1\tEVENT\t\t0\t0\t0\t0\t0\t-\t0\t0\t20",    // 6: 21 -> 20 -> 21
            "22\t1\tMSG\t\t0\t0\t0\t0\t0\thi\t0\t0\t0",      // 7
            "22\t2\tEVENT\t\t0\t0\t0\t0\t0\t-\t0\t0\t22",    // 8: a loop with a message is a choice
        };
        for (const char* line : lines) out << line << "\r\n";
    }
    FileStore data(folder.path());
    auto tables = std::make_unique<GadgetTableSet>();
    std::vector<std::string> found;
    for (const GadgetLintIssue& issue : ContentLinter::lint(*tables, data))
        if (issue.file.find("00002") != std::string::npos)
            found.push_back(std::to_string(issue.line) + ": " + issue.message);
    const std::vector<std::string> expected = {
        "1: \"JUMP\" is no script command: the line does nothing",
        "2: flag 1000 is outside 0..999: the line does nothing",
        "3: flag -1 is outside 0..999: the line does nothing",
        "5: EVENT 21 leads back to event 20 without a message on the way",
        "6: EVENT 20 leads back to event 21 without a message on the way",
    };
    for (const std::string& e : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), e), found.end()) << e;
    for (const std::string& f : found) {
        EXPECT_NE(f.rfind("4: ", 0), 0u) << f;
        EXPECT_NE(f.rfind("8: ", 0), 0u) << f;
    }
}

} // namespace
