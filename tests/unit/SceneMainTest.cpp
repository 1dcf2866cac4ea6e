#include "save/records/FieldState.h"
#include "support/BattleScenario.h"
#include "support/DialogFixture.h"

namespace {

class SceneMainTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ManagerScene& m = sys->scene;
        scenes = {&m.selecterYesOnly, &m.selecterYesNo, &m.selecterFlex24, &m.reportSyuusi, &m.main};
        for (int s = 1; s <= 12; ++s) {
            StageRecord& r = sys->tables.stage[static_cast<size_t>(s)];
            r.valid = true;
            r.firstDayCrowd = 40;
            r.lastDayCrowd = 20;
            r.turnCount = 3;
        }
        // Units 1 .. 8 are content: a name and a sprite, so that the pages list them.
        for (int u = 1; u <= 8; ++u) {
            EventCharaRecord& chara = sys->tables.eventChara[static_cast<size_t>(u)];
            chara.valid = true;
            chara.dotSprite = 1;
            chara.callNames[0] = "unit";
        }
        game().money = 1000;
        game().startStep = 3; // the game has begun
        game().stage = 1;
        game().dayClock = 99;
        game().turnsLeft = 2;
        param(SceneId::Main).openRequest = true;
        frames(20);
        sys->event.reset();
    }
    GameState& game() { return sys->save.game; }
    SceneMain& main() { return sys->scene.main; }
    SceneParam& mainParam() { return param(SceneId::Main); }
    void key(int code) {
        in.keys[static_cast<size_t>(code)] = 1;
        frame();
        in.keys[static_cast<size_t>(code)] = 0;
        frame();
    }
    bool started(int event) {
        const std::vector<int>& e = sys->event.startedEvents();
        return std::find(e.begin(), e.end(), event) != e.end();
    }
};

TEST_F(SceneMainTest, OpensWithItsTargetGroupsInOrder) {
    EXPECT_TRUE(mainParam().active);
    EXPECT_EQ(mainParam().menuDepth, 0);
    EXPECT_EQ(game().dayPhase, 1); // the header recomputes the phase from the clock at once
    EXPECT_TRUE(game().flag(GameFlag::ScreenEntered));
    int total = 0;
    for (int size : SceneMain::kGroupSizes) total += size;
    EXPECT_EQ(total, 277); // with the header's pause and speed buttons
}

TEST_F(SceneMainTest, RightClickOpensTheMenuOnTheRememberedTab) {
    game().units[1].bumon = Bumon::Security;
    main().battle.beginPlacement(1);
    ASSERT_TRUE(main().dispatchPending());
    rightClick(); // first it drops the unit waiting for its cell, and nothing else
    EXPECT_FALSE(main().dispatchPending());
    EXPECT_NE(game().units[1].fieldState, 5); // not placed
    EXPECT_EQ(mainParam().menuDepth, 0);
    mainParam().menuSelection[1] = 7;
    rightClick();
    EXPECT_EQ(mainParam().menuDepth, 1);
    EXPECT_EQ(mainParam().menuSelection[1], 5); // investment is unlocked by every refresh
    frame();
    // Support and items stay locked until event 154: neither drawn nor laid out.
    EXPECT_FALSE(main().tabUnlocked(0));
    EXPECT_TRUE(main().target(SceneMain::MenuTabs, 0).stale);
    EXPECT_FALSE(main().target(SceneMain::MenuTabs, 2).stale);
    EXPECT_TRUE(started(242));
    rightClick();
    EXPECT_EQ(mainParam().menuDepth, 0);
}

