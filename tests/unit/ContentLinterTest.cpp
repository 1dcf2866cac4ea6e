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

TEST(ContentLinterScripts, ReportsReferencesAndArgumentsThatPlayNothing) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("data/event"));
    std::filesystem::create_directories(folder.file("resource/se"));
    std::filesystem::create_directories(folder.file("resource/bg"));
    std::ofstream(folder.file("resource/se/se009.ogg"), std::ios::binary) << "x";
    std::ofstream(folder.file("resource/bg/bg001.jpg"), std::ios::binary) << "x";
    auto tables = std::make_unique<GadgetTableSet>();
    tables->soundSe[9].valid = true;
    tables->soundSe[10].valid = true; // no file
    tables->eventChara[59].valid = true;
    tables->imageCharaTatieFace[2].valid = true;
    struct Case {
        std::string line;    // columns 2 … 12 of a line of event 30
        std::string message; // a part of the report, empty: no report
    };
    const std::vector<Case> cases = {
        {"SE\t9\t0\t0\t0\t0\t0\t-\t0\t0\t0", ""},
        {"BG\t1\t0\t0\t0\t0\t0\t-\t0\t0\t0", ""},
        {"MSG\t\t0\t0\t59\t2\t0\thi\t0\t0\t0", ""},
        {"PLACE\t\t0\t0\t0\t0\t0\t駅前\t0\t0\t0", ""},
        {"SE\t10\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SoundSe 10 has no sound file"},
        {"SE\t11\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SoundSe 11 does not exist"},
        {"SE\t500\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SoundSe 500 is outside 0..119"},
        {"BGM\t4\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SoundBgm 4 does not exist"},
        {"ME\t2\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SoundMe 2 does not exist"},
        {"BG\t5\t0\t0\t0\t0\t0\t-\t0\t0\t0", "background 5 has no picture file"},
        {"BG\t200\t0\t0\t0\t0\t0\t-\t0\t0\t0", "background 200 is outside 1..119"},
        {"HCG\t3\t0\t0\t0\t0\t0\t-\t0\t0\t0", "ImageStillDetail 3 does not exist"},
        {"DIRECT\t77\t0\t0\t0\t0\t0\t-\t0\t0\t0", "direction 77 has no DirectInfo record"},
        {"EVENT\t\t0\t0\t0\t0\t0\t-\t0\t0\t999", "EVENT 999 has no script line"},
        {"MSG\t\t0\t0\t58\t1\t0\thi\t0\t0\t0", "chara 58 is no EventChara record"},
        {"MSG\t\t0\t0\t59\t9\t0\thi\t0\t0\t0", "face 9 is no ImageCharaTatieFace record"},
        {"MSG\t\t0\t0\t59\t28\t0\thi\t0\t0\t0", "face 28 is never drawn"},
        {"BG\tone\t0\t0\t0\t0\t0\t-\t0\t0\t0", "BG argument \"one\" is not a number: the game reads it as 0"},
        {"SE\t9x\t0\t0\t0\t0\t0\t-\t0\t0\t0", "SE argument \"9x\" is not a number: the game reads it as 9"},
        {"PLACE\t\t0\t0\t0\t0\t0\t-\t0\t0\t0", "PLACE has no place name in its text"},
        {"DIRECT\t53\t0\t0\t0\t0\t0\t\t0\t0\t0", "DIRECT has no place name in its text"},
    };
    {
        std::ofstream out(folder.file("data/event/00003.txt"), std::ios::binary);
        for (const Case& c : cases) out << "30\t1\t" << c.line << "\r\n";
    }
    FileStore data(folder.path());
    std::vector<std::vector<std::string>> found(cases.size() + 1);
    for (const GadgetLintIssue& issue : ContentLinter::lint(*tables, data))
        if (issue.file.find("00003") != std::string::npos && issue.line >= 1 &&
            issue.line <= static_cast<int>(cases.size()))
            found[static_cast<size_t>(issue.line)].push_back(issue.message);
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::vector<std::string>& reports = found[i + 1];
        if (cases[i].message.empty()) {
            EXPECT_TRUE(reports.empty()) << cases[i].line << ": " << (reports.empty() ? "" : reports[0]);
            continue;
        }
        const bool reported = std::any_of(reports.begin(), reports.end(), [&](const std::string& r) {
            return r.find(cases[i].message) != std::string::npos;
        });
        EXPECT_TRUE(reported) << cases[i].line << " should report: " << cases[i].message;
    }
}

} // namespace
