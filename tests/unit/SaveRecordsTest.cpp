#include "save/SaveDataBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <class Record>
void fillPattern(Record& record) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i) bytes[i] = static_cast<uint8_t>(0x80 | (i * 7 + 3));
}

template <class Record>
Bytes bytesOf(const Record& record) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof(Record));
}

void zero(Bytes& bytes, size_t offset, size_t count) {
    std::memset(bytes.data() + offset, 0, count);
}

// The expectations below are written in file offsets on purpose: they check the record layout
// and the reset rules together, independently of the field names.

TEST(SaveRecords, DecliningCarryOverErasesExactlyItsRegions) {
    auto system = std::make_unique<SystemSave>();
    fillPattern(*system);
    Bytes expected = bytesOf(*system);
    zero(expected, 4, 150 * 136);  // the per-unit records
    zero(expected, 21596, 50 * 4); // bestSiireLevel
    zero(expected, 21004, 250);
    zero(expected, 21254, 200);
    zero(expected, 21556, 10 * 4);
    zero(expected, 20704, 300);

    declineCarryOver(*system);
    EXPECT_TRUE(bytesOf(*system) == expected);
}

TEST(SaveRecords, ResettingAGameStateKeepsTheUnitsAndEmptiesTheRest) {
    auto game = std::make_unique<GameState>();
    fillPattern(*game);
    Bytes expected = bytesOf(*game);
    expected[0] = 0;
    zero(expected, 279004, expected.size() - 279004);
    const int32_t minusOne = -1;
    for (size_t k = 0; k < 40; ++k) std::memcpy(expected.data() + 279680 + 24 * k, &minusOne, 4);

    resetGameState(*game);
    EXPECT_TRUE(bytesOf(*game) == expected);
    EXPECT_EQ(game->itemInstances[0].battleReals[0], 0.0);
    EXPECT_EQ(game->itemInstances[39].battleReals[1], 0.0);
}

TEST(SaveRecords, TheSoftResetClearsTheGridAndFlagsButNotTheSkillTables) {
    auto work = std::make_unique<WorkArea>();
    fillPattern(*work);
    Bytes expected = bytesOf(*work);
    zero(expected, 200000, 100 * 100 * 44); // the grid
    zero(expected, 640000, 100);            // the flag area
    expected.back() = 0;                    // enemy effects no longer filled

    resetWorkArea(*work);
    EXPECT_TRUE(bytesOf(*work) == expected);
}

TEST(SaveRecords, TheDefaultsLeaveTheCarryOverRecordsAlone) {
    auto system = std::make_unique<SystemSave>();
    fillPattern(*system);
    const Bytes before = bytesOf(*system);
    applySystemDefaults(*system);
    const Bytes after = bytesOf(*system);
    EXPECT_TRUE(std::equal(before.begin() + 4, before.begin() + 20404, after.begin() + 4));
    EXPECT_EQ(system->invalid, 0);
    // Every region the defaults clear or set lies outside the carry-over records; the settings
    // area now holds only the listed values.
    EXPECT_EQ(system->reserved23796[0], 0);
    EXPECT_EQ(system->gamesStarted, 0);
    EXPECT_EQ(system->lastSavedSlot, 0);
}

TEST(SaveRecords, OffsetAccessorsAgreeWithTheFieldsAndStayInsideTheRecord) {
    auto system = std::make_unique<SystemSave>();
    system->setInt32At(24104, 55);
    EXPECT_EQ(system->bgmVolume, 55);
    system->setByteAt(22242, 1);
    EXPECT_TRUE(system->prologueSeen());
    system->carryOver[149].bestGinouBonus(9) = 7;
    EXPECT_EQ(system->int32At(4 + 136 * 149 + 76), 7);

    // The last byte of the record is reachable, nothing past it is.
    system->setByteAt(28795, 9);
    EXPECT_EQ(system->reserved27829[966], 9);
    system->setInt32At(28793, -1); // would cross the end: ignored
    EXPECT_EQ(system->reserved27829[966], 9);
    EXPECT_EQ(system->int32At(28793), 0);
    EXPECT_EQ(system->byteAt(28796), 0);
    EXPECT_EQ(system->int32At(SIZE_MAX - 1), 0);
}

} // namespace