TEST_F(SceneMainTest, KeyboardWalksTheTabsAndOpensTheReport) {
    key(KeyCode::Backspace); // like a right click: the menu opens
    ASSERT_EQ(mainParam().menuDepth, 1);
    mainParam().menuSelection[1] = 2;
    // Right arrow: report → units → orders → investment → (support, items locked) → report.
    const int expected[] = {3, 4, 5, 2, 3};
    for (int tab : expected) {
        key(KeyCode::Right);
        EXPECT_EQ(mainParam().menuSelection[1], tab);
    }
    key(KeyCode::Left);
    key(KeyCode::Left);
    EXPECT_EQ(mainParam().menuSelection[1], 5); // 3 → 2 → back round past the locked tabs
    key(KeyCode::Left);
    key(KeyCode::Left);
    key(KeyCode::Left);
    ASSERT_EQ(mainParam().menuSelection[1], 2);
    key(KeyCode::Return);
    EXPECT_EQ(mainParam().menuDepth, 2);
    EXPECT_EQ(mainParam().menuCategory, 3);
    EXPECT_TRUE(started(247));
    EXPECT_TRUE(game().flag(GameFlag::FirstCategorySeen + 2));
    key(KeyCode::Backspace);
    EXPECT_EQ(mainParam().menuDepth, 1);
    key(KeyCode::Backspace);
    EXPECT_EQ(mainParam().menuDepth, 0);
}

TEST_F(SceneMainTest, RepaymentAsksAndPaysWhatTheMoneyCovers) {
    game().debt = 1500;
    key(KeyCode::Backspace);
    key(KeyCode::Down); // onto the buttons: history
    for (int i = 0; i < 3; ++i) key(KeyCode::Right);
    ASSERT_EQ(main().buttonFocus(), SceneMain::ButtonRepay);
    key(KeyCode::Return);
    frames(30);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    EXPECT_FALSE(mainParam().receivesInput);
    click(520, 380); // はい
    frames(30);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
    EXPECT_EQ(game().money, 0);
    EXPECT_EQ(game().debt, 500);
    EXPECT_EQ(game().debtStage, 3);
    EXPECT_TRUE(game().flag(GameFlag::DebtCleared));
    EXPECT_TRUE(mainParam().receivesInput);
}

TEST_F(SceneMainTest, NothingToRepayIsSaidAndNotAsked) {
    game().debt = 0;
    key(KeyCode::Backspace);
    key(KeyCode::Down);
    for (int i = 0; i < 3; ++i) key(KeyCode::Right);
    key(KeyCode::Return);
    frames(5);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).openRequest || param(SceneId::SelecterYesNo).active);
    ASSERT_EQ(sys->scene.sceneGadget().speech().size(), 1u);
    EXPECT_EQ(sys->scene.sceneGadget().speech().front().face, 49);
}

TEST_F(SceneMainTest, InvestmentByKeyboard) {
    game().bumons[1].efficiency = 100;
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 5;
    key(KeyCode::Return);
    ASSERT_EQ(mainParam().menuCategory, 6);
    key(KeyCode::Down); // the first department: 料理
    key(KeyCode::Return);
    EXPECT_EQ(mainParam().menuDepth, 3);
    EXPECT_EQ(main().investDepartment(), 1);
    key(KeyCode::Down); // 人件費補正 +
    key(KeyCode::Return);
    EXPECT_EQ(game().bumons[1].efficiency, 110);
    EXPECT_EQ(game().money, 1000 - 52);
    EXPECT_EQ(game().supportSpent, 52);
    game().money = 10;
    key(KeyCode::Return); // not enough money: said, nothing bought
    EXPECT_EQ(game().bumons[1].efficiency, 110);
    EXPECT_EQ(game().money, 10);
    key(KeyCode::Backspace);
    EXPECT_EQ(mainParam().menuDepth, 2);
}

