#include "support/UnitModelFixture.h"

namespace {

class UnitGinouTest : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        player->resetBumons();
        unit(5).bumon = 3;
        unit(5).charaId = 5;
        eventChara(5).name = "Mina";
        eventChara(5).callNames[0] = "Mi";
        ginou = &player->unitGinou;
    }
    GinouEntry& entry() { return unit(5).ginou[3]; }
    InterfaceUnitGinou* ginou = nullptr;
};

TEST_F(UnitGinouTest, GrowthIsTheDepartmentFactorRoundedByChance) {
    // 1.5 x 0.5 = 0.75: the gain is 1 exactly when 75 > R(100).
    bumon(3).ginouRate = 50;
    bumon(3).efficiency = 50;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::seed(seed);
        int32_t expected = 75 > Random::R(100) ? 1 : 0;
        Random::seed(seed);
        entry().exp = 0;
        ginou->addExp(5);
        EXPECT_EQ(entry().exp, expected) << seed;
    }
    // Above 100 % efficiency every point adds 3.5 %: (5 % + 1) x 1.7 = 1.785.
    bumon(3).ginouRate = 5;
    bumon(3).efficiency = 120;
    Random::seed(3);
    int32_t expected = 1 + (1.05 * 1.7 - 1 > Random::R(100) / 100.0 ? 1 : 0);
    Random::seed(3);
    entry().exp = 0;
    ginou->addExp(5);
    EXPECT_EQ(entry().exp, expected);
}

TEST_F(UnitGinouTest, PassingTheNextStepRaisesTheBonusWithItsLineAndTheCarriedBest) {
    bumon(3).ginouLimit = 5;
    entry() = {1, 80, 2, 1}; // base 1, exp 80, rank 2, bonus 1: the next step is above 80
    voice(10) = {};
    voice(10).valid = true;
    voice(10).chara = 5;
    voice(10).group = 1;
    voice(10).lineKind = 11;
    voice(10).text = "yay";
    ginou->addExp(5);
    EXPECT_EQ(entry().bonus, 2);
    EXPECT_EQ(entry().rank, 2) << "the rank follows at the next recalculation";
    EXPECT_GE(entry().exp, 80) << "experience is not reduced";
    EXPECT_TEXTS(lines(), "【Mi】の【接客】技能がランクアップ！", "【Mina】「yay」");
    EXPECT_EQ(system().carryOver[5].bestGinouBonus(3), 2);
    EXPECT_EQ(saveRequests(), 1);
}

TEST_F(UnitGinouTest, AtTheDepartmentLimitTheTechniqueStopsOneStepAhead) {
    bumon(3).ginouLimit = 2;
    entry() = {1, 100, 2, 1};
    ginou->addExp(5);
    EXPECT_EQ(entry().exp, 80) << "(bonus + 1) x 40";
    EXPECT_EQ(entry().bonus, 1);
    ginou->addExp(5);
    EXPECT_EQ(entry().exp, 80);
    EXPECT_TRUE(lines().empty());

    entry() = {1, 20, 2, 1}; // below bonus x 40: grows freely up to it
    ginou->addExp(5);
    EXPECT_GT(entry().exp, 20);
    EXPECT_LE(entry().exp, 22);
}

TEST_F(UnitGinouTest, UnitsOutsideTheDepartmentsLearnNothing) {
    for (int32_t department : {10, 11, -1}) {
        unit(5).bumon = department;
        ginou->addExp(5);
    }
    ginou->addExp(150);
    ginou->addExp(-1);
    for (const GinouEntry& g : unit(5).ginou) EXPECT_EQ(g.exp, 0);
}

TEST_F(UnitGinouTest, ValuesAtTheLimitsOfALoadedGameSaturateInsteadOfWrapping) {
    // Growth of exactly 1 per step: no rate bonus, plain efficiency.
    bumon(3).ginouRate = 0;
    bumon(3).efficiency = 100;
    const struct {
        int32_t limit, exp, bonus;
        int32_t wantExp, wantBonus;
    } cases[] = {
        // Below the department limit: the step to pass is (bonus + 1) x 40.
        {11, INT32_MAX, 5, INT32_MAX, 6},
        {11, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, // the step saturates and cannot be passed
        {11, INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX - 1},
        {11, 0, INT32_MIN, 1, INT32_MIN + 1},
        {11, INT32_MIN, 0, INT32_MIN + 1, 0},
        // At the limit: experience stops one step ahead of the bonus.
        {2, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {2, INT32_MAX, 60000000, INT32_MAX, 60000000}, // 60,000,000 x 40 is past the int32 range
        {2, INT32_MAX, 1000, 1001 * 40, 1000},
        {2, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, // one step ahead of INT32_MIN saturates too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.limit << " " << c.exp << " " << c.bonus);
        bumon(3).ginouLimit = c.limit;
        entry() = {1, c.exp, 2, c.bonus};
        system().carryOver[5].bestGinouBonus(3) = 0;
        ginou->addExp(5);
        EXPECT_EQ(entry().exp, c.wantExp);
        EXPECT_EQ(entry().bonus, c.wantBonus);
    }
}

} // namespace
