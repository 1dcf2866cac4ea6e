/*
 * Tests the scene layer by driving it in two ways: whole frames through the scene manager with the
 * mouse sampled after each one, or a scene bound by hand to a SceneContext built from the
 * fixture's systems and updated directly. Each test gets a fresh GameSystems wired in SetUp. Edits
 * to table rows are made before the scenes are set up or opened. All scenes share one params
 * table, which the tests read to check requests, fades, visibility and dialog results. The last
 * test checks hover, tooltip delay, ripple and press depth on one mouse target against a bare
 * GadgetController.
 */
#include "app/GameSystems.h"
#include "input/PartsOfMouseTarget.h"
#include "save/SystemSave.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A scene that writes down every command it is given and claims the frame on the tick.
class RecordingScene : public SceneBase {
  public:
    void setUp() override {}
    // Appends every command in arrival order, including the 0 that heads each update's list, and
    // returns true only for 0.
    bool handleCommand(int command) override {
        received.push_back(command);
        return command == 0;
    }
    // Calls the base first so its own close work still runs, then counts, so a test can check the
    // hook fires once per close.
    void onClosed() override {
        SceneBase::onClosed();
        ++closedCalls;
    }
    // Tests clear this to look at the list of a single update.
    std::vector<int> received;
    int closedCalls = 0;
};

// Builds a new GameSystems for every test, so no scene state carries over from one test to the
// next.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
    }
    // Kept apart from SetUp so a test can change table rows first; the manager gets pointers to
    // the systems the fixture owns.
    void setUpScenes() {
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    }
    // The tables are handed out read-only; the const_cast lets a test change a row's fade frames
    // before any scene reads them.
    SceneRecord& row(int id) { return const_cast<SceneRecord&>(sys->tables.scene[id]); }
    // Runtime state of one scene, shared by the manager and by every scene bound to the same
    // params table.
    SceneParam& param(int id) { return sys->scene.params()[id]; }
    // One frame of the loop as far as scenes are concerned, with the mouse state given.
    void frame(int buttons = 0) {
        // The scenes run before this call's mouse sample, so they see the input sampled at the end
        // of the previous call.
        sys->scene.frame();
        RawInput in{};
        in.mouseButtons = buttons;
        in.mouseX = 100;
        in.mouseY = 100;
        sys->gadget.controller.sample(in);
    }

    FakePlatform platform;
    std::unique_ptr<GameSystems> sys;
};

TEST_F(SceneTest, FadeLengthsAreClampedToOneToFifteen) {
    // 40 is clamped down to 15, while -3 and 0 are clamped up to 1; open also starts the fade
    // timer at the clamped length.
    row(SceneId::Option).fadeInFrames = 40;
    row(SceneId::Option).fadeOutFrames = -3;
    row(SceneId::Memo).fadeInFrames = 0;
    setUpScenes();
    sys->scene.option.open();
    EXPECT_EQ(param(SceneId::Option).fadeLength, 15);
    EXPECT_EQ(param(SceneId::Option).fadeTimer, 15);
    sys->scene.option.close();
    EXPECT_EQ(param(SceneId::Option).fadeLength, 1);
    sys->scene.memo.open();
    EXPECT_EQ(param(SceneId::Memo).fadeLength, 1);
}