// What the pages show: a bought support row still reads "時価" (dimmed), and every investment
// method shows both of its help lines.
TEST_F(SceneMainTest, SupportAndInvestmentPagesShowTheirTexts) {
    std::vector<std::string> shown;
    auto contains = [&](const char* text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    game().eventSeen[154] = 1;
    ShopBuyRecord& bought = sys->tables.shopBuy[1];
    bought.valid = true;
    bought.kind = 2;
    bought.name = "Friend";
    game().shopBuyOpen[1] = game().shopBuyOwned[1] = 1;
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 0;
    key(KeyCode::Return);
    ASSERT_EQ(mainParam().menuCategory, 1);
    sys->graphics.textTrace = &shown;
    frame();
    sys->graphics.textTrace = nullptr;
    EXPECT_TRUE(contains("Friend"));
    EXPECT_TRUE(contains("時価"));
    EXPECT_FALSE(contains("購入済"));

    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 5;
    key(KeyCode::Return);
    key(KeyCode::Down);
    key(KeyCode::Return);
    ASSERT_EQ(mainParam().menuDepth, 3);
    shown.clear();
    sys->graphics.textTrace = &shown;
    frame();
    sys->graphics.textTrace = nullptr;
    for (const char* help : {"メンバーのコストを減らします。", "人件費が減るけど、不満も増しますニャ",
                             "ユニット個人の技能を成長しやすくなりますニャ。",
                             "技能は成長しにくいから、効果を実感しにくそうですニャ"})
        EXPECT_TRUE(contains(help)) << help;
}

TEST_F(SceneMainTest, TheDayEndsWithTheReportWhichClosesItself) {
    sys->sound.bind(&platform, &sys->save, &sys->tables);
    sys->tables.soundSe[48].valid = true;
    sys->tables.soundSe[48].volume = 100;
    game().shopOpened = 1;
    game().dayClock = 0;
    game().debt = 10000;
    game().money = 5000;
    frames(3);
    ASSERT_TRUE(param(SceneId::ReportSyuusi).active);
    int announced = 0; // the report's sound, once: the dialog plays it as it opens
    for (const RecordingPlatform::SoundCall& call : platform.soundCalls) {
        const RecordingPlatform::SoundInfo* info = platform.sound(call.handle);
        if (call.kind == RecordingPlatform::SoundKind::Play && info &&
            info->path == "resource\\se\\se048.ogg")
            ++announced;
    }
    EXPECT_EQ(announced, 1);
    const int32_t debt = game().debt; // + interest and fee
    EXPECT_GT(debt, 10000);
    EXPECT_EQ(sys->scene.reportSyuusi.autoCloseLeft > 590, true);
    frames(600);
    EXPECT_FALSE(param(SceneId::ReportSyuusi).active);
    frames(20);
    EXPECT_GE(game().dayClock, 98); // a new day: its first tick comes at once
    EXPECT_EQ(game().turnsLeft, 1);
    EXPECT_EQ(game().money, 5000 - debt / 10);
    EXPECT_TRUE(mainParam().receivesInput);
}

TEST_F(SceneMainTest, ReportClicksHalveTheTimeAndTheLastStageSaysSo) {
    game().stage = 12;
    game().collectionPreview = 1234;
    param(SceneId::ReportSyuusi).openRequest = true;
    frames(20);
    SceneDialogReportSyuusi& report = sys->scene.reportSyuusi;
    ASSERT_TRUE(param(SceneId::ReportSyuusi).active);
    report.autoCloseLeft = 600;
    sys->gadget.controller.sample(in);
    for (int i = 0; i < 3; ++i) report.handleCommand(Command::LeftRelease);
    EXPECT_EQ(report.autoCloseLeft, 75);
    EXPECT_EQ(report.captionLine(0), std::string("これが最後の戦いですね。"));
    rightClick();
    frames(20);
    EXPECT_FALSE(param(SceneId::ReportSyuusi).active);
}

TEST_F(SceneMainTest, DamagedGameStateDoesNotBreakTheScene) {
    struct Case {
        int32_t stage, dayPhase, turnEndStep, startStep, dayClock, menuDepth, tab;
    } cases[] = {{99, 42, 17, 3, 0, 9, 7}, {-3, -1, -8, -2, -50, -4, -9}, {12, 3, 6, 1, 200, 2, 3}};
    for (const Case& c : cases) {
        game().stage = c.stage;
        game().dayPhase = c.dayPhase;
        game().turnEndStep = c.turnEndStep;
        game().startStep = c.startStep;
        game().dayClock = c.dayClock;
        game().shopOpened = 1;
        mainParam().menuDepth = c.menuDepth;
        mainParam().menuCategory = c.menuDepth;
        mainParam().menuSelection[1] = c.tab;
        frames(30);
        rightClick();
        key(KeyCode::Right);
        key(KeyCode::Return);
        frames(5);
        EXPECT_GE(game().dayPhase, 1);
        EXPECT_LE(game().dayPhase, 3);
    }
}

} // namespace

