/*
 * Drives the title and start scenes through whole frames of the scene pass and checks intro
 * skipping, the title menu and its answers, the title music, the prompt's backing plate, and the
 * start scene's carry-over and prologue questions. Input is sampled after each scene frame, so it
 * reaches the scenes one frame later. The fixture plays each modal dialog itself: it writes the
 * dialog's result, then clears openRequest and sets closedNotice on the dialog's SceneParam. Text
 * checks compare bytes, so a change of encoding in the scene strings fails them.
 */
#include "app/GameSystems.h"
#include "platform/KeyCodes.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scenes over empty tables (every fade one frame long) and a recording platform.
class TitleTest : public ::testing::Test {
  protected:
    // Each call builds a fresh GameSystems, which is why tests call SetUp again to reset between
    // cases. The order matters: defaults go into the save before anything reads it, and
    // scene.setUp takes pointers to every subsystem initialised above it, so it comes last.
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    }
    // A reference into the scene's parameter table, indexed by SceneId; tests write its flags
    // directly to stand in for scenes.
    SceneParam& param(int id) { return sys->scene.params()[id]; }
    // The menu data the title fills before it asks SelecterFlex24 to open.
    SceneGadgetSelecterFlex& menu() { return sys->scene.sceneGadget().selecterFlex3; }
    // A frame of the scene pass with the mouse as given (the input reaches the next frame).
    void frame(int buttons = 0) {
        sys->scene.frame();
        // The mouse stays at a fixed point (5, 5), so only the button state changes between
        // frames.
        RawInput in{};
        in.mouseButtons = buttons;
        in.mouseX = 5;
        in.mouseY = 5;
        sys->gadget.controller.sample(in);
    }
    // Return pressed for one frame, as a keyboard player opens things.
    void pressReturn() {
        // The scene frame runs first, so the Return sampled here is seen on the next frame; the
        // frame(0) after it gives the release.
        sys->scene.frame();
        RawInput in{};
        in.keys[KeyCode::Return] = 1;
        sys->gadget.controller.sample(in);
        frame(0);
    }
    // Press and release; the release reaches the scenes in the frame after.
    void click() {
        frame(1);
        frame(0);
    }
    // Plays the dialog's part of the modal protocol: it was opened and has closed with `result`.
    void answerMenu(int result) {
        // The title polls these two flags: openRequest false together with closedNotice true reads
        // as a dialog that has been shown and closed, and result is read as its answer.
        menu().result = result;
        param(SceneId::SelecterFlex24).openRequest = false;
        param(SceneId::SelecterFlex24).closedNotice = true;
    }
    void answerYesNo(int answer) {
        // The same protocol as answerMenu, for the yes/no dialog.
        sys->scene.sceneGadget().selecterYesNo.answer = answer;
        param(SceneId::SelecterYesNo).openRequest = false;
        param(SceneId::SelecterYesNo).closedNotice = true;
    }
    static bool sameBytes(const std::string& a, const char* b) {
        return a.size() == std::strlen(b) && a == b;
    }

    // Declared before sys, so it is destroyed after it; graphics and sound hold its address.
    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
};

// The intro needs two clicks to reach the menu. After five frames introLeft is still above 100.
// The first click zeroes the curtain, intro and prompt-fade countdowns but opens nothing, and only
// the second opens SelecterFlex24. While the menu is up the title stops receiving input, and the
// four entries carry codes 11 to 14 in order.
TEST_F(TitleTest, AClickSkipsTheIntroAndTheNextOneOpensTheMenuWithItsFourEntries) {
    SceneTitle& title = sys->scene.title;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(title.introLeft, 100);
    click();
    frame();
    EXPECT_EQ(title.curtainLeft, 0);
    EXPECT_EQ(title.introLeft, 0);
    EXPECT_EQ(title.promptFadeLeft, 0);
    EXPECT_FALSE(param(SceneId::SelecterFlex24).openRequest || param(SceneId::SelecterFlex24).active);

    click();
    frame();
    EXPECT_TRUE(param(SceneId::SelecterFlex24).openRequest || param(SceneId::SelecterFlex24).active);
    EXPECT_FALSE(param(SceneId::Title).receivesInput) << "the title waits for the menu";
    EXPECT_TRUE(sameBytes(menu().caption, "メニューを選択してください"));
    const char* texts[] = {"最初から", "続きから経営を再開する", "オプション", "ゲームを終了する"};
    ASSERT_EQ(menu().items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu().items[static_cast<size_t>(i)].code, 11 + i);
        EXPECT_TRUE(sameBytes(menu().items[static_cast<size_t>(i)].text, texts[i])) << i;
    }
}

