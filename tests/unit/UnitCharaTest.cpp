/*
 * Checks the character model reached through the player's unitChara. It covers creating a unit
 * from its character record and recalculating growth and totals from level, allocated points,
 * sense, skill effects and traits. It also covers technique ranks and carried bests, remembered
 * and exclusive skills, learnable-skill notices, recovery, partners and item keys. SetUp gives
 * character 3 seven growth rates and technique bases 0 to 9, and gives shot 90 a charge maximum of
 * 3, which creation turns into a charge of 300. Most tests call createUnit first, so the unit
 * starts at level 1 from these values.
 */
#include "support/UnitModelFixture.h"

#include <algorithm>
#include <vector>

namespace {

class UnitCharaTest : public UnitModelFixture {
  protected:
    void SetUp() override {
        UnitModelFixture::SetUp();
        player->resetBumons();
        UnitCharaRecord& c = makeChara(3);
        c.growthRateStat5 = 50;  // sense
        c.growthRateStat7 = 40;  // hit points
        c.growthRateStat3 = 100; // entry 3
        c.growthRateStat1 = 30;  // entry 1
        c.growthRateStat4 = 10;  // entry 4
        c.growthRateStat2 = 20;  // entry 2
        c.growthRateStat6 = 0;   // entry 6
        // createUnit copies these bases into ginou[d].rank, so department d starts at rank d.
        const int32_t bases[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        int32_t* columns[] = {&c.techniqueBases[0], &c.techniqueBases[1], &c.techniqueBases[2],
                              &c.techniqueBases[3], &c.techniqueBases[4], &c.techniqueBases[5],
                              &c.techniqueBases[6], &c.techniqueBases[7], &c.techniqueBases[8],
                              &c.techniqueBases[9]};
        for (int d = 0; d < 10; ++d) *columns[d] = bases[d];
        eventChara(3).callNames[0] = "Kai";
        shot(90).chargeMaximum = 3; // the default shot: charge 300
        chara_ = &player->unitChara;
    }
    // Reads the growth part of unit 3's stat entry, before allocated points are added into the
    // total.
    int32_t growth(int entry) { return unit(3).stats[entry].growth; }
    InterfaceUnitChara* chara_ = nullptr;
};

TEST_F(UnitCharaTest, CreationGivesAFreshUnitWithItsGrowthAtLevelOne) {
    // These values are planted so the test can see that createUnit clears the record.
    unit(3).known = 7;
    unit(3).stats[2].growthBonus = 4;
    chara_->createUnit(3);
    const UnitState& u = unit(3);
    EXPECT_EQ(u.selfIndex, 3);
    EXPECT_EQ(u.charaRow, 3);
    EXPECT_EQ(u.charaId, 3);
    EXPECT_EQ(u.level, 1);
    EXPECT_EQ(u.equippedItem, 100);
    EXPECT_EQ(u.known, 0) << "the record was cleared";
    EXPECT_EQ(u.skillCapacity, 5);
    EXPECT_EQ(u.freeCapacity, 5);
    // trunc(rate x (level + 5) / 100), hit points x 2.5 + 50.
    const int32_t expected[] = {0, 1, 1, 6, 0, 3, 0, 56, 300, 0};
    for (int e = 0; e < 10; ++e) {
        EXPECT_EQ(growth(e), expected[e]) << e;
        EXPECT_EQ(u.stats[e].total, expected[e]) << e;
    }
    EXPECT_EQ(u.hp().current, 56) << "created at full health";
    EXPECT_EQ(u.charge().current, 300);
    for (int d = 0; d < 10; ++d) EXPECT_EQ(u.ginou[d].rank, d);
    EXPECT_TRUE(game().unitsChanged);

    // With character 4's record cleared, createUnit leaves the unit untouched.
    chara(4) = {};
    unit(4).level = 33;
    chara_->createUnit(4);
    EXPECT_EQ(unit(4).level, 33) << "no record, no unit";
}

TEST_F(UnitCharaTest, AllocatedPointsAndSenseRaiseGrowthAndCostCapacity) {
    chara_->createUnit(3);
    unit(3).level = 10;
    unit(3).stats[5].growthBonus = 6;
    unit(3).stats[7].growthBonus = 2;
    makeSkill(40).capacityCost = 3;
    unit(3).skillSlots[0].skillId = 40;
    chara_->recalculate(3, false);
    // Level 10: trunc(40 x 2.5 x 15 / 100 + 50) = 65, + 2 x 2.5 = 70, + 6 x 2.5 / 6 x 1.1 = 72.75.
    EXPECT_EQ(growth(7), 72);
    // Rate 30 at level 10 gives trunc(30 × 15 / 100) = 4, and the sense bonus adds 1.1.
    EXPECT_EQ(growth(1), 5) << "trunc(4.5) + 1.1";
    EXPECT_EQ(growth(5), 13) << "sense does not feed itself: trunc(7.5) + 6";
    EXPECT_EQ(unit(3).skillCapacity, 23);
    // Free capacity subtracts the allocated points 6 + 2 and the slotted skill's cost of 3.
    EXPECT_EQ(unit(3).freeCapacity, 23 - 8 - 3);

    unit(3).stats[0].growthBonus = 50;
    chara(3).traits[0] = 16; // a trait that widens capacity by a tenth
    chara_->recalculate(3, false);
    EXPECT_EQ(unit(3).skillCapacity, 25);
    // Fifty more allocated points exceed capacity 25, so free capacity clamps at 0 instead of
    // going negative.
    EXPECT_EQ(unit(3).freeCapacity, 0) << "never below 0";
}

TEST_F(UnitCharaTest, SkillEffectsScaleGrowthAndMarkThemselvesSeen) {
    chara_->createUnit(3);
    unit(3).stats[0].growthBonus = 10;
    int32_t* e = sys->save.work.skillEffects[3];
    e[16] = 50;
    e[15] = 100;
    e[11] = 50;
    e[19] = 4;
    e[50] = 3;
    e[43] = 5;
    // Percentage entries scale growth and flat entries add to it; the messages below trace the
    // arithmetic for hit points and entry 0.
    chara_->recalculate(3, false);
    EXPECT_EQ(growth(7), 84) << "56 x 1.5";
    EXPECT_EQ(unit(3).stats[0].total, 37) << "10 x 2 x 1.5, then + 4 + 3";
    EXPECT_EQ(growth(0), 35) << "+ 5 after the total";
    // Every effect entry that was applied is marked seen, while entry 134, which is zero here,
    // stays unseen.
    for (int k : {16, 15, 11, 19, 50, 43}) EXPECT_TRUE(sys->tables.unitSkillPassive[k].seenAtWork) << k;
    EXPECT_FALSE(sys->tables.unitSkillPassive[134].seenAtWork);
}

TEST_F(UnitCharaTest, TotalsStayWithinZeroAnd9999) {
    chara_->createUnit(3);
    unit(3).stats[3].growthBonus = 20000;
    unit(3).stats[4].growthBonus = -500;
    unit(3).stats[4].current = 40;
    chara_->recalculate(3, false);
    // 20000 allocated points clamp the total at 9999, and −500 clamps entry 4 at 0.
    EXPECT_EQ(unit(3).stats[3].total, 9999);
    EXPECT_EQ(unit(3).stats[4].total, 0);
    EXPECT_EQ(unit(3).stats[4].current, 0) << "current is clamped into 0..total";
}

TEST_F(UnitCharaTest, ChargeFollowsTheLastShotSkill) {
    chara_->createUnit(3);
    makeSkill(41).kind = 2;
    makeSkill(42).kind = 2;
    shot(41).chargeMaximum = 5;
    shot(42).chargeMaximum = 7;
    unit(3).skillSlots[0].skillId = 42;
    unit(3).skillSlots[2].skillId = 41;
    // Slot 2's shot skill 41 overrides slot 0's skill 42, giving 5 × 100. The restore flag fills
    // the current charge to match.
    chara_->recalculate(3, true);
    EXPECT_EQ(growth(8), 500);
    EXPECT_EQ(unit(3).charge().current, 500);
}

TEST_F(UnitCharaTest, TechniquesKeepTheCarriedBestAndSomeCharactersAreFixed) {
    chara_->createUnit(3);
    system().carryOver[3].bestGinouBonus(2) = 3;
    unit(3).ginou[4].bonus = 5;
    chara_->recalculate(3, false);
    // The carried best of 3 lifts the unit's bonus from 0. Rank becomes base 2 + bonus 3 = 5, and
    // department 4 becomes 4 + 5 = 9.
    EXPECT_EQ(unit(3).ginou[2].bonus, 3);
    EXPECT_EQ(unit(3).ginou[2].rank, 5);
    EXPECT_EQ(unit(3).ginou[4].rank, 9);
    EXPECT_EQ(system().carryOver[3].bestGinouBonus(4), 5) << "the best follows the unit";

    struct Fixed {
        int unit;
        std::vector<int> departments;
        int32_t rank;
    } fixed[] = {{12, {1, 4, 9}, 12}, {67, {2, 5}, 12}, {106, {2}, 12},
                 {87, {3, 5, 8}, 12}, {94, {1, 8}, 12}, {110, {6, 7}, -1}};
    for (const Fixed& f : fixed) {
        makeChara(f.unit);
        chara_->createUnit(f.unit);
        for (int d = 0; d < 10; ++d) {
            bool isFixed = std::find(f.departments.begin(), f.departments.end(), d) != f.departments.end();
            EXPECT_EQ(unit(f.unit).ginou[d].rank, isFixed ? f.rank : 0) << f.unit << " department " << d;
        }
    }
}

TEST_F(UnitCharaTest, RememberedSkillsFillEmptySlotsAndOptionallyOverrideOthers) {
    chara_->createUnit(3);
    for (int id : {50, 51, 52, 53}) makeSkill(id).exclusiveGroup = id; // four groups: no conflicts
    UnitCarryOver& carry = system().carryOver[3];
    unit(3).skillSlots[0].skillId = 50;
    carry.rememberedSkills[1] = 51;
    unit(3).skillSlots[1].skillProgress = 9;
    unit(3).skillSlots[2].skillId = 52;
    carry.rememberedSkills[2] = 53;
    // With this byte at 0, remembered skills only fill empty slots; set to 1 later, they also
    // replace occupied slots.
    system().setByteAt(27824, 0);
    chara_->recalculate(3, false);
    // Slot 0's skill is written into memory, so it is remembered for later.
    EXPECT_EQ(carry.rememberedSkills[0], 50);
    EXPECT_EQ(unit(3).skillSlots[1].skillId, 51);
    // A remembered skill placed into a slot starts with progress 0.
    EXPECT_EQ(unit(3).skillSlots[1].skillProgress, 0);
    EXPECT_EQ(unit(3).skillSlots[2].skillId, 52) << "kept while the option is off";
    system().setByteAt(27824, 1);
    chara_->recalculate(3, false);
    EXPECT_EQ(unit(3).skillSlots[2].skillId, 53);
}

TEST_F(UnitCharaTest, ASkillTheUnitMayNotHoldIsDropped) {
    chara_->createUnit(3);
    makeSkill(60).exclusiveGroup = 11;
    makeSkill(61).exclusiveGroup = 11;
    makeSkill(82); // reserved for unit 1
    unit(3).skillSlots[0].skillId = 60;
    unit(3).skillSlots[1].skillId = 61;
    unit(3).skillSlots[3].skillId = 82;
    // The override byte is cleared so remembered skills cannot hide the drop being tested.
    system().setByteAt(27824, 0);
    chara_->recalculate(3, false);
    EXPECT_EQ(unit(3).skillSlots[0].skillId, 0) << "the first of two exclusive skills goes";
    EXPECT_EQ(unit(3).skillSlots[1].skillId, 61);
    EXPECT_EQ(unit(3).skillSlots[3].skillId, 0);
}

TEST_F(UnitCharaTest, RestoreFillsHitPointsAndChargeAndClearsTheCounter) {
    chara_->createUnit(3);
    unit(3).hp().current = 10;
    unit(3).charge().current = 20;
    unit(3).stats[0].current = 5;
    // Without the restore flag, hit points keep their current value. With it, hit points and
    // charge fill to their totals, and the stats[0] counter returns to 0.
    chara_->recalculate(3, false);
    EXPECT_EQ(unit(3).hp().current, 10);
    chara_->recalculate(3, true);
    EXPECT_EQ(unit(3).hp().current, 56);
    EXPECT_EQ(unit(3).charge().current, 300);
    EXPECT_EQ(unit(3).stats[0].current, 0);
}

TEST_F(UnitCharaTest, NewlyLearnableSkillsAreAnnouncedOncePerKnownUnit) {
    chara_->createUnit(3);
    makeSkill(55).name = "Spark";
    // Skill 56 needs a higher level than 1, so only Spark becomes learnable.
    makeSkill(56).requiredLevelStep = 1; // level 20 first
    system().carriedFlagsA[56] = 0;
    chara_->refreshLearnable(3);
    EXPECT_TRUE(popups().empty()) << "the unit is not known yet";
    unit(3).known = 1;
    chara_->refreshLearnable(3);
    EXPECT_TEXTS(popups(), "Kaiがスキル習得可能になった！<br>【Spark】");
    // A repeated call on the same learnable set posts nothing new.
    chara_->refreshLearnable(3);
    EXPECT_EQ(popups().size(), 1u);
    // Losing and regaining the skill announces it again.
    unit(3).level = 1;
    unit(3).skillSlots[0].skillId = 55;
    chara_->refreshLearnable(3);
    unit(3).skillSlots[0].skillId = 0;
    chara_->refreshLearnable(3);
    EXPECT_EQ(popups().size(), 2u);
}

TEST_F(UnitCharaTest, RecoveryByGameSpeed) {
    chara_->createUnit(3);
    UnitState& u = unit(3);
    u.hp().total = 9000;
    u.charge().total = 9000;
    struct Case {
        int32_t speed;
        int32_t hpGain;     // 9000 / 150 x f + 1, f = 2 on fast speed
        int32_t chargeGain; // 9000 / 150 x f + 50, f = 2 on fast speed and 10 otherwise
    } cases[] = {{0, 61, 650}, {1, 61, 650}, {2, 121, 170}};
    for (const Case& c : cases) {
        system().gameSpeed = c.speed;
        u.hp().current = 0;
        u.charge().current = 0;
        chara_->recoverHp(u);
        chara_->recoverCharge(u);
        EXPECT_GE(u.hp().current, c.hpGain) << c.speed;
        EXPECT_LE(u.hp().current, c.hpGain + 1) << c.speed;
        EXPECT_GE(u.charge().current, c.chargeGain) << c.speed;
        EXPECT_LE(u.charge().current, c.chargeGain + 1) << c.speed;
    }
    // A skill effect speeds recovery up; a full gauge stays full.
    sys->save.work.skillEffects[3][134] = 100;
    system().gameSpeed = 1;
    u.hp().current = 0;
    chara_->recoverHp(u);
    EXPECT_GE(u.hp().current, 121);
    EXPECT_LE(u.hp().current, 122);
    // A gain that would pass the total stops at 9000.
    u.hp().current = 8999;
    chara_->recoverHp(u);
    EXPECT_EQ(u.hp().current, 9000);
    u.hp().total = 0;
    u.hp().current = 0;
    chara_->recoverHp(u);
    EXPECT_EQ(u.hp().current, 0) << "at least 1, but never above the maximum";
}

TEST_F(UnitCharaTest, PartnersAreListedOrCloseEnough) {
    UnitCharaLoveRecord& love = const_cast<UnitCharaLoveRecord&>(sys->tables.unitCharaLove[4]);
    // A listed partner is always a partner, and the check sets the affinity to 10000.
    love.partners[1] = 9;
    EXPECT_TRUE(chara_->isPartner(4, 9));
    EXPECT_EQ(unit(4).affinity[9], 10000);
    unit(4).affinity[5] = 2000;
    EXPECT_FALSE(chara_->isPartner(4, 5));
    // Affinity must be above 2000 to count. A value over 10000 still counts and is clamped back to
    // 10000.
    unit(4).affinity[5] = 2001;
    EXPECT_TRUE(chara_->isPartner(4, 5));
    unit(4).affinity[6] = 50000;
    EXPECT_TRUE(chara_->isPartner(4, 6));
    EXPECT_EQ(unit(4).affinity[6], 10000);
    unit(4).affinity[4] = 9000;
    unit(4).affinity[0] = 9000;
    // A unit is never its own partner, unit 0 never counts, and index 150 on either side gives
    // false.
    EXPECT_FALSE(chara_->isPartner(4, 4));
    EXPECT_FALSE(chara_->isPartner(4, 0));
    EXPECT_FALSE(chara_->isPartner(4, 150));
    EXPECT_FALSE(chara_->isPartner(150, 4));
}

TEST_F(UnitCharaTest, ItemKeysComeFromTheEquippedInstance) {
    UnitItemRecord& item = const_cast<UnitItemRecord&>(sys->tables.unitItem[12]);
    item.keys[2] = 58;
    // Instance 3 points at item row 12, whose key list holds 58.
    game().itemInstances[3].itemRow = 12;
    UnitState& u = unit(3);
    struct Case {
        int32_t equipped;
        int key;
        bool has;
    } cases[] = {{3, 58, true},   {3, 57, false},  {100, 58, false},
                 {-1, 58, false}, {40, 58, false}, {4, 58, false}};
    for (const Case& c : cases) {
        u.equippedItem = c.equipped;
        EXPECT_EQ(player->unitItem.hasItemKey(c.key, u), c.has) << c.equipped << "/" << c.key;
    }
    game().itemInstances[3].itemRow = 1000;
    u.equippedItem = 3;
    // Instance 3 now points at row 1000, outside the item table, so no key is found.
    EXPECT_FALSE(player->unitItem.hasItemKey(0, u)) << "a row outside the table";
}

} // namespace