// Without a mouse: the arrows pick a unit in the placement window and a cell of the field, Return
// places it, and the placed unit opens the shop: the day clock starts and the battle takes the unit.
TEST_F(SceneMainTest, KeyboardPlacesAUnitAndOpensTheShop) {
    BattleScenario::hireUnits(*sys, 2); // units 1 and 2 with real stats, in fighting departments
    UnitState& u = game().units[2];
    game().units[1].fieldState = game().units[2].fieldState = FieldState::AtHome;
    game().placementBudget = 1000;
    frame();
    ASSERT_EQ(u.fieldState, 4); // rested and ready
    ASSERT_EQ(main().battle.placementUnit(1), 2);
    key(KeyCode::Down);   // wakes the keyboard pointer on the first row
    key(KeyCode::Down);   // the second row: unit 2
    key(KeyCode::Return); // chosen: it waits for its cell
    ASSERT_TRUE(main().dispatchPending());
    EXPECT_EQ(main().battle.pendingUnit(), 2);
    // The cell cursor starts where the unit stood last time.
    EXPECT_EQ(main().fieldFocus().cellRow, 14);
    EXPECT_EQ(main().fieldFocus().cellColumn, 2);
    key(KeyCode::Right);
    key(KeyCode::Down);
    EXPECT_EQ(main().fieldFocus().cellRow, 15);
    EXPECT_EQ(main().fieldFocus().cellColumn, 3);
    EXPECT_FALSE(game().shopOpened);
    key(KeyCode::Return);
    EXPECT_TRUE(game().shopOpened);
    EXPECT_FALSE(main().dispatchPending());
    EXPECT_EQ(u.cellY, 15);
    EXPECT_EQ(u.cellX, 3);
    EXPECT_GE(u.fieldState, 1); // paid and on its way in
    const int clock = game().dayClock;
    frames(240);
    EXPECT_LT(game().dayClock, clock);
    EXPECT_EQ(u.fieldState, 2); // the battle let it in
    EXPECT_GE(main().battle.activeCount(), 1);
}

// The hints on placing a unit and on contracts: a unit that waits for its cell more than 30
// frames, and the units page showing an offered unit that holds a skill.
TEST_F(SceneMainTest, PlacementAndContractHintsCome) {
    game().shopOpened = 1;
    game().units[3].bumon = Bumon::Security;
    main().battle.beginPlacement(3);
    frames(20);
    EXPECT_FALSE(started(345));
    frames(80);
    EXPECT_TRUE(started(345));

    struct Case {
        int bumon;
        int skill;
        bool hint;
    } cases[] = {{Bumon::Security, 5, false}, {Bumon::Offered, 0, false}, {Bumon::Offered, 5, true}};
    for (const Case& c : cases) {
        sys->event.reset();
        std::fill(std::begin(game().eventSeen), std::end(game().eventSeen), 0);
        for (int u = 1; u < UnitState::kUnitCount; ++u) game().units[u].bumon = Bumon::None;
        game().units[1].bumon = c.bumon;
        game().units[1].skillSlots[0].skillId = c.skill;
        sys->tables.unitChara[1].valid = true;
        mainParam().menuDepth = 2;
        mainParam().menuCategory = 4; // the units page, on unit 1
        frames(70);
        EXPECT_EQ(started(343), c.hint) << c.bumon << " " << c.skill;
    }
}

// Backspace drops a unit waiting for its cell, like a right click; the wheel scrolls the list.
TEST_F(SceneMainTest, BackspaceDropsTheWaitingUnit) {
    game().units[3].bumon = Bumon::Security;
    main().battle.beginPlacement(3);
    key(KeyCode::Backspace);
    EXPECT_FALSE(main().dispatchPending());
    EXPECT_EQ(mainParam().menuDepth, 0);
    key(KeyCode::Backspace);
    EXPECT_EQ(mainParam().menuDepth, 1);
}

