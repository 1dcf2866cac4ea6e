/*
 * Unit tests for the gadget helpers of GameSystems: character names chosen by the saved carry-over
 * choices, the speaker kind, random voice line picks and the wait timers. Each test builds a fresh
 * GameSystems and binds its gadget to that same instance's tables and save. A test therefore
 * writes table records and save fields directly, then queries the gadget and sees those values.
 */
#include "app/GameSystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class GadgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        // The gadget reads names and voice lines from the bound tables and the name choices from
        // the bound save, so these two must belong to the GameSystems under test.
        sys->gadget.bindAll(&sys->tables, &sys->save);
    }
    // The records are reached through a const view, so these helpers cast the constness away and
    // let a test plant record values before querying.
    EventCharaRecord& chara(int i) { return const_cast<EventCharaRecord&>(sys->tables.eventChara[i]); }
    VoiceRecord& voice(int i) { return const_cast<VoiceRecord&>(sys->tables.voice[i]); }

    std::unique_ptr<GameSystems> sys;
};

TEST_F(GadgetsTest, NamesFollowTheSavedChoicesAndCorrectThemWhenOutOfRange) {
    GadgetCharacter& names = sys->gadget.character;
    chara(4).name = "full";
    chara(4).callNames[0] = "call1";
    chara(4).callNames[2] = "call3";
    chara(4).epithets[0] = "epithet1";
    chara(4).epithets[2] = "epithet3";
    EXPECT_EQ(names.charaName(4), "full");

    // Choice 2 selects the third entry of each list, index 2.
    sys->save.system.carryOver[4].callNameChoice = 2;
    sys->save.system.carryOver[4].epithetChoice = 2;
    EXPECT_EQ(names.callName(4), "call3");
    EXPECT_EQ(names.epithet(4), "epithet3");

    // 7 lies past the call names and 3 past the epithets. Both fall back to entry 0, and the save
    // itself is rewritten to 0, as the next checks show.
    sys->save.system.carryOver[4].callNameChoice = 7;
    sys->save.system.carryOver[4].epithetChoice = 3;
    EXPECT_EQ(names.callName(4), "call1");
    EXPECT_EQ(names.epithet(4), "epithet1");
    EXPECT_EQ(sys->save.system.carryOver[4].callNameChoice, 0) << "corrected in memory";
    EXPECT_EQ(sys->save.system.carryOver[4].epithetChoice, 0);

    // Character numbers -1 and 150 give an empty name instead of reading outside the table.
    EXPECT_EQ(names.callName(-1), "");
    EXPECT_EQ(names.callName(150), "");
    EXPECT_EQ(names.epithet(150), "");
}

TEST_F(GadgetsTest, SpeakerKindIsThreeForCharacter59AndOtherwiseOneTwoOrZero) {
    chara(59).speakerKind = 1;
    chara(1).speakerKind = 2;
    chara(2).speakerKind = 5;
    // Character 59 reports 3 whatever its record holds. Other characters pass 1 or 2 through and
    // turn any other value, such as 5, into 0.
    EXPECT_EQ(sys->gadget.character.speakerKind(59), 3);
    EXPECT_EQ(sys->gadget.character.speakerKind(1), 2);
    EXPECT_EQ(sys->gadget.character.speakerKind(2), 0);
}

TEST_F(GadgetsTest, RandomVoicePicksOnlyMatchingLinesWithText) {
    // Fills voice record i. pick takes group, line kind and character in that order, as the
    // matching call below shows.
    auto line = [&](int i, int chara, int group, int kind, const char* text) {
        voice(i).chara = chara;
        voice(i).group = group;
        voice(i).lineKind = kind;
        voice(i).text = text;
    };
    line(10, 3, 1, 2, "a");
    line(11, 3, 1, 2, "-");
    line(12, 3, 1, 2, "");
    line(13, 3, 1, 2, "b");
    line(14, 4, 1, 2, "other chara");
    line(15, 3, 2, 2, "other group");
    line(16, 3, 1, 1, "other kind");
    std::set<int> picked;
    // 200 draws make it all but certain that both eligible lines show up.
    for (int i = 0; i < 200; ++i) picked.insert(sys->gadget.voice.pick(1, 2, 3));
    EXPECT_EQ(picked, (std::set<int>{10, 13}));
    // Line kind 9 matches no record, giving -1.
    EXPECT_EQ(sys->gadget.voice.pick(1, 9, 3), -1);
}

TEST_F(GadgetsTest, WaitCyclesWrapAndOnlyTheirOwnTimersCountDown) {
    GadgetWait& wait = sys->gadget.wait;
    wait.timers[6] = 2;
    wait.timers[7] = 2;
    wait.timers[13] = 0.5;
    // 600 frames wrap cycle600 and cycle60 back to 0, while cycle6000 reaches 600. Timer 6 steps
    // 2, 1, 0 and stays there.
    for (int i = 0; i < 600; ++i) wait.update();
    EXPECT_EQ(wait.cycle600, 0);
    EXPECT_EQ(wait.cycle60, 0);
    EXPECT_EQ(wait.cycle6000, 600);
    EXPECT_EQ(wait.timers[6], 0);
    EXPECT_EQ(wait.timers[7], 2) << "timer 7 is not one of update's";
    EXPECT_EQ(wait.timers[13], -0.5) << "counts down by whole frames while above 0";

    wait.battleTimers[60] = 1;
    wait.battleTimers[5] = 3;
    wait.battleTimers[130] = 2;
    // One battle update: timer 5 steps from 3 to 2, and timer 60, standing at 1, is reloaded with
    // 60.
    wait.updateBattle();
    EXPECT_EQ(wait.battleCycle600, 0) << "the battle cycle waits while timer 130 runs";
    EXPECT_EQ(wait.battleTimers[5], 2);
    EXPECT_EQ(wait.battleTimers[60], 60) << "timer 60 restarts at 1 or below";
    wait.updateBattle();
    wait.updateBattle();
    // Over three updates the battle cycle advances only once, being held while timer 130 still
    // ran.
    EXPECT_EQ(wait.battleCycle600, 1);
    EXPECT_GE(wait.randomA, 0.0);
    EXPECT_LE(wait.randomA, 1.0);

    wait.timers[9] = 4;
    wait.battleTimers[100] = 50;
    // init clears the frame timers only.
    wait.init();
    EXPECT_EQ(wait.timers[9], 0);
    EXPECT_EQ(wait.battleTimers[100], 50) << "init leaves the battle timers";
}

} // namespace