TEST_F(SceneTest, ADialogBlocksTheSceneBelowWhileOpeningAndOpenButNotWhileClosing) {
    row(SceneId::Option).fadeInFrames = 10;
    row(SceneId::Option).fadeOutFrames = 10;
    setUpScenes();
    // Main opens through a request, which the manager takes up on a later frame.
    param(SceneId::Main).openRequest = true;
    for (int i = 0; i < 3; ++i) frame(); // the overlays open on the first frame and block the second
    ASSERT_TRUE(sys->scene.main.handledAnyCommand());

    param(SceneId::Option).openRequest = true;
    // All 20 frames must count, spanning the 10-frame fade-in and ten frames with the dialog fully
    // open.
    int blockedFrames = 0;
    for (int i = 0; i < 20; ++i) {
        frame();
        if (!sys->scene.main.handledAnyCommand()) ++blockedFrames;
    }
    EXPECT_EQ(blockedFrames, 20) << "blocked during the fade-in and while the dialog is open";
    EXPECT_TRUE(param(SceneId::Option).active);

    // A close request makes the dialog closing but still visible for its fade-out, and main
    // handles commands again in that same frame.
    param(SceneId::Option).closeRequest = true;
    frame();
    EXPECT_TRUE(param(SceneId::Option).closing);
    EXPECT_TRUE(param(SceneId::Option).visible);
    EXPECT_TRUE(sys->scene.main.handledAnyCommand()) << "a closing dialog does not block";
}

TEST_F(SceneTest, AClosingSceneStaysDrawnForItsFadeAndThenCallsOnClosedOnce) {
    row(SceneId::Main).fadeOutFrames = 5;
    RecordingScene scene;
    // A scene bound by hand needs the same context the manager gives its own scenes, including the
    // shared params table.
    SceneContext ctx{&sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                     &sys->sound,  &sys->save,  &sys->tables,   &sys->scene.params()};
    scene.bind(SceneId::Main, ctx);
    scene.open();
    scene.update(false);
    scene.close();
    int visibleFrames = 0;
    // Five fade-out frames give four visible updates: the timer reads 4, 3, 2 and 1 while the
    // scene is drawn, and the update that brings it to 0 hides it.
    for (int i = 0; i < 10; ++i) {
        scene.update(false);
        if (scene.param().visible) ++visibleFrames;
    }
    EXPECT_EQ(visibleFrames, 4) << "the frame the timer reaches 0 already ends the fade";
    EXPECT_EQ(scene.closedCalls, 1);
    EXPECT_EQ(scene.snapshotImage(), 0) << "the snapshot image is given back";
}

TEST_F(SceneTest, ReopeningDuringTheFadeOutShowsTheSceneFullyAtOnce) {
    row(SceneId::Option).fadeInFrames = 10;
    row(SceneId::Option).fadeOutFrames = 10;
    setUpScenes();
    sys->scene.option.open();
    // Twelve updates are more than enough to finish the 10-frame fade-in.
    for (int i = 0; i < 12; ++i) sys->scene.option.update(false);
    sys->scene.option.close();
    // After one update into the fade-out, reopening should give timer 0, length 1, not closing and
    // full alpha, so no fade-in restarts.
    sys->scene.option.update(false);
    sys->scene.option.open();
    EXPECT_EQ(param(SceneId::Option).fadeTimer, 0);
    EXPECT_EQ(param(SceneId::Option).fadeLength, 1);
    EXPECT_FALSE(param(SceneId::Option).closing);
    sys->scene.option.drawScene();
    EXPECT_EQ(param(SceneId::Option).drawAlpha, 1.0);
}

TEST_F(SceneTest, TheOverlaysReopenOnTheFrameAfterTheyClose) {
    setUpScenes();
    frame();
    ASSERT_TRUE(param(SceneId::Guide).active);
    ASSERT_TRUE(param(SceneId::CommonParam).active);
    // Both overlays are closed directly; the manager's next frame opens them again with no request
    // from the test.
    sys->scene.upperGuide.close();
    sys->scene.upperCommonParam.close();
    frame();
    EXPECT_TRUE(param(SceneId::Guide).active);
    EXPECT_TRUE(param(SceneId::CommonParam).active);
}

TEST_F(SceneTest, ClosingTheTitleEndsTheLoopOnTheNextFrame) {
    row(SceneId::Title).fadeOutFrames = 15;
    setUpScenes();
    for (int i = 0; i < 5; ++i) frame();
    // False here means some open scene claimed the frame.
    EXPECT_FALSE(sys->gadget.noSceneClaimed);
    sys->scene.title.close();
    frame();
    EXPECT_TRUE(sys->gadget.noSceneClaimed) << "a closing scene claims nothing, though it still fades";
    EXPECT_TRUE(param(SceneId::Title).visible);
}