// The units page asks its contract question while the scene's input is frozen; the answer must
// still reach the page (it used to hang the menu with the dialog closed).
TEST_F(SceneMainTest, KeyboardSignsAContractOnTheUnitsPage) {
    BattleScenario::hireUnits(*sys, 1);
    game().units[1].bumon = Bumon::Offered;
    game().units[1].fieldState = FieldState::AtHome;
    game().money = 1000000;
    const int32_t price = main().offers.contractPrice(1);
    ASSERT_GT(price, 0);
    key(KeyCode::Backspace); // the menu
    mainParam().menuSelection[1] = 3;
    key(KeyCode::Return); // the units page
    ASSERT_EQ(mainParam().menuCategory, 4);
    ASSERT_EQ(main().unitsPage.unitAt(0), 1);
    key(KeyCode::Return); // the unit's entries
    ASSERT_EQ(mainParam().menuDepth, 3);
    for (int i = 0; i < PageUnits::kContractEntry; ++i) key(KeyCode::Down);
    key(KeyCode::Return);
    frames(30);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    EXPECT_TRUE(main().unitsPage.asking());
    click(520, 380); // はい
    frames(30);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
    EXPECT_FALSE(main().unitsPage.asking());
    EXPECT_TRUE(Bumon::isHired(game().units[1].bumon));
    EXPECT_EQ(game().money, 1000000 - price);
    EXPECT_TRUE(mainParam().receivesInput);
    key(KeyCode::Backspace); // the page still answers the keys
    EXPECT_EQ(mainParam().menuDepth, 2);
}

// A fighting unit back from the field rests at home while the shop is open, and once its hit
// points and charge are full the battle calls it ready again.
TEST_F(SceneMainTest, AFightingUnitRestsUntilItIsReadyAgain) {
    BattleScenario::hireUnits(*sys, 1);
    UnitState& u = game().units[1];
    ASSERT_TRUE(InterfaceUnitWork::isFighting(u.bumon));
    game().shopOpened = 1;
    game().dayClock = 90;
    game().customersToday = game().thievesToday = 0;
    u.fieldState = FieldState::AtHome; // back home from the field, spent
    u.hp().current = u.hp().total / 2;
    u.charge().current = 0;
    const int32_t hp = u.hp().current;
    frames(60);
    EXPECT_GT(u.hp().current, hp);
    EXPECT_LT(u.hp().current, u.hp().total); // a rest takes its time
    EXPECT_EQ(u.fieldState, 0);
    for (int i = 0; i < 60 * 60 && u.fieldState != FieldState::Ready; ++i) frame();
    EXPECT_EQ(u.fieldState, 4);
    EXPECT_EQ(u.hp().current, u.hp().total);
    EXPECT_EQ(u.charge().current, u.charge().total);
}

