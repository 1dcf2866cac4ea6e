/*
 * Drives the application headless against a fake platform and temporary data and save folders.
 * SetUp builds the game systems, the save store and the application, loads saves, then starts up,
 * so each test begins after the logo with the title open. Tests step frames one by one, or feed an
 * input script keyed by loop frame, and check scenes, save records, frame counters and whether
 * frame() says the loop goes on.
 */
#include "app/Application.h"
#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/KeyCodes.h"
#include "save/GameState.h"
#include "save/SaveStore.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    // loadSaves runs before startUp; by the end of startUp the system save files are on disk, as
    // the first test checks.
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        data.setRoot(dataDir.path());
        saveFolder.setRoot(saveDir.path());
        saves = std::make_unique<SaveStore>(sys->save, saveFolder, diagnostics);
        options.headless = true;
        app = std::make_unique<Application>(*sys, data, *saves, options);
        app->loadSaves();
        app->startUp(platform);
    }

    TempFolder dataDir, saveDir;
    FileStore data, saveFolder;
    std::ostringstream diagnostics;
    GameOptions options;
    FakePlatform platform;
    std::unique_ptr<GameSystems> sys;
    std::unique_ptr<SaveStore> saves;
    std::unique_ptr<Application> app;
};

TEST_F(ApplicationTest, StartUpShowsTheLogoAndOpensTheTitle) {
    EXPECT_EQ(platform.loadedPaths.front(), "resource\\bg\\logo.png");
    EXPECT_EQ(platform.flips, 90 + 40) << "90 frames of fade-in, 40 of fade-out";
    EXPECT_TRUE(sys->scene.params()[SceneId::Title].active);
    EXPECT_EQ(saveFolder.fileSize("savesys.dat"), 28877) << "defaults written at once";
    EXPECT_EQ(saveFolder.fileSize("savesysReaded.dat"), 882);
}

TEST_F(ApplicationTest, TheGameStateStartsEmptiedLikeAfterAReset) {
    auto emptied = std::make_unique<GameState>();
    resetGameState(*emptied);
    EXPECT_EQ(sys->save.game.itemInstances[0].itemRow, -1);
    EXPECT_EQ(sys->save.game.itemInstances[39].itemRow, -1);
    // memcmp compares the whole GameState byte for byte with one emptied by resetGameState, so any
    // field start-up leaves different shows up.
    EXPECT_EQ(std::memcmp(&sys->save.game, emptied.get(), sizeof(GameState)), 0);
}

TEST_F(ApplicationTest, EveryFrameCountsBothPlayTimes) {
    int system = sys->save.system.systemFrameCount;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app->frame());
    EXPECT_EQ(sys->save.system.systemFrameCount, system + 5);
    EXPECT_EQ(sys->save.game.gameFrameCount, 5);

    // The counts come from save files, which may hold anything: they stop at the limit.
    const struct {
        // Counts stop at the top rather than wrap: INT32_MAX - 2 plus five frames ends at
        // INT32_MAX, while negative counts just count on, -3 becoming 2 and INT32_MIN becoming
        // INT32_MIN + 5.
        int32_t before, after;
    } cases[] = {
        {INT32_MAX - 2, INT32_MAX},
        {INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN + 5},
        {-3, 2},
    };
    for (const auto& c : cases) {
        sys->save.system.systemFrameCount = c.before;
        sys->save.game.gameFrameCount = c.before;
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(app->frame());
        EXPECT_EQ(sys->save.system.systemFrameCount, c.after) << c.before;
        EXPECT_EQ(sys->save.game.gameFrameCount, c.after) << c.before;
    }
}

