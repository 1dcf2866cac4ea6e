/*
 * Checks the unit skill interface against a fixture unit in row 2: whether and why a skill may be
 * learned, which departments a skill's effect works in, trained values with their names and texts,
 * and the effect tables rebuilt for units and enemies. Each test shapes records through the
 * fixture's makeSkill and related helpers, then calls the interface the player holds. SetUp puts
 * unit 2 at level 1 in department 3 with a call name, which the discovery popup quotes.
 */
#include "support/UnitModelFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class UnitSkillTest : public UnitModelFixture {
  protected:
    // The fixture's own setup runs first, since every line after it reaches the player and the
    // unit rows it provides.
    void SetUp() override {
        UnitModelFixture::SetUp();
        player->resetBumons();
        makeChara(2);
        UnitState& u = unit(2);
        u.charaRow = 2;
        u.selfIndex = 2;
        u.level = 1;
        u.bumon = 3;
        eventChara(2).callNames[0] = "Ren";
        skills = &player->unitSkill;
    }
    std::pair<bool, int> learn(int u, int s, int ignoreSlot = -1) {
        // The reason starts at -7 so a canLearn call that never writes it shows that value in a
        // failing comparison.
        int reason = -7;
        bool ok = skills->canLearn(u, s, &reason, ignoreSlot);
        return {ok, reason};
    }
    InterfaceUnitSkill* skills = nullptr;
};

using Answer = std::pair<bool, int>;
const Answer kLearnable{true, LearnReason::Learnable};
const Answer kConflict{false, LearnReason::Conflicting};
const Answer kRequirement{false, LearnReason::RequirementNotMet};
const Answer kNotForUnit{false, LearnReason::NotForThisUnit};

TEST_F(UnitSkillTest, LearnabilityReasonCodes) {
    makeSkill(50);
    EXPECT_EQ(learn(2, 50), kLearnable);
    // An unknown id, a negative one and 300 all come back as a conflict rather than a reason of
    // their own, while unit 150 gets NotForThisUnit.
    EXPECT_EQ(learn(2, 51), kConflict) << "no such skill";
    EXPECT_EQ(learn(2, -3), kConflict);
    EXPECT_EQ(learn(2, 300), kConflict);
    EXPECT_EQ(learn(150, 50), kNotForUnit);

    // Skills reserved for one character.
    const std::pair<int, int> reservedSkills[] = {{82, 1},  {83, 106}, {84, 37}, {100, 9},
                                                  {101, 8}, {103, 8},  {110, 31}};
    // Each reserved skill is refused to unit 2 and allowed to its owner, whose level is first set
    // to 1 like unit 2's.
    for (auto [reserved, owner] : reservedSkills) {
        makeSkill(reserved);
        EXPECT_EQ(learn(2, reserved), kNotForUnit) << reserved;
        unit(owner).level = 1;
        EXPECT_EQ(learn(owner, reserved), kLearnable) << reserved;
    }

    // Held already, and its own slot left out of the check.
    unit(2).skillSlots[1].skillId = 50;
    EXPECT_EQ(learn(2, 50), kConflict);
    // Passing slot 1 as ignoreSlot leaves the copy held there out of the check, so the same skill
    // is learnable again.
    EXPECT_EQ(learn(2, 50, 1), kLearnable);

    // Exclusive groups 0 and 11 each admit one skill.
    for (int group : {0, 11}) {
        // makeSkill hands back the record, so its group is set in place; with skill 60 in slot 2,
        // skill 61 of the same group conflicts unless slot 2 is ignored.
        makeSkill(60).exclusiveGroup = group;
        makeSkill(61).exclusiveGroup = group;
        unit(2).skillSlots[2].skillId = 60;
        EXPECT_EQ(learn(2, 61), kConflict) << group;
        EXPECT_EQ(learn(2, 61, 2), kLearnable) << group;
    }
    // In group 7, skill 61 no longer clashes with skill 60, still in slot 2 in group 11; the slot
    // is then emptied so the class group checks start clear.
    makeSkill(61).exclusiveGroup = 7;
    EXPECT_EQ(learn(2, 61), kLearnable);
    unit(2).skillSlots[2].skillId = 0;

    // Class group.
    makeSkill(70).requiredClassGroup = 4;
    EXPECT_EQ(learn(2, 70), kNotForUnit);
    chara(2).classGroups[3] = 4;
    EXPECT_EQ(learn(2, 70), kLearnable);
}