// The orders page's unit panel opens the skill list of a slot; learning, refusing and forgetting
// go through the yes/no question, whose answer reaches the page while the scene is frozen, and
// each answer steps the page back to the department boxes.
TEST_F(SceneMainTest, KeyboardLearnsASkillFromTheOrdersPage) {
    BattleScenario::hireUnits(*sys, 1);
    UnitState& u = game().units[1];
    u.fieldState = FieldState::AtHome;
    for (int id : {7, 8}) {
        UnitSkillRecord& skill = sys->tables.unitSkill[static_cast<size_t>(id)];
        skill.valid = true;
        skill.index = id;
        skill.exclusiveGroup = 5;
        skill.capacityCost = 3;
        skill.name = "Sweep";
    }
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 4;
    key(KeyCode::Return); // the orders page
    ASSERT_EQ(mainParam().menuCategory, 5);
    key(KeyCode::Return); // the first unit
    ASSERT_EQ(main().ordersPage.chosenUnit(), 1);
    key(KeyCode::Left); // from the first box to the unit's first slot
    EXPECT_EQ(main().ordersPage.boxCursor(), PageOrders::kFirstSlotChoice);

    struct Step {
        int slotKey;       // arrow to the slot before opening it (0: stay)
        int listDown;      // rows down the skill list
        bool yes;          // the answer
        int slot;          // the slot it acts on
        int expectedSkill; // what the slot holds afterwards
    };
    const Step steps[] = {
        {0, 0, true, 0, 7},              // learn the first skill into the empty first slot
        {KeyCode::Down, 1, false, 1, 0}, // "no" leaves the second slot empty
        {KeyCode::Up, 0, true, 0, 0},    // the first row of a held slot forgets
    };
    for (const Step& step : steps) {
        ASSERT_EQ(mainParam().menuDepth, 3);
        if (step.slotKey != 0) key(step.slotKey);
        key(KeyCode::Return);
        ASSERT_EQ(mainParam().menuDepth, 4);
        for (int i = 0; i < step.listDown; ++i) key(KeyCode::Down);
        key(KeyCode::Return); // the question
        frames(30);
        ASSERT_TRUE(param(SceneId::SelecterYesNo).active) << step.slot;
        EXPECT_TRUE(main().ordersPage.asking());
        click(step.yes ? 520 : 760, 380);
        frames(30);
        EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
        EXPECT_FALSE(main().ordersPage.asking());
        EXPECT_TRUE(mainParam().receivesInput);
        EXPECT_EQ(mainParam().menuDepth, 3) << "the answer steps back to the boxes";
        EXPECT_EQ(u.skillSlots[step.slot].skillId, step.expectedSkill) << step.slot;
        EXPECT_EQ(sys->save.system.carryOver[1].rememberedSkills[step.slot], step.expectedSkill);
        if (step.expectedSkill != 0) {
            EXPECT_EQ(u.skillSlots[step.slot].skillProgress, 1);
            // The same skill cannot go into a second slot: nothing is asked.
            key(KeyCode::Down);
            key(KeyCode::Return);
            key(KeyCode::Return);
            frames(30);
            EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
            EXPECT_EQ(mainParam().menuDepth, 4);
            key(KeyCode::Backspace);
            key(KeyCode::Up);
        }
    }
    key(KeyCode::Backspace);
    EXPECT_EQ(mainParam().menuDepth, 2);
}

