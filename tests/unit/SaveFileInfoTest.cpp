/*
 * Checks the inspector that reads a save record file's bytes and reports named text lines: the
 * record kind, the tag and digest status, and then figures from a game or system record. A damaged
 * file gets no figures. Records are built in memory and encoded with the record file's own
 * encoder, so no files are touched.
 */
#include "save/SaveFileInfo.h"
#include "save/GameState.h"
#include "save/SaveRecordFile.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The lines go into a map, so the comparison ignores their order, and a repeated name keeps its
// last value.
std::map<std::string, std::string> linesOf(const SaveFileInfo& info) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : info.lines) out[name] = value;
    return out;
}

SaveFileInfo inspect(const std::string& file) {
    return SaveFileInfo::inspect(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

std::string gameFile() {
    auto g = std::make_unique<GameState>();
    resetGameState(*g);
    g->stage = 3;
    g->turnsLeft = 4;
    g->dayClock = 57;
    g->dayPhase = 3;
    g->money = 123456;
    g->debt = 999999999;
    g->reputationLevel = 7;
    g->killCount = 42;
    // At 60 frames a second, 3600 + 125 seconds is shown as 1:02:05.
    g->gameFrameCount = 60 * (3600 + 2 * 60 + 5);
    // Bumon 10, 3 and 3 count as three hired and are listed per bumon as "3:2 10:1"; the unit at
    // 11 is left out of both.
    g->units[1].bumon = 10;
    g->units[2].bumon = 3;
    g->units[3].bumon = 11; // offered only
    g->units[4].bumon = 3;
    // Stocks are summed: 20 + 5 = 25 goods, and 9 materials.
    g->goods[1].stock = 20;
    g->goods[2].stock = 5;
    g->materials[7].count = 9;
    return SaveRecordFile::encode(g.get(), sizeof(GameState), SaveRecordFile::kVersionTag);
}

TEST(SaveFileInfoTest, GameSlotFigures) {
    const SaveFileInfo info = inspect(gameFile());
    ASSERT_FALSE(info.damaged()) << info.problem;
    const std::map<std::string, std::string> expected = {
        {"kind", "game"},       {"tag", "ok"},
        {"digest", "ok"},       {"stage", "3"},
        {"turnsLeft", "4"},     {"dayClock", "57"},
        {"dayPhase", "3"},      {"money", "123456"},
        {"debt", "999999999"},  {"reputationLevel", "7"},
        {"killCount", "42"},    {"playTime", "1:02:05"},
        {"unitsHired", "3"},    {"staff", "3:2 10:1"},
        {"goodsInStock", "25"}, {"materialsInStock", "9"},
    };
    EXPECT_EQ(linesOf(info), expected);
}

TEST(SaveFileInfoTest, SystemSaveSettingsAndAchievements) {
    auto s = std::make_unique<SystemSave>();
    applySystemDefaults(*s);
    // Three unlocked entries give achievementsUnlocked 3.
    s->historyUnlocked[1] = s->historyUnlocked[101] = s->historyUnlocked[299] = 1;
    s->gameSpeed = 2;
    const SaveFileInfo info =
        inspect(SaveRecordFile::encode(s.get(), sizeof(SystemSave), SaveRecordFile::kVersionTag));
    ASSERT_FALSE(info.damaged()) << info.problem;
    auto lines = linesOf(info);
    EXPECT_EQ(lines["kind"], "system");
    EXPECT_EQ(lines["achievementsUnlocked"], "3");
    EXPECT_EQ(lines["gameSpeed"], "2");
    EXPECT_EQ(lines.count("bgmVolume"), 1u);
    EXPECT_EQ(lines.count("money"), 0u);
}

TEST(SaveFileInfoTest, DamagedFilesAreNamedAndNotDescribed) {
    const std::string good = gameFile();
    std::string flipped = good;
    flipped[SaveRecordFile::kHeaderSize + 1000] ^= 1;
    std::string tag = good;
    tag[0] = 'X';
    std::string lengths = good;
    lengths[SaveRecordFile::kHeaderSize - 4] ^= 1;
    // A flipped payload byte fails the digest, and a changed first byte fails the tag. A flipped
    // bit in the payload length field just before the payload leaves both reading ok, yet the file
    // is still damaged. One byte fewer or one byte more fails the digest.
    struct Case {
        std::string file;
        std::string tag, digest;
    } cases[] = {
        {flipped, "ok", "wrong"},    {tag, "wrong", "ok"},
        {lengths, "ok", "ok"},       {good.substr(0, good.size() - 1), "ok", "wrong"},
        {good + "x", "ok", "wrong"},
    };
    for (const Case& c : cases) {
        const SaveFileInfo info = inspect(c.file);
        EXPECT_TRUE(info.damaged());
        auto lines = linesOf(info);
        EXPECT_EQ(lines["tag"], c.tag);
        EXPECT_EQ(lines["digest"], c.digest);
        EXPECT_EQ(lines.count("money"), 0u);
    }
    // Empty input and a 20-byte stub, shorter than the header, are damaged as well.
    EXPECT_TRUE(inspect("").damaged());
    EXPECT_TRUE(inspect(good.substr(0, 20)).damaged());
}

} // namespace
