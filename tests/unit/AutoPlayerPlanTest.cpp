/*
 * Tests the automatic player in four groups. First, command-line reading of its route, stop stage
 * and load slot, checked against defaults and rejected values. Second, EventChoicePlan: it
 * identifies the event each option on screen leads to, from a fixture record table, then picks one
 * by route, care and money. Third, AutoPlayer's stop line: the fixture drives it ten frames per
 * call while the test switches scene parameters and the save's stage. The player only reads them,
 * and its stop reason and finished flag are checked after each step. Fourth, stageEndSlot's slot
 * numbers along each road.
 */
#include "app/AutoPlayer.h"
#include "app/EventChoicePlan.h"
#include "app/GameOptions.h"
#include "app/GameSystems.h"
#include "app/ScreenTargets.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"
#include "sim/battle/InterfaceBattle.h"
#include "support/DialogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The vector is taken by value: the program name is inserted as argv[0], so the options see the
// flags from index 1 on, and the caller's list is left unchanged.
bool parse(std::vector<const char*> args, GameOptions& options, std::string& error) {
    args.insert(args.begin(), "nuberuka");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(AutoPlayerOptionsTest, RouteUntilAndLoadAreReadAndCheckedWithTheirDefaults) {
    GameOptions defaults;
    std::string error;
    ASSERT_TRUE(parse({"--autoplay"}, defaults, error)) << error;
    EXPECT_EQ(defaults.autoplayRoute, 4);
    EXPECT_EQ(defaults.autoplayUntilStage, 0) << "on to an ending";
    EXPECT_EQ(defaults.autoplayLoadSlot, -1);

    struct Good {
        std::vector<const char*> args;
        int route, until, slot;
    };
    // "stage" takes the number either as the next word or inside one word ("stage 12"). "ending"
    // stands for 0, the same as no stop stage.
    const Good good[] = {
        {{"--autoplay-route", "9"}, 9, 0, -1},
        {{"--autoplay-route", "5", "--autoplay-until", "ending"}, 5, 0, -1},
        {{"--autoplay-until", "stage", "2", "--seed", "3"}, 4, 2, -1},
        {{"--autoplay-until", "stage 12"}, 4, 12, -1},
        {{"--autoplay-load", "19", "--autoplay-until", "stage", "7"}, 4, 7, 19},
        {{"--autoplay-load", "0"}, 4, 0, 0},
    };
    for (const Good& c : good) {
        GameOptions o;
        ASSERT_TRUE(parse(c.args, o, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(o.autoplayRoute, c.route) << c.args[0];
        EXPECT_EQ(o.autoplayUntilStage, c.until) << c.args[0];
        EXPECT_EQ(o.autoplayLoadSlot, c.slot) << c.args[0];
    }
    // Here "stage" has consumed exactly one more word, so "--seed 3" is still read as its own
    // flag.
    EXPECT_FALSE(defaults.seedGiven);
    GameOptions withSeed;
    ASSERT_TRUE(parse({"--autoplay-until", "stage", "2", "--seed", "3"}, withSeed, error));
    EXPECT_TRUE(withSeed.seedGiven) << "the stage number takes one word, no more";

    // Routes 3, 7 and 10 are rejected while 4, 5, 6 and 9 are accepted. Stage 1 and stage 13 are
    // out of range. Slots 0 and 19 are accepted, but 20 and -1 are not. Each error must name the
    // flag it is about.
    const std::vector<std::vector<const char*>> bad = {
        {"--autoplay-route", "7"},
        {"--autoplay-route", "3"},
        {"--autoplay-route", "10"},
        {"--autoplay-route", "x"},
        {"--autoplay-route"},
        {"--autoplay-until", "stage"},
        {"--autoplay-until", "stage", "1"},
        {"--autoplay-until", "stage", "13"},
        {"--autoplay-until", "end"},
        {"--autoplay-until", "stage 2x"},
        {"--autoplay-load", "20"},
        {"--autoplay-load", "-1"},
    };
    for (const auto& args : bad) {
        GameOptions o;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// A fixture choice table: the route choice, the stage-6 branch in two records, the price-crash
// choice, a question asked twice with other options, and an invalid record that must be ignored.
class EventChoicePlanTest : public ::testing::Test {
  protected:
    // Records 232 and 434 ask the same question with different options. Record 232's first column
    // holds event 0, so it is not shown. Records 120 and 121 share a question but hold two and
    // three options. Record 300 repeats record 50's question with one option and is marked invalid
    // after add.
    void SetUp() override {
        records.resize(500);
        add(50, "どの話を受ける？", {{88, "全部"}, {86, "西の話"}, {87, "東の話"}});
        add(232, "大勝負に出る？", {{0, ""}, {444, "出る"}, {233, "やめておく"}});
        add(434, "大勝負に出る？", {{444, "出る"}, {436, "まだだ"}});
        add(100, "値崩れを止める？", {{118, "買い取る"}, {119, "様子を見る"}});
        add(120, "誰を雇う？", {{121, "A"}, {122, "B"}});
        add(121, "誰を雇う？", {{123, "A"}, {124, "B"}, {125, "C"}});
        add(300, "どの話を受ける？", {{86, "西の話"}});
        records[300].valid = false;
    }
    // Option i goes into column i in list order. Columns not listed keep their values from the
    // resize.
    void add(int record, const char* question, std::vector<std::pair<int, const char*>> options) {
        EventSelecterRecord& r = records[static_cast<size_t>(record)];
        r.valid = true;
        r.question = question;
        for (size_t i = 0; i < options.size(); ++i) {
            r.optionEvents[i] = options[i].first;
            r.optionLabels[i] = options[i].second;
        }
    }
    // The options as the dialog lists them: every option column with an event, in column order.
    std::vector<EventChoicePlan::ShownOption> shownOf(int record) const {
        std::vector<EventChoicePlan::ShownOption> shown;
        const EventSelecterRecord& r = records[static_cast<size_t>(record)];
        for (int i = 0; i < 4; ++i)
            if (r.optionEvents[static_cast<size_t>(i)] != 0)
                shown.push_back({i + 1, r.optionLabels[static_cast<size_t>(i)]});
        return shown;
    }
    // A negative index from choose means the plan does not know the choice. That case is returned
    // as event 0, the caller's default.
    int chosenEvent(int record, int route, bool careful, int64_t money) const {
        const auto shown = shownOf(record);
        const std::vector<int> events =
            EventChoicePlan::optionEvents(records, records[static_cast<size_t>(record)].question, shown);
        const int index = EventChoicePlan(route, careful).choose(events, money);
        return index < 0 ? 0 : events[static_cast<size_t>(index)];
    }

    std::vector<EventSelecterRecord> records;
};

// A record matches only when its question and every shown label agree. An unknown question, a
// changed label, or one option fewer all give an empty list rather than a guess.
TEST_F(EventChoicePlanTest, EachOptionIsKnownByItsEventWhereverItStands) {
    EXPECT_EQ(EventChoicePlan::optionEvents(records, "どの話を受ける？", shownOf(50)),
              (std::vector<int>{88, 86, 87}));
    EXPECT_EQ(EventChoicePlan::optionEvents(records, "大勝負に出る？", shownOf(232)),
              (std::vector<int>{444, 233}));
    // The same question with other options is another record.
    EXPECT_EQ(EventChoicePlan::optionEvents(records, "誰を雇う？", shownOf(121)),
              (std::vector<int>{123, 124, 125}));
    EXPECT_EQ(EventChoicePlan::optionEvents(records, "大勝負に出る？", shownOf(434)),
              (std::vector<int>{444, 436}));
    // Questions no record asks, or options it does not hold, are not guessed at.
    EXPECT_TRUE(EventChoicePlan::optionEvents(records, "知らない質問", shownOf(50)).empty());
    auto relabelled = shownOf(100);
    relabelled[0].label = "別の言葉";
    EXPECT_TRUE(EventChoicePlan::optionEvents(records, "値崩れを止める？", relabelled).empty());
    auto fewer = shownOf(50);
    fewer.pop_back();
    EXPECT_TRUE(EventChoicePlan::optionEvents(records, "どの話を受ける？", fewer).empty());
}

// Record 50 follows the route: 4 → 87, 5 → 86, 6 and 9 → 88. The big bet (444) is taken only on
// route 9, whatever the money. The price-crash buyout (118) needs 6000000 from a careful player,
// since 5999999 refuses, but a careless one buys with 10.
TEST_F(EventChoicePlanTest, TheRoadDecidesTheRouteAndTheBranchAndMoneyTheCostlyChoice) {
    struct Case {
        int record, route;
        bool careful;
        int64_t money;
        int event;
    };
    const Case cases[] = {
        {50, 4, true, 0, 87},         {50, 5, true, 0, 86},           {50, 6, true, 0, 88},
        {50, 9, true, 0, 88},         {50, 5, false, 0, 86}, // the careless keep to the road too
        {232, 9, true, 0, 444},       {232, 6, true, 999999999, 233}, {232, 4, true, 0, 233},
        {434, 9, true, 0, 444},       {434, 5, true, 0, 436},         {100, 4, true, 6000000, 118},
        {100, 4, true, 5999999, 119}, {100, 4, true, 5000000, 119}, // no money left over for the days after
        {100, 4, false, 10, 118},     {120, 4, true, 0, 0}, // not a choice the plan knows: the caller's
                                                            // default
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosenEvent(c.record, c.route, c.careful, c.money), c.event)
            << "record " << c.record << " route " << c.route << " money " << c.money;
}

// The player's stop line, watched through the scenes' parameters: the stage the game is in when
// the staff roll begins names the ending; a stage start stops a run asked to stop there.
class AutoPlayerStopTest : public DialogFixture {
  protected:
    // Each call moves the frame number on by 10 and lets the player write into input and targets.
    void frame(AutoPlayer& player) {
        player.fill(frame_, input, targets);
        frame_ += 10;
    }
    // A game in `stage` whose shop is on screen (nothing takes input, so the player only watches).
    void playing(AutoPlayer& player, int stage) {
        // The stage is written before the frame, so the player sees the game already in that
        // stage.
        sys->save.game.stage = stage;
        param(SceneId::Main).active = true;
        frame(player);
    }

    RawInput input{};
    ScreenTargets targets;
    int frame_ = 0;
};

// The stage is cleared to 0 before the title returns, so the ending must come from the stage the
// player saw when the roll began. A roll in stage 5 or no roll at all is named as such instead of
// an ending.
TEST_F(AutoPlayerStopTest, TheEndingIsNamedByTheStageOfTheStaffRoll) {
    struct Case {
        int rollStage; // 0: no staff roll
        const char* reason;
    };
    const Case cases[] = {
        {8, "ending 1"},
        {12, "ending 2"},
        {5, "the staff roll played in stage 5 and the title is back"},
        {0, "back at the title without a game-over cover"},
    };
    for (const Case& c : cases) {
        SetUp();
        AutoPlayer player(*sys, AutoPlayer::Policy::Good, {});
        // A case without a roll plays in stage 3.
        playing(player, c.rollStage ? c.rollStage : 3);
        if (c.rollStage) {
            param(SceneId::StaffRoll).active = true;
            frame(player);
            // The closing event soft-resets the game before the title is back.
            sys->save.game.stage = 0;
            param(SceneId::StaffRoll).active = false;
            frame(player);
            EXPECT_FALSE(player.finished()) << "the roll is not the end yet";
        }
        param(SceneId::Main).active = false;
        param(SceneId::Title).active = true;
        param(SceneId::Title).inputTaken = true;
        frame(player);
        EXPECT_TRUE(player.finished()) << c.rollStage;
        EXPECT_EQ(player.stopReason(), c.reason);
    }
}

// The stage moves from `from` to `to` before the stage start is shown. A stop at 5 on a road that
// goes from 4 to 6 stops at 6. An until of 0 never stops at a stage start.
TEST_F(AutoPlayerStopTest, AStageStartStopsTheRunAskedToStopThere) {
    struct Case {
        int until, from, to;
        const char* reason; // empty: plays on
    };
    const Case cases[] = {
        {2, 1, 2, "stage 2 begins (stage 1 ended without a save)"},
        {4, 3, 4, "stage 4 begins (stage 3 ended without a save)"},
        {5, 3, 4, ""},
        {5, 4, 6,
         "stage 6 begins, the first stage after stage 5 on this road (stage 4 ended without a save)"},
        {0, 6, 9, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        AutoPlayer player(*sys, AutoPlayer::Policy::Good,
                          {.route = 4, .untilStage = c.until, .loadSlot = -1});
        playing(player, c.from);
        sys->save.game.stage = c.to;
        param(SceneId::StageStart).active = true;
        frame(player);
        EXPECT_EQ(player.stopReason(), c.reason) << c.from << " to " << c.to;
        // finished must be true exactly when a reason was given.
        EXPECT_EQ(player.finished(), *c.reason != '\0');
    }
}

// In the later months a rival's attack is announced before it bites; the good player answers it
// with the map weapon (support button 3) in that moment; not in the early months, not once the
// attack bites, and not while the weapon cools down.
TEST_F(AutoPlayerStopTest, TheMapWeaponAnswersAnAnnouncedAttackOfTheLaterMonths) {
    // Each case gives the shop money, opens it, sets the day phase and lets the main scene take
    // input. It fires if any of four steps (40 frames) sets the lowest bit of mouseClicked at the
    // button's integer centre. Stages 4, 7 and 12 fire; stage 3, rival 149 and cooldown 600 do
    // not.
    struct Case {
        AutoPlayer::Policy policy;
        int stage, rivalEffect, blastCooldown;
        bool fires;
    };
    const Case cases[] = {
        {AutoPlayer::Policy::Good, 4, 180, 0, true},  {AutoPlayer::Policy::Good, 7, 225, 0, true},
        {AutoPlayer::Policy::Good, 4, 149, 0, false}, {AutoPlayer::Policy::Good, 4, 180, 600, false},
        {AutoPlayer::Policy::Good, 3, 180, 0, false}, {AutoPlayer::Policy::Good, 12, 180, 0, true},
    };
    const FieldLayout::Rect button = FieldLayout::supportButton(3);
    const int x = (button.x1 + button.x2) / 2, y = (button.y1 + button.y2) / 2;
    for (const Case& c : cases) {
        SetUp();
        // The input is cleared so a click left over from the previous case is not counted.
        input = {};
        GameState& g = sys->save.game;
        g.money = 50000;
        g.shopOpened = 1;
        g.dayPhase = 2;
        g.rivalEffect = c.rivalEffect;
        g.blastCooldown = c.blastCooldown;
        param(SceneId::Main).inputTaken = true;
        AutoPlayer player(*sys, c.policy, {});
        playing(player, c.stage);
        bool fired = false;
        for (int i = 0; i < 4; ++i) {
            frame(player);
            fired = fired || ((input.mouseClicked & 1) && input.mouseX == x && input.mouseY == y);
        }
        EXPECT_EQ(fired, c.fires) << "stage " << c.stage << ", rival " << c.rivalEffect << ", cooldown "
                                  << c.blastCooldown;
    }
}

// Within each road every non-ending stage needs its own slot in 0..9. Stages 8 and 12 get -1.
// Slots are compared only within one road, not across roads.
TEST(AutoPlayerSlotsTest, NoTwoStagesOfARoadShareAManualSlot) {
    const std::vector<std::vector<int>> roads = {
        {1, 2, 3, 4, 6, 7, 8}, {1, 2, 3, 5, 6, 7, 8}, {1, 2, 3, 6, 7, 8}, {1, 2, 3, 6, 9, 10, 11, 12}};
    for (const auto& road : roads) {
        std::vector<int> used;
        for (int stage : road) {
            const int slot = AutoPlayer::stageEndSlot(stage);
            if (stage == 8 || stage == 12) {
                EXPECT_EQ(slot, -1) << "the ending stages never advance";
                continue;
            }
            EXPECT_GE(slot, 0) << stage;
            EXPECT_LT(slot, 10) << "a manual slot: " << stage;
            EXPECT_EQ(std::count(used.begin(), used.end(), slot), 0) << stage;
            used.push_back(slot);
        }
    }
    EXPECT_EQ(AutoPlayer::stageEndSlot(1), 0) << "stage 1 keeps the first slot";
}

} // namespace
