/*
 * Tests InterfaceUnitExp directly, without the model fixture: the rolled experience gain with its
 * two ordered draws, saturation at huge amounts, and the level curve.
 */
#include "platform/Random.h"
#include "sim/unit/InterfaceUnitExp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(UnitExp, GainFollowsTheFormulaWithItsTwoDrawsInOrder) {
    InterfaceUnitExp exp;
    for (int32_t amount : {0, 1, 7, 100, 999}) {
        for (uint64_t seed : {1u, 2u, 99u}) {
            Random::seed(seed);
            int first = Random::R(10);
            int second = Random::R(10);
            double a = amount;
            int32_t expected =
                2 * static_cast<int32_t>(std::trunc(((100.0 + first) - 0.05 * second) / 100.0 * (a * a + 1)));
            // Seeding again makes rollExpGain draw the same first and second R(10) as the
            // expectation above.
            Random::seed(seed);
            EXPECT_EQ(exp.rollExpGain(amount), expected) << amount << " seed " << seed;
        }
    }
}

TEST(UnitExp, HugeAmountsSaturateInsteadOfWrapping) {
    InterfaceUnitExp exp;
    int32_t gain = exp.rollExpGain(std::numeric_limits<int32_t>::max());
    // The result is doubled after saturation, so it stays large and even instead of wrapping
    // negative.
    EXPECT_GT(gain, 2000000000);
    EXPECT_EQ(gain % 2, 0);
}

TEST(UnitExp, LevelCurveIsTwiceTheCubeCappedAtLevel999) {
    InterfaceUnitExp exp;
    struct Case {
        int32_t level;
        int32_t need;
    } cases[] = {
        {0, 2},
        {1, 16},
        {9, 2000},
        {998, 1994005998},
        {999, 2000000000},
        {1000, 2000000000},
        {std::numeric_limits<int32_t>::max(), 2000000000},
        {-1, 0},
        {-2, 999999999}, // a negative requirement
        {std::numeric_limits<int32_t>::min(), 999999999},
    };
    // need = 2 × (level + 1)³, so level 9 needs 2 × 10³ = 2000. From 999 upward it holds at
    // 2,000,000,000, −1 gives 0, and lower levels give 999999999.
    for (const Case& c : cases) EXPECT_EQ(exp.expToNextLevel(c.level), c.need) << c.level;
}

} // namespace