TEST_F(UnitSkillTest, RequirementsOfLevelAndDepartmentRank) {
    system().carriedFlagsA[71] = 1; // discovered already: no popup in this test
    UnitSkillRecord& s = makeSkill(71);
    s.requiredLevelStep = 2; // level 40, or rank 2 in the named departments
    // With the flag set, a level 1 unit passes despite step 2; after clearing it, level 39 fails
    // and level 40 passes.
    EXPECT_EQ(learn(2, 71), kLearnable) << "kind 0 only asks for the level before discovery";
    system().carriedFlagsA[71] = 0;
    s.kind = 0;
    unit(2).level = 39;
    EXPECT_EQ(learn(2, 71), kRequirement);
    unit(2).level = 40;
    system().carriedFlagsA[71] = 1;

    // Once a department is named, level 40 alone no longer passes: department 6 passes with the
    // unit's rank 1 there and a department level of 20, department 7 with the unit's rank 2 alone,
    // and department 42 fails.
    s.requiredDepartment1 = 6;
    EXPECT_EQ(learn(2, 71), kRequirement);
    unit(2).ginou[6].rank = 1;
    bumon(6).level = 20; // department rank 1
    EXPECT_EQ(learn(2, 71), kLearnable);
    s.requiredDepartment2 = 7;
    EXPECT_EQ(learn(2, 71), kRequirement);
    unit(2).ginou[7].rank = 2;
    EXPECT_EQ(learn(2, 71), kLearnable);
    s.requiredDepartment2 = 42; // no such department: its rank counts as 0
    EXPECT_EQ(learn(2, 71), kRequirement);
}

TEST_F(UnitSkillTest, AHiredUnitQualifyingFirstDiscoversTheSkill) {
    UnitSkillRecord& s = makeSkill(72);
    s.requiredLevelStep = 1;
    s.name = "Blaze";
    unit(2).level = 20;
    // In department 11 the skill is learnable but the flag stays 0 and no popup appears; in
    // department 10 the same check sets the flag and queues one popup.
    unit(2).bumon = 11; // offered only: qualifies without discovering
    EXPECT_EQ(learn(2, 72), kLearnable);
    EXPECT_EQ(system().carriedFlagsA[72], 0);
    EXPECT_TRUE(popups().empty());

    unit(2).bumon = 10;
    EXPECT_EQ(learn(2, 72), kLearnable);
    EXPECT_EQ(system().carriedFlagsA[72], 1);
    EXPECT_TEXTS(popups(), "Renがスキルを編み出しました！<br>【Blaze】");
}

TEST_F(UnitSkillTest, SkillsThatWorkOnlyInSomeDepartments) {
    struct Case {
        int effect, scope;
        std::vector<int> departments;
    } cases[] = {
        {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, 1, {8}},
        {99, 0, {2, 3, 5, 8}},
        {137, 0, {2, 3, 5, 8}},
        {142, 0, {2, 3, 5, 8}},
        {124, 0, {6, 7}},
        {131, 0, {1, 9}},
        {132, 0, {4, 9}},
        {135, 0, {1, 4, 9}},
        {124, 1, {}},
    };
    // Each case remakes skill 80 with its effect and scope and checks departments 0 to 11 against
    // the listed ones; an empty list means it fits none.
    for (const Case& c : cases) {
        UnitSkillRecord& s = makeSkill(80, c.effect);
        s.effectScope = c.scope;
        for (int d = 0; d <= 11; ++d) {
            unit(2).bumon = d;
            bool expected = std::find(c.departments.begin(), c.departments.end(), d) != c.departments.end();
            EXPECT_EQ(skills->fitsBumon(2, 80), expected) << c.effect << " in " << d;
        }
    }
    EXPECT_TRUE(skills->fitsBumon(2, 0));
    EXPECT_TRUE(skills->fitsBumon(2, -1));
}

TEST_F(UnitSkillTest, TrainedValuesNamesAndTexts) {
    UnitSkillRecord& s = makeSkill(90, 12, 30, 10);
    s.requiredLevelStep = 1; // limit 40
    s.descriptionFormat = "攻撃+%d%%";
    s.name = "Edge";
    s.secondName = "Edge+";
    SkillSlot slot{};
    slot.skillId = 90;
    slot.skillProgress = 10;
    // Base 10, full value 30, progress 10 of a limit of 40: 10 + 20 × 10 / 40 = 15; the call also
    // stores the limit 40 in the slot.
    EXPECT_EQ(skills->trainedValue(slot), 15);
    EXPECT_EQ(slot.skillProgressMax, 40);
    EXPECT_TRUE(skills->nameText(slot) == "Edge");
    EXPECT_TRUE(skills->effectText(90, &slot) == "【自身に効果】・・・【攻撃+15%】");
    // Without a slot the untrained value 10 is shown; at full progress the second name and the
    // full value 30 are used.
    EXPECT_TRUE(skills->effectText(90, nullptr) == "【自身に効果】・・・【攻撃+10%】");
    slot.skillProgress = 40;
    EXPECT_TRUE(skills->nameText(slot) == "Edge+");
    s.effectScope = 1;
    EXPECT_TRUE(skills->effectText(90, &slot) == "【全体に効果】・・・【攻撃+30%】");

    // A description that asks for a text where a number comes is shown as it stands.
    s.descriptionFormat = "壊れた%s";
    EXPECT_TRUE(skills->effectText(90, &slot) == "【全体に効果】・・・【壊れた%s】");
}