TEST_F(ApplicationTest, EscapeOutsideTheShopResetsToTheTitleWithAnEmptyGameAndLocksThePad) {
    // Outside the shop (here the title, with a game's records filled) Escape resets at once.
    app->setInputScript(InputScript{});
    // One frame with an empty script, then twenty more, come before the scripted Escape at loop
    // frame 21.
    ASSERT_TRUE(app->frame());
    for (int i = 0; i < 20; ++i) app->frame();
    ASSERT_FALSE(sys->scene.params()[SceneId::Main].active);
    // These records are set only to be read after the reset, to tell which areas it clears and
    // which survive.
    sys->save.game.units[0].level = 42;
    sys->save.game.eventFlags[3] = 1;
    sys->save.work.flagArea[5] = 1;
    sys->save.system.bgmVolume = 77;

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("21 keydown Escape\n22 keyup Escape\n", error)) << error;
    app->setInputScript(script);
    while (app->loopFrame() < 23) app->frame();

    EXPECT_TRUE(sys->scene.params()[SceneId::Title].active);
    EXPECT_EQ(sys->save.game.units[0].level, 42) << "the unit records survive the reset";
    EXPECT_EQ(sys->save.game.eventFlags[3], 0);
    EXPECT_EQ(sys->save.game.itemInstances[0].itemRow, -1);
    EXPECT_EQ(sys->save.work.flagArea[5], 0);
    EXPECT_EQ(sys->save.system.bgmVolume, 77) << "the system save is not touched";
    // A padLock above 50 and no soft reset left pending show the reset has finished and input is
    // held back.
    EXPECT_GT(sys->gadget.controller.padLock, 50);
    EXPECT_FALSE(sys->gadget.softResetRequested);
}

TEST_F(ApplicationTest, EscapeInTheShopDoesNotResetByItself) {
    // In the shop Escape only asks (the question and its answers are the shop's own tests).
    app->setInputScript(InputScript{});
    // openRequest opens the shop on the next frame; closing the title afterwards leaves the shop
    // as the active scene.
    sys->scene.params()[SceneId::Main].openRequest = true;
    ASSERT_TRUE(app->frame());
    sys->scene.title.close();
    for (int i = 0; i < 20; ++i) app->frame();
    ASSERT_TRUE(sys->scene.params()[SceneId::Main].active);
    sys->save.game.eventFlags[3] = 1;

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("21 keydown Escape\n22 keyup Escape\n", error)) << error;
    app->setInputScript(script);
    while (app->loopFrame() < 40) app->frame();

    EXPECT_TRUE(sys->scene.params()[SceneId::Main].active);
    EXPECT_FALSE(sys->scene.params()[SceneId::Title].active);
    EXPECT_EQ(sys->save.game.eventFlags[3], 1) << "the game is kept";
}

TEST_F(ApplicationTest, TheLoopEndsOnTheFrameAfterTheTitleClosesWithoutCounting) {
    // The overlays open after the first frame and claim the second while they fade in.
    ASSERT_TRUE(app->frame());
    ASSERT_TRUE(app->frame());
    // The title closes only after the two overlay frames, so the third frame is the one that ends
    // the loop.
    sys->scene.title.close();
    int system = sys->save.system.systemFrameCount;
    int flips = platform.flips;
    EXPECT_FALSE(app->frame());
    EXPECT_EQ(sys->save.system.systemFrameCount, system);
    EXPECT_EQ(platform.flips, flips);
}

TEST_F(ApplicationTest, AltReturnOnTheQuitEntryOnlySwitchesTheScreenModeAndReturnAloneQuits) {
    // Return skips the intro and opens the menu; Up from no entry lands on the last one, quit.
    const std::string toQuitEntry = "5 keydown Return\n6 keyup Return\n10 keydown Return\n11 keyup Return\n"
                                    "20 keydown Up\n21 keyup Up\n";
    struct Case {
        const char* keys;
        bool quits;
    };
    // The Alt cases differ in release order, LAlt let go after Return and RAlt before it, and
    // neither quits; Return alone on the quit entry quits.
    const Case cases[] = {
        {"30 keydown LAlt\n31 keydown Return\n40 keyup Return\n41 keyup LAlt\n", false},
        {"30 keydown RAlt\n31 keydown Return\n32 keyup RAlt\n40 keyup Return\n", false},
        {"30 keydown Return\n31 keyup Return\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // SetUp runs again for each case, replacing the systems, save store and application so
        // each key sequence starts from a fresh start-up.
        SetUp();
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(toQuitEntry + c.keys, error)) << error;
        app->setInputScript(script);
        bool running = true;
        while (running && app->loopFrame() < 60) running = app->frame();
        EXPECT_EQ(!running, c.quits);
        if (!c.quits) {
            EXPECT_TRUE(sys->scene.params()[SceneId::Title].active);
            EXPECT_TRUE(sys->scene.params()[SceneId::SelecterFlex24].active) << "the menu is still open";
        }
    }
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheLoop) {
    ASSERT_TRUE(app->frame());
    platform.windowClosed = true;
    EXPECT_FALSE(app->frame());
}

} // namespace