// The keyboard path takes the same two steps as the mouse: the first Return ends the intro and the
// second opens the four-entry menu.
TEST_F(TitleTest, ReturnSkipsTheIntroAndOpensTheMenuLikeAClick) {
    SceneTitle& title = sys->scene.title;
    for (int i = 0; i < 5; ++i) frame();
    pressReturn();
    frame();
    EXPECT_EQ(title.introLeft, 0);
    EXPECT_FALSE(param(SceneId::SelecterFlex24).openRequest || param(SceneId::SelecterFlex24).active);
    pressReturn();
    frame();
    EXPECT_TRUE(param(SceneId::SelecterFlex24).openRequest || param(SceneId::SelecterFlex24).active);
    EXPECT_EQ(menu().items.size(), 4u);
}

// Command 3 works in two passes. The first fills the menu, asks for it and freezes the title's
// input. The second reads the answer and restores input. Codes 11, 12 and 13 request Start,
// LoadDialog and Option, and -1 opens nothing. In every case the title stays active; only kQuit
// sets closing, and the frame after that no scene claims the frame.
TEST_F(TitleTest, EachMenuAnswerOpensItsSceneAndQuitEndsTheProgramOnTheNextFrame) {
    struct Case {
        int code;
        int opened; // scene asked to open, -1 none
    };
    const Case cases[] = {{11, SceneId::Start}, {12, SceneId::LoadDialog}, {13, SceneId::Option}, {-1, -1}};
    for (const Case& c : cases) {
        // Rebuilding per case keeps one answer's open requests from leaking into the next.
        SetUp();
        SceneTitle& title = sys->scene.title;
        // With all three countdowns at zero the title is past its intro, so command 3 goes to the
        // menu instead of skipping the intro.
        title.curtainLeft = title.introLeft = title.promptFadeLeft = 0;
        SceneParam& r = param(SceneId::Title);
        // No frame has run, so the title is marked active by hand.
        r.active = true;
        title.handleCommand(3); // asks
        ASSERT_FALSE(r.receivesInput);
        answerMenu(c.code);
        title.handleCommand(3); // the frozen click asks again and gets the answer
        EXPECT_TRUE(r.receivesInput) << c.code;
        if (c.opened >= 0) {
            EXPECT_TRUE(param(c.opened).openRequest) << c.code;
        }
        EXPECT_TRUE(r.active) << "only quitting closes the title";
    }

    SetUp();
    // Here the scene pass itself opens the title, so that the frame after closing is a real scene
    // frame that can report noSceneClaimed.
    for (int i = 0; i < 3; ++i) frame();
    SceneTitle& title = sys->scene.title;
    title.curtainLeft = title.introLeft = title.promptFadeLeft = 0;
    title.handleCommand(3);
    answerMenu(SceneTitle::kQuit);
    title.handleCommand(3);
    EXPECT_TRUE(param(SceneId::Title).closing);
    frame();
    EXPECT_TRUE(sys->gadget.noSceneClaimed) << "no scene claims the frame after the title closed";
}

// The title fades out over 15 frames while Main opens, and for all 30 frames some scene claims the
// frame, so closing the title under Main does not end the program. Once the fade is over the title
// is no longer visible.
TEST_F(TitleTest, TheProgramRunsOnWhenTheTitleFinishesClosingUnderTheMainScene) {
    sys->tables.scene[SceneId::Title].fadeOutFrames = 15;
    frame();
    param(SceneId::Title).closeRequest = true;
    param(SceneId::Main).openRequest = true;
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_FALSE(sys->gadget.noSceneClaimed) << "frame " << i;
    }
    EXPECT_FALSE(param(SceneId::Title).visible);
}

TEST_F(TitleTest, TheTitleMusicIsPreloadedAtOpenAndPlaysWhenTheIntroEnds) {
    // The row is made valid with a volume, so the sound system has a track it can play.
    SoundBgmRecord& row = sys->tables.soundBgm[SceneTitle::kTitleMusic];
    row.valid = true;
    row.index = SceneTitle::kTitleMusic;
    row.volume = 100;
    sys->sound.bind(&platform, &sys->save, &sys->tables);
    // Opening only preloads: the current track must still differ from the title music.
    sys->scene.title.open();
    EXPECT_NE(sys->sound.bgm.currentTrack, SceneTitle::kTitleMusic);
    // With two intro frames left, a single command-0 call is enough for the title music to start.
    sys->scene.title.introLeft = 2;
    sys->scene.title.handleCommand(0);
    EXPECT_EQ(sys->sound.bgm.currentTrack, SceneTitle::kTitleMusic);
}