TEST_F(UnitSkillTest, ShotTextsNameTheBulletClass) {
    UnitSkillRecord& s = makeSkill(91);
    s.kind = 2;
    s.requiredLevelStep = 0; // limit 20
    UnitSkillOptionShootRecord& o = shot(91);
    o.powerAtZeroTraining = 100;
    o.powerAtFullTraining = 200;
    o.reloadPercent = 80;
    SkillSlot slot{};
    slot.skillId = 91;
    slot.skillProgress = 5;
    // Shot power follows the same line: 100 + (200 − 100) × 5 / 20 = 125.
    EXPECT_EQ(skills->trainedShotPower(slot), 125);

    struct Case {
        bool bullets, piercing;
        int explosive;
        const char* name;
    } cases[] = {
        {false, true, 1, "【戦技】"},   {true, false, 0, "【通常弾】"},    {true, true, 0, "【貫通弾】"},
        {true, false, 1, "【爆裂弾】"}, {true, true, 2, "【爆裂貫通弾】"},
    };
    // The label follows firesBullets, piercing and areaDamage; without bullets even a piercing,
    // explosive row gets the first label.
    for (const Case& c : cases) {
        o.firesBullets = c.bullets;
        o.piercing = c.piercing;
        o.areaDamage = c.explosive;
        EXPECT_TRUE(skills->effectText(91, &slot) ==
                    std::string(c.name) + "　威力【 125％】　リロード速度【 80％】")
            << c.bullets << c.piercing << c.explosive;
    }
    o.burstShots = 3;
    // With three burst shots and no slot, the untrained power 100 is shown with a ×3 count.
    EXPECT_TRUE(skills->effectText(91, nullptr) == "【爆裂貫通弾】　威力【 100％×3】　リロード速度【 80％】");
}

TEST_F(UnitSkillTest, SkillMatrixTakesTheLargestFullValueOfEachEffect) {
    makeSkill(20, 7, 15);
    makeSkill(21, 7, 40);
    makeSkill(22, 9, 5);
    makeSkill(23, 250, 99); // an effect number outside the table is ignored
    unit(2).skillSlots[0].skillId = 20;
    unit(2).skillSlots[1].skillId = 21;
    unit(2).skillSlots[2].skillId = 22;
    unit(2).skillSlots[3].skillId = 23;
    sys->save.work.skillEffects[2][100] = 77; // stale
    // Skills 20 and 21 share effect 7, so 40 beats 15; effect 250 is skipped and the stale entry
    // at 100 is cleared to 0.
    skills->rebuildSkillMatrix();
    EXPECT_EQ(sys->save.work.skillEffects[2][7], 40);
    EXPECT_EQ(sys->save.work.skillEffects[2][9], 5);
    EXPECT_EQ(sys->save.work.skillEffects[2][100], 0);
}

TEST_F(UnitSkillTest, EnemyEffectsAreFilledOncePerGameAndLaterSkillsWin) {
    makeSkill(30, 3, 10);
    makeSkill(31, 3, 20);
    makeSkill(32, 4, 6);
    UnitEnemyRecord& e = const_cast<UnitEnemyRecord&>(sys->tables.unitEnemy[5]);
    e.skills[0] = 31;
    e.skills[1] = 30;
    e.skills[7] = 32;
    skills->rebuildSkillMatrix();
    // Skill 31 (20) in slot 0 is overwritten by skill 30 (10) in slot 1, so 10 stands for effect
    // 3.
    EXPECT_EQ(sys->save.work.enemyEffects[5][3], 10) << "the later skill overwrites";
    EXPECT_EQ(sys->save.work.enemyEffects[5][4], 6);
    EXPECT_EQ(sys->save.work.enemyEffectsFilled, 1);

    e.skills[1] = 0;
    skills->rebuildSkillMatrix();
    // With enemyEffectsFilled at 1 the rebuild leaves enemy effects as they were, though slot 1
    // changed.
    EXPECT_EQ(sys->save.work.enemyEffects[5][3], 10) << "not refilled while the flag is set";
}

} // namespace