TEST_F(SceneTest, ResetLeavesOnlyTheTitleOpen) {
    setUpScenes();
    param(SceneId::Main).openRequest = true;
    for (int i = 0; i < 3; ++i) frame();
    sys->scene.reset();
    // Checked over every record: only Title is active, and every scene takes input again,
    // including Main, which was opened before the reset.
    for (const SceneParam& r : sys->scene.params().records) {
        EXPECT_EQ(r.active, r.sceneId == SceneId::Title) << r.sceneId;
        EXPECT_TRUE(r.receivesInput);
    }
}

// Asks a question from its click handler, as the game's scenes do.
class AskingScene : public RecordingScene {
  public:
    bool handleCommand(int command) override {
        RecordingScene::handleCommand(command);
        // Polls on each left press; the expectations show poll giving 0 while the question is
        // pending and the dialog's result once it has closed.
        if (command == Command::LeftPress) answer = request->poll(param(), SceneId::SelecterFlex24);
        return command == 0;
    }
    // Points at the shared selecter slot and is set before bind.
    SceneGadgetSelecterFlex* request = nullptr;
    int answer = -1;
};

TEST_F(SceneTest, AModalQuestionFreezesTheAskerUntilTheDialogAnswers) {
    setUpScenes();
    AskingScene asker;
    asker.request = &sys->scene.sceneGadget().selecterFlex1;
    SceneContext ctx{&sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                     &sys->sound,  &sys->save,  &sys->tables,   &sys->scene.params()};
    asker.bind(SceneId::Main, ctx);
    asker.open();
    asker.update(false);

    // A left press is sampled and built into commands, and inputAvailable is set by hand, so the
    // next update delivers LeftPress.
    sys->gadget.controller.sample(RawInput{.mouseButtons = 1});
    sys->gadget.controller.buildCommands();
    sys->gadget.controller.inputAvailable = true;
    asker.update(false);
    // The first poll files the question: it answers 0, the asker stops taking input, and the
    // dialog gets an open request.
    EXPECT_EQ(asker.answer, 0);
    EXPECT_FALSE(asker.param().receivesInput);
    EXPECT_TRUE(param(SceneId::SelecterFlex24).openRequest);

    // The notice of an earlier closing is not taken for the answer.
    param(SceneId::SelecterFlex24).closedNotice = true;
    sys->gadget.controller.buildCommands(); // the devices moved on; the asker's list did not
    asker.received.clear();
    // Two updates deliver the same frozen list, 0 then LeftPress, and each poll still gives 0 in
    // spite of the stale closed notice.
    asker.update(false);
    asker.update(false);
    EXPECT_EQ(asker.received, (std::vector<int>{0, Command::LeftPress, 0, Command::LeftPress}));
    EXPECT_EQ(asker.answer, 0);

    sys->scene.selecterFlex24.update(false); // takes the request and opens
    asker.update(false);
    EXPECT_EQ(asker.answer, 0);
    // The result is set before close; the next poll returns 7, gives input back and clears the
    // closed notice.
    param(SceneId::SelecterFlex24).dialogResult = 7;
    sys->scene.selecterFlex24.close();
    asker.update(false);
    EXPECT_EQ(asker.answer, 7);
    EXPECT_TRUE(asker.param().receivesInput);
    EXPECT_FALSE(param(SceneId::SelecterFlex24).closedNotice);

    // Two button-free samples come before the rebuild, so the rebuilt list carries no press.
    sys->gadget.controller.sample(RawInput{});
    sys->gadget.controller.sample(RawInput{});
    sys->gadget.controller.buildCommands();
    asker.received.clear();
    asker.update(false);
    EXPECT_EQ(asker.received, (std::vector<int>{0})) << "the list thaws after the answer";
}