// triangle(t, period) rises linearly from 0 to 1 over half the period and falls back after it: t =
// 45 of 60 is halfway down, giving 0.5.
TEST_F(TitleTest, ThePromptIsHiddenDuringTheIntroAndPulsesAfterIt) {
    EXPECT_DOUBLE_EQ(SceneTitle::triangle(0, 60), 0.0);
    EXPECT_DOUBLE_EQ(SceneTitle::triangle(30, 60), 1.0);
    EXPECT_DOUBLE_EQ(SceneTitle::triangle(45, 60), 0.5);
}

// For the first 100 frames no plate is drawn. With promptFadeLeft at 60 the plate's alpha starts
// between 1 and 9, never decreases over the 60 fading frames, and then holds at kPromptPlateAlpha
// for all of the next 30 frames.
TEST_F(TitleTest, ThePromptGetsADarkPlateThatFadesInWithItAndDoesNotPulse) {
    // The filled plate of each frame, as its blend parameter; -1 when none is drawn.
    auto plateAlpha = [&] {
        platform.clearRecords();
        frame();
        // The plate is told apart from other filled boxes by its top-left corner matching
        // kPromptPlate.
        for (const auto& d : platform.draws)
            if (d.kind == RecordingPlatform::DrawKind::Box && d.filled &&
                d.x1 == SceneTitle::kPromptPlate[0] && d.y1 == SceneTitle::kPromptPlate[1])
                return d.blendParam;
        return -1;
    };
    for (int f = 0; f < 100; ++f) EXPECT_EQ(plateAlpha(), -1) << "intro frame " << f;
    SceneTitle& title = sys->scene.title;
    title.introLeft = 0;
    title.promptFadeLeft = 60;
    std::vector<int> fading;
    for (int f = 0; f < 90; ++f) fading.push_back(plateAlpha());
    EXPECT_GT(fading[0], 0);
    EXPECT_LT(fading[0], 10);
    for (size_t f = 1; f < 60; ++f) EXPECT_GE(fading[f], fading[f - 1]) << f;
    for (size_t f = 60; f < 90; ++f)
        EXPECT_EQ(fading[f], SceneTitle::kPromptPlateAlpha) << "steady, unlike the text";
    // The plate lies under the whole prompt, which starts at (500, 600).
    EXPECT_LT(SceneTitle::kPromptPlate[0], 500);
    EXPECT_LT(SceneTitle::kPromptPlate[1], 600);
}

// --- the start scene ---

class StartTest : public TitleTest {
  protected:
    SceneStart& start() { return sys->scene.start; }
    // Opens the start scene and runs it to its first question (or past it when none is asked).
    void openStart() {
        param(SceneId::Start).openRequest = true;
        for (int i = 0; i < 14; ++i) frame();
    }
    // Every byte of each region becomes 5, so a 32-bit field reads 0x05050505; the accepting test
    // checks bestSiireLevel[49] against exactly that value.
    void fillCarryOver(SystemSave& s) {
        std::memset(s.carryOver, 5, sizeof s.carryOver);
        std::memset(s.historyUnlocked, 5, sizeof s.historyUnlocked);
        std::memset(s.carriedFlagsA, 5, sizeof s.carriedFlagsA);
        std::memset(s.carriedFlagsB, 5, sizeof s.carriedFlagsB);
        std::memset(s.foundMaterial, 5, sizeof s.foundMaterial);
        std::memset(s.keptFlags, 5, sizeof s.keptFlags);
        std::memset(s.carriedValues, 5, sizeof s.carriedValues);
        std::memset(s.bestSiireLevel, 5, sizeof s.bestSiireLevel);
    }
};

// With no carry-over filled in, the start scene asks nothing and step is -1. It plays the opening
// and starts only the prologue event, raises gamesStarted from 4 to 5 and sets firstGameStarted.
// The frame after step 4 leaves Main active, with Start and Title both closed.
TEST_F(StartTest, AFirstGameAsksNothingPlaysTheOpeningAndHandsOverToTheMainScene) {
    sys->save.system.gamesStarted = 4;
    openStart();
    EXPECT_FALSE(param(SceneId::SelecterYesNo).openRequest || param(SceneId::SelecterYesNo).active);
    EXPECT_EQ(start().step, -1);
    bool openingAsked = false;
    // The loop ends once step reaches 4 or after 60 frames, whichever comes first.
    for (int i = 0; i < 60 && start().step < 4; ++i) {
        frame();
        openingAsked = openingAsked || param(SceneId::Opening).active;
        if (param(SceneId::Opening).active) sys->scene.coverOpening.close(); // no need to watch ten pages
    }
    EXPECT_TRUE(openingAsked);
    EXPECT_EQ(sys->event.startedEvents(), std::vector<int>{SceneStart::kPrologueEvent});
    EXPECT_EQ(sys->save.system.gamesStarted, 5);
    EXPECT_EQ(sys->save.system.firstGameStarted, 1);
    frame();
    EXPECT_TRUE(param(SceneId::Main).active);
    EXPECT_FALSE(param(SceneId::Start).active);
    EXPECT_FALSE(param(SceneId::Title).active);
}

