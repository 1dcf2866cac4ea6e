/*
 * Checks the department model reached through the player's unitBumon. It covers how rank comes
 * from the current level and the carried best level, the growth and work factors, experience
 * gains, and the notices a level-up posts. Each test starts from resetBumons, so departments begin
 * with the reset levels and caps. Experience expectations are rebuilt by seeding Random, drawing
 * the same two R(10) values addExp draws, and seeding again just before the call under test.
 */
#include "support/UnitModelFixture.h"

#include <cmath>

namespace {

class UnitBumonTest : public UnitModelFixture {
  protected:
    // Departments are reset before the pointer is taken, so every test starts from the same levels
    // and caps.
    void SetUp() override {
        UnitModelFixture::SetUp();
        player->resetBumons();
        bumons = &player->unitBumon;
    }
    // Returns a reference into the system's carried values, so a test can both plant and read a
    // department's best level from earlier games.
    int32_t& best(int d) { return system().carriedValues[d]; }
    InterfaceUnitBumon* bumons = nullptr;
};

TEST_F(UnitBumonTest, RankJumpsToTheBestLevelOfEarlierGamesAndCapsAt200) {
    struct Case {
        int32_t level, best, rank, levelAfter, bestAfter;
    } cases[] = {
        {0, 0, 0, 0, 0},       {19, 0, 0, 19, 0},    {20, 0, 1, 20, 0},       {5, 61, 3, 61, 61},
        {150, 61, 7, 150, 61}, {250, 0, 10, 200, 0}, {10, 400, 10, 200, 200},
    };
    // rank is not a pure read: it lifts the level to the carried best and clamps both to 200.
    // Level 5 with best 61 becomes level 61 at rank 3, and level 10 with best 400 leaves both at
    // 200 with rank 10.
    for (const Case& c : cases) {
        bumon(3).level = c.level;
        best(3) = c.best;
        EXPECT_EQ(bumons->rank(3), c.rank) << c.level << "/" << c.best;
        EXPECT_EQ(bumon(3).level, c.levelAfter);
        EXPECT_EQ(best(3), c.bestAfter);
    }
    // Department 10 and negative indices give rank 0 and are not touched.
    EXPECT_EQ(bumons->rank(10), 0) << "standby has no record";
    EXPECT_EQ(bumons->rank(-1), 0);
}

TEST_F(UnitBumonTest, GrowthFactorFollowsRateAndEfficiency) {
    struct Case {
        int32_t rate, efficiency;
        double factor;
    } cases[] = {{100, 100, 1.0}, {150, 50, 0.75}, {100, 300, 2.5}, {200, 120, 2.3}, {400, 99, 3.96}};
    for (const Case& c : cases) {
        bumon(1).growthRate = c.rate;
        bumon(1).efficiency = c.efficiency;
        EXPECT_NEAR(bumons->growthFactor(1), c.factor, 1e-12) << c.rate << "/" << c.efficiency;
    }
}

TEST_F(UnitBumonTest, WorkFactorsByDepartment) {
    const double expected[] = {0.70, 0.52, 0.70, 0.70, 0.52, 0.52, 0.63, 0.63, 0.87, 0.87, 0.0, 2.1, 0.70};
    for (int d = 0; d <= 12; ++d) EXPECT_DOUBLE_EQ(InterfaceUnitBumon::workFactor(d), expected[d]) << d;
    // An index below the table falls back to 0.70, the same as department 12.
    EXPECT_DOUBLE_EQ(InterfaceUnitBumon::workFactor(-5), 0.70);
}

TEST_F(UnitBumonTest, ExperienceIsTheRolledGainTimesGrowthTimesTheEighthRoot) {
    bumon(4).growthRate = 150;
    bumon(4).exp = 3;
    Random::seed(7);
    int r1 = Random::R(10);
    int r2 = Random::R(10);
    const int32_t amount = 256; // eighth root 2
    // Same formula as rollExpGain: 2 × trunc(((100 + r1) − 0.05 × r2) / 100 × (256² + 1)).
    int32_t gain =
        2 * static_cast<int32_t>(std::trunc(((100.0 + r1) - 0.05 * r2) / 100.0 * (256.0 * 256.0 + 1)));
    // The gain is scaled by growthRate 150 as 1.5 and by the eighth root of 256, which is 2, on
    // top of the existing 3.
    int32_t expected = 3 + static_cast<int32_t>(std::trunc(gain * 1.5) * 2);
    // Seeding again makes addExp draw the same r1 and r2 that built the expectation.
    Random::seed(7);
    bumon(4).levelCap = 0; // no level-up to muddle the sum
    bumon(4).level = 0;
    bumons->addExp(4, amount);
    EXPECT_EQ(bumon(4).exp, expected);
}

TEST_F(UnitBumonTest, LevelUpPostsItsLineAndTheRankPopupOnlyWhenTheRankChanges) {
    bumon(1).levelCap = 100;
    bumon(1).level = 18;
    bumon(1).exp = 2 * 19 * 19 * 19; // exactly the need: no level yet without new experience
    // One more point passes 2 × 19³, the need at level 18, so exactly one level is gained.
    bumons->addExp(1, 1);
    EXPECT_EQ(bumon(1).level, 19);
    EXPECT_TEXTS(lines(), "料理部門のレベルが上がりました！");
    // Level 19 is still rank 0, since rank 1 starts at 20, so no rank popup appears.
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(best(1), 19);
    EXPECT_EQ(saveRequests(), 1) << "a new best level is written at once";

    clearNotices();
    // The need at level 19 is 2 × 20³; reaching level 20 moves the rank from 0 to 1, which posts
    // the popup.
    bumon(1).exp = 2 * 20 * 20 * 20;
    bumons->addExp(1, 1);
    EXPECT_EQ(bumon(1).level, 20);
    EXPECT_TEXTS(popups(), "料理部門のランクが上がりました！");

    // The line can be switched off in the options; the popup cannot.
    clearNotices();
    system().setByteAt(27817, 0);
    bumon(1).exp = 2 * 21 * 21 * 21;
    bumons->addExp(1, 1);
    // With the line turned off the level still rises.
    EXPECT_EQ(bumon(1).level, 21);
    EXPECT_TRUE(lines().empty());
}

TEST_F(UnitBumonTest, ADepartmentAtItsCapGainsExperienceButNoLevelAndOneAboveDropsToIt) {
    bumon(2).level = 20; // levelCap 20 after the reset
    bumon(2).exp = 1000000;
    bumons->addExp(2, 3);
    EXPECT_EQ(bumon(2).level, 20);
    // At the cap, experience keeps growing even though the level does not.
    EXPECT_GT(bumon(2).exp, 1000000);
    EXPECT_TRUE(lines().empty());

    // A level above the cap is pulled back down to it by the next addExp.
    bumon(2).level = 35;
    bumons->addExp(2, 3);
    EXPECT_EQ(bumon(2).level, 20);

    bumon(2).level = 0;
    bumons->addExp(99, 3); // no such department: nothing happens
    bumons->addExp(-1, 3);
    EXPECT_EQ(bumon(2).level, 0);
}

TEST_F(UnitBumonTest, ExperienceNeverWrapsAround) {
    bumon(5).levelCap = 0;
    bumon(5).exp = 2147483000;
    // 2147483000 plus the gain would pass INT32_MAX, so the sum is held at the maximum instead of
    // going negative.
    bumons->addExp(5, 1000);
    EXPECT_EQ(bumon(5).exp, 2147483647);
}

} // namespace