TEST_F(SceneTest, OnlyTargetsDrawnInTheLastFrameCanBeHovered) {
    setUpScenes();
    RecordingScene scene;
    SceneContext ctx{&sys->gadget, &sys->event, &sys->graphics, &sys->scene.sceneGadget(),
                     &sys->sound,  &sys->save,  &sys->tables,   &sys->scene.params()};
    scene.bind(SceneId::Main, ctx);
    // Both targets are registered as one group before the scene opens.
    PartsOfMouseTarget targets[2];
    scene.addTargetGroup(targets, 2);
    scene.open();
    sys->gadget.controller.sample(RawInput{.mouseX = 50, .mouseY = 50});

    scene.drawScene(); // marks both stale; the scene lays out only the first
    targets[0].layOut(0, 0, 100, 100);
    // Direct field writes give target 1 the same rectangle without layOut, so it stays as
    // drawScene left it.
    targets[1].left = 0;
    targets[1].top = 0;
    targets[1].right = 100;
    targets[1].bottom = 100;
    // The mouse sits at 50,50, inside both rectangles.
    scene.update(false);
    scene.update(false);
    EXPECT_TRUE(targets[0].hovered);
    EXPECT_FALSE(targets[1].hovered) << "same rectangle, but not laid out in the last draw";
}

TEST(MouseTarget, HoverFollowsTheRectangleTheWindowAndTheHelpDelay) {
    GadgetController controller;
    controller.reset();
    PartsOfMouseTarget target;
    // The rectangle runs from 10,10 to 20,20.
    target.layOut(10, 10, 20, 20);
    target.rippleOnHover = true;
    bool any = false;

    controller.sample(RawInput{.mouseX = 20, .mouseY = 20}); // edges are inclusive
    target.updateHover(controller, any, true, 2);
    EXPECT_TRUE(target.hovered);
    EXPECT_TRUE(any);
    EXPECT_EQ(target.rippleCount(), 1);
    // Eighteen more updates make 19 hovered frames with no tooltip; the next one shows it.
    for (int i = 0; i < 18; ++i) target.updateHover(controller, any, true, 2);
    EXPECT_FALSE(target.showTooltip);
    target.updateHover(controller, any, true, 2);
    EXPECT_TRUE(target.showTooltip) << "fast help after 20 hovered frames";
    EXPECT_EQ(target.tooltipDelay, 20);
    EXPECT_EQ(target.rippleCount(), 1) << "a ripple only when the hover starts";

    controller.sample(RawInput{.mouseX = 5000, .mouseY = 15}); // beyond the screen: nothing changes
    target.updateHover(controller, any, true, 2);
    EXPECT_TRUE(target.hovered);

    // x 21 is one past the right edge, so the hover ends and its frame count goes back to 0.
    controller.sample(RawInput{.mouseX = 21, .mouseY = 15});
    target.updateHover(controller, any, true, 1);
    EXPECT_FALSE(target.hovered);
    EXPECT_EQ(target.hoverFrames, 0);

    // The button is held over three samples, then comes 20 hovered updates; the press depth stops
    // at 11.
    controller.sample(RawInput{.mouseX = 15, .mouseY = 15, .mouseButtons = 1});
    controller.sample(RawInput{.mouseX = 15, .mouseY = 15, .mouseButtons = 1});
    controller.sample(RawInput{.mouseX = 15, .mouseY = 15, .mouseButtons = 1});
    for (int i = 0; i < 20; ++i) target.updateHover(controller, any, true, 0);
    EXPECT_EQ(target.pressDepth, 11) << "press depth is capped";
    EXPECT_FALSE(target.showTooltip);

    // An inactive window drops the hover and the press depth, even with the pointer inside and the
    // button down.
    controller.sample(RawInput{.mouseX = 15, .mouseY = 15, .mouseButtons = 1, .windowActive = false});
    target.updateHover(controller, any, true, 0);
    EXPECT_FALSE(target.hovered);
    EXPECT_EQ(target.pressDepth, 0);
}

} // namespace