// On the units page a click chooses the unit under the mouse; a click beside the list chooses
// nobody, and Return takes the row under the cursor.
TEST_F(SceneMainTest, UnitsPageChoosesOnlyTheRowUnderTheMouse) {
    BattleScenario::hireUnits(*sys, 2);
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 3;
    key(KeyCode::Return);
    ASSERT_EQ(mainParam().menuCategory, 4);
    click(700, 600); // beside the list
    EXPECT_EQ(mainParam().menuDepth, 2);
    const PartsOfMouseTarget& second = main().target(SceneMain::UnitList, 1);
    ASSERT_FALSE(second.stale);
    click((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    EXPECT_EQ(mainParam().menuDepth, 3);
    EXPECT_EQ(main().unitsPage.chosenUnit(), 2);
    key(KeyCode::Backspace);
    key(KeyCode::Up);
    key(KeyCode::Return);
    EXPECT_EQ(main().unitsPage.chosenUnit(), 1);
}

// A unit hired while a skill list is open shifts the orders list; the page goes back to the
// chosen row's panel instead of acting on the slot of the unit that was chosen before.
TEST_F(SceneMainTest, OrdersSkillListClosesWhenTheListShiftsUnderIt) {
    BattleScenario::hireUnits(*sys, 3);
    game().units[1].bumon = Bumon::None;
    UnitSkillRecord& skill = sys->tables.unitSkill[7];
    skill.valid = true;
    skill.exclusiveGroup = 5;
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 4;
    key(KeyCode::Return);
    key(KeyCode::Return); // unit 2, the first hired
    ASSERT_EQ(main().ordersPage.chosenUnit(), 2);
    key(KeyCode::Left);
    key(KeyCode::Return);
    ASSERT_EQ(mainParam().menuDepth, 4);
    EXPECT_EQ(main().ordersPage.skills.unit(), 2);
    game().units[1].bumon = Bumon::Standby; // now first in the list, under the cursor
    key(KeyCode::Return);
    frames(30);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active) << "nothing is asked for the wrong unit";
    EXPECT_EQ(mainParam().menuDepth, 3);
    EXPECT_EQ(game().units[2].skillSlots[0].skillId, 0);
}

// With the mouse, the chosen unit's panel takes a click before the boxes: a slot opens its skill
// list, the panel's frame does nothing, and only a click beside everything puts the unit on
// standby.
TEST_F(SceneMainTest, OrdersPanelTakesTheClickBeforeTheBoxes) {
    BattleScenario::hireUnits(*sys, 1);
    game().units[1].fieldState = FieldState::AtHome;
    ASSERT_EQ(game().units[1].bumon, Bumon::Service);
    key(KeyCode::Backspace);
    mainParam().menuSelection[1] = 4;
    key(KeyCode::Return);
    auto clickTarget = [&](SceneMain::Group group, int i) {
        const PartsOfMouseTarget& t = main().target(group, i);
        ASSERT_FALSE(t.stale) << group << " " << i;
        click((t.left + t.right) / 2, (t.top + t.bottom) / 2);
    };
    clickTarget(SceneMain::UnitList, 0);
    ASSERT_EQ(main().ordersPage.chosenUnit(), 1);
    frame();
    const PartsOfMouseTarget& frameTarget = main().target(SceneMain::Group18, PageOrders::kPanelFrame);
    ASSERT_FALSE(frameTarget.stale);
    click(frameTarget.left + 4, frameTarget.bottom - 4); // the frame, below the slots
    EXPECT_EQ(mainParam().menuDepth, 3);
    EXPECT_EQ(game().units[1].bumon, Bumon::Service) << "the panel's frame is no place for standby";
    clickTarget(SceneMain::Group18, 2);
    EXPECT_EQ(mainParam().menuDepth, 4);
    EXPECT_EQ(main().ordersPage.skills.slot(), 2);
    key(KeyCode::Backspace);
    click(1230, 200); // beside the boxes
    EXPECT_EQ(game().units[1].bumon, Bumon::Standby);
}

namespace {
// The centre of a menu button and of a header control, where a player clicks.
constexpr int buttonX(int b) {
    return 60 + b * 230 + 100;
}
constexpr int kButtonY = 666;
constexpr int controlX(int c) {
    return 648 + c * 54 + 25;
}
constexpr int kControlY = 22;
} // namespace

TEST_F(SceneMainTest, AClickOpensTheButtonUnderTheMouseWhereverTheKeysRest) {
    auto opened = [this](int id) { return param(id).openRequest || param(id).active; };
    key(KeyCode::Backspace);
    key(KeyCode::Down);  // the keys rest on 履歴
    key(KeyCode::Right); // and now on メモ
    ASSERT_EQ(main().buttonFocus(), SceneMain::ButtonMemo);
    click(buttonX(SceneMain::ButtonHistory), kButtonY);
    EXPECT_TRUE(opened(SceneId::History));
    EXPECT_FALSE(opened(SceneId::Memo)) << "not the memo the keys rested on";
    param(SceneId::History).openRequest = false;
    EXPECT_EQ(main().buttonFocus(), SceneMain::ButtonHistory) << "the keys' cursor went where the mouse went";
    key(KeyCode::Right);
    ASSERT_EQ(main().buttonFocus(), SceneMain::ButtonMemo);
    click(buttonX(SceneMain::ButtonSystem), kButtonY);
    frames(3);
    EXPECT_FALSE(opened(SceneId::Memo));
    EXPECT_TRUE(opened(SceneId::SelecterFlex24)) << "the system menu";
}

TEST_F(SceneMainTest, KeysMoveTheTabWhileTheMouseRestsOnAnother) {
    key(KeyCode::Backspace);
    frame();
    const PartsOfMouseTarget& tab = main().target(SceneMain::MenuTabs, 2); // 収支報告, the first shown
    moveTo((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    frame();
    ASSERT_EQ(mainParam().menuSelection[1], 2) << "the cursor follows the mouse";
    key(KeyCode::Right);
    frames(5);
    EXPECT_EQ(mainParam().menuSelection[1], 3) << "the mouse that did not move takes nothing back";
    key(KeyCode::Return);
    EXPECT_EQ(mainParam().menuCategory, 4) << "Return opens the tab the keys chose";
}

TEST_F(SceneMainTest, PauseFreezesTheDayByKeyAndByButton) {
    game().shopOpened = 1;
    game().dayClock = 80;
    frames(61);
    const int running = game().dayClock;
    ASSERT_LT(running, 80) << "the day runs";
    for (int pauseKey : {KeyCode::P, KeyCode::Space}) {
        key(pauseKey);
        ASSERT_TRUE(main().paused());
        const int held = game().dayClock;
        frames(200);
        EXPECT_EQ(game().dayClock, held) << "paused by key " << pauseKey;
        key(pauseKey);
        EXPECT_FALSE(main().paused());
    }
    click(controlX(SceneMain::PauseButton), kControlY);
    ASSERT_TRUE(main().paused());
    const int held = game().dayClock;
    frames(200);
    EXPECT_EQ(game().dayClock, held);
    click(controlX(SceneMain::PauseButton), kControlY);
    EXPECT_FALSE(main().paused());
    frames(200);
    EXPECT_LT(game().dayClock, held);
}

TEST_F(SceneMainTest, TheGameSpeedStepsByKeyAndByButton) {
    sys->save.system.gameSpeed = 1;
    key(KeyCode::F);
    EXPECT_EQ(sys->save.system.gameSpeed, 2);
    key(KeyCode::F);
    EXPECT_EQ(sys->save.system.gameSpeed, 0);
    click(controlX(SceneMain::SpeedButton), kControlY);
    EXPECT_EQ(sys->save.system.gameSpeed, 1);
    // Fast days tick every 54 frames instead of 60.
    click(controlX(SceneMain::SpeedButton), kControlY);
    ASSERT_EQ(sys->save.system.gameSpeed, 2);
    game().shopOpened = 1;
    game().dayClock = 90;
    frames(54 * 5 + 1);
    const int fast = 90 - game().dayClock;
    key(KeyCode::F); // slow
    key(KeyCode::F); // normal
    ASSERT_EQ(sys->save.system.gameSpeed, 1);
    const int from = game().dayClock;
    frames(54 * 5 + 1);
    EXPECT_GT(fast, from - game().dayClock);
}

TEST_F(SceneMainTest, EscapeDuringAGameAsksBeforeTheReset) {
    game().shopOpened = 1;
    sys->gadget.resetQuestionAsked = true; // what Escape or F12 does during a game
    frames(30);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    const int held = game().dayClock;
    frames(120);
    EXPECT_EQ(game().dayClock, held) << "the day waits for the answer";
    key(KeyCode::Backspace); // no
    frames(30);
    EXPECT_FALSE(sys->gadget.softResetRequested);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
    EXPECT_TRUE(mainParam().receivesInput);
    sys->gadget.resetQuestionAsked = true;
    frames(30);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    returnKey(); // yes, at once: the cursor starts there
    frames(3);
    EXPECT_TRUE(sys->gadget.softResetRequested);
}

TEST_F(SceneMainTest, StockMoneyAndTheCollectorAreEachWarnedOnceADay) {
    auto popups = [this] {
        std::vector<std::string> texts;
        for (const auto& p : sys->scene.sceneGadget().popups()) texts.push_back(p.text);
        return texts;
    };
    auto saying = [&](const char* words) {
        int n = 0;
        for (const std::string& text : popups()) n += text.find(words) != std::string::npos;
        return n;
    };
    game().shopOpened = 1;
    game().money = 5000;
    game().debt = 1000;
    frames(61); // the checks run once a second; a notice stays up for 210 frames
    // The fixture's shop holds no goods: the header's counters, counted from them, are 0.
    EXPECT_EQ(saying("在庫が切れました"), 1);
    EXPECT_EQ(saying("資金が底をつき"), 0);
    EXPECT_EQ(saying("次回の徴収"), 0) << "the till covers the next collection of 100";
    game().money = 50;
    frames(61);
    EXPECT_EQ(saying("次回の徴収は【100点】"), 1);
    EXPECT_EQ(saying("資金が底をつき"), 0);
    game().money = 0;
    frames(61);
    EXPECT_EQ(saying("資金が底をつき"), 1);
    EXPECT_EQ(saying("在庫が切れました"), 1) << "said once";
    EXPECT_EQ(saying("次回の徴収"), 1) << "said once";
}