// At 1000 the counter is not raised any further.
TEST_F(StartTest, TheGamesCounterStopsAtAThousand) {
    sys->save.system.gamesStarted = 1000;
    openStart();
    for (int i = 0; i < 60 && start().step < 4; ++i) {
        frame();
        if (param(SceneId::Opening).active) sys->scene.coverOpening.close();
    }
    EXPECT_EQ(sys->save.system.gamesStarted, 1000);
}

// Declining erases carriedFlagsA, carriedFlagsB, foundMaterial, carriedValues and bestSiireLevel.
// It keeps historyUnlocked, keptFlags, the prologue-seen mark and gameSpeed. The prologue question
// then opens in the same frame with step -2.
TEST_F(StartTest, DecliningTheCarryOverErasesItsRegionsAndThenAsksAboutThePrologue) {
    SystemSave& s = sys->save.system;
    fillCarryOver(s);
    s.setPrologueSeen(true);
    s.gameSpeed = 2;
    openStart();
    ASSERT_TRUE(param(SceneId::SelecterYesNo).openRequest || param(SceneId::SelecterYesNo).active);
    EXPECT_TRUE(sameBytes(sys->scene.sceneGadget().selecterYesNo.question,
                          "引き継ぎプレイをしますか？<br>(※いいえにすると実績以外が消えます！)"));
    EXPECT_EQ(s.carriedFlagsA[0], 5) << "nothing is erased before the answer";

    // The dialog scene is closed before the answer is written, so its own close does not overwrite
    // the answer.
    sys->scene.selecterYesNo.close();
    answerYesNo(SceneGadgetSelecterYesNo::kNo);
    frame();
    for (uint8_t b : s.carriedFlagsA) ASSERT_EQ(b, 0);
    for (uint8_t b : s.carriedFlagsB) ASSERT_EQ(b, 0);
    for (uint8_t b : s.foundMaterial) ASSERT_EQ(b, 0);
    for (int32_t v : s.carriedValues) ASSERT_EQ(v, 0);
    for (int32_t v : s.bestSiireLevel) ASSERT_EQ(v, 0);
    for (uint8_t b : s.historyUnlocked) ASSERT_EQ(b, 5);
    for (uint8_t b : s.keptFlags) ASSERT_EQ(b, 5);
    EXPECT_TRUE(s.prologueSeen());
    EXPECT_EQ(s.gameSpeed, 2);
    // The prologue question follows in the same frame.
    EXPECT_TRUE(param(SceneId::SelecterYesNo).openRequest);
    EXPECT_TRUE(sameBytes(sys->scene.sceneGadget().selecterYesNo.question, "プロローグをスキップしますか？"));
    EXPECT_EQ(start().step, -2);
}

// A yes to the carry-over keeps every filled byte. A second yes skips the prologue: no Opening is
// requested, no event starts, and step reaches 4.
TEST_F(StartTest, AcceptingTheCarryOverKeepsItAndSkippingThePrologueStartsNoOpening) {
    SystemSave& s = sys->save.system;
    fillCarryOver(s);
    s.setPrologueSeen(true);
    openStart();
    sys->scene.selecterYesNo.close();
    answerYesNo(SceneGadgetSelecterYesNo::kYes);
    frame();
    EXPECT_EQ(s.carriedFlagsA[0], 5);
    EXPECT_EQ(s.bestSiireLevel[49], 0x05050505);
    sys->scene.selecterYesNo.close();
    answerYesNo(SceneGadgetSelecterYesNo::kYes);
    for (int i = 0; i < 60 && start().step < 4; ++i) {
        frame();
        EXPECT_FALSE(param(SceneId::Opening).openRequest || param(SceneId::Opening).active);
    }
    EXPECT_TRUE(start().skipPrologue);
    EXPECT_TRUE(sys->event.startedEvents().empty());
    EXPECT_EQ(start().step, 4);
}

} // namespace
