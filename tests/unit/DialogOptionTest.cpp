/*
 * Drives the option dialog through the fixture's frames, clicks and keys, and checks what ends up
 * in the system save. It covers slider positions turned into volumes, the shown bar easing toward
 * a setting, buttons and switches, the reset, saving on a right-button close, and keyboard focus.
 * Most tests first open the dialog with openDialog, which sends an open request and expects the
 * dialog to be active after two frames. Settings are read back through SystemSave fields or raw
 * byte and int32 offsets. One test reloads the written file into a fresh SaveDataBlock.
 */
#include "platform/FileStore.h"
#include "save/SaveStore.h"
#include "support/DialogFixture.h"
#include "support/TempFolder.h"

#include <filesystem>

namespace {

class OptionDialogTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        scenes = {&option()};
    }
    SceneDialogOption& option() { return sys->scene.option; }
    SystemSave& system() { return sys->save.system; }
    // Two frames are expected to carry the dialog through its opening: the asserts need it active
    // with the opening phase over, so the clicks that follow reach a ready dialog.
    void openDialog() {
        param(SceneId::Option).openRequest = true;
        frames(2);
        ASSERT_TRUE(param(SceneId::Option).active);
        ASSERT_FALSE(param(SceneId::Option).opening);
    }
};

TEST_F(OptionDialogTest, SliderPositionsGiveVolumesClampedToTheBar) {
    const struct {
        int x, volume;
    } cases[] = {{384, 0}, {434, 0}, {440, 0}, {758, 50}, {1081, 99}, {1082, 100}, {1132, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(SceneDialogOption::sliderValue(SceneDialogOption::kBgmSlider, c.x), c.volume) << c.x;
}

TEST_F(OptionDialogTest, AClickAtTheFarLeftMutesAndTheBarShrinksAThirdPerFrame) {
    openDialog();
    // Twenty frames let the shown bar grow from 0 to the default 40 before the click.
    frames(20);
    ASSERT_EQ(option().shownBgmVolume, 40) << "the bar grew from 0 to the setting after opening";

    // x = 390 is left of the point where the scale starts, so the setting becomes 0 at once, while
    // the shown bar only follows frame by frame.
    click(390, 130);
    EXPECT_EQ(system().bgmVolume, 0);
    std::vector<int> shown{option().shownBgmVolume};
    for (int i = 0; i < 8; ++i) {
        frame();
        shown.push_back(option().shownBgmVolume);
    }
    // The expected list matches keeping two thirds of the shown value each frame, truncated: 40 ×
    // 2/3 = 26, 26 × 2/3 = 17, then 11, 7, 4, 2, 1 and 0, where it stays.
    EXPECT_EQ(shown, (std::vector<int>{26, 17, 11, 7, 4, 2, 1, 0, 0}));
    EXPECT_EQ(system().seVolume, 40) << "the other slider is left alone";
}

TEST_F(OptionDialogTest, ButtonsSetSpeedPauseAndSwitchesAndCategoriesFlip) {
    openDialog();
    // Speed buttons sit 170 pixels apart starting at x = 429; index 2 is the fast button, and the
    // click lands 10 pixels in from its left edge.
    click(429 + 170 * 2 + 10, 250); // fast
    EXPECT_EQ(system().gameSpeed, 2);
    click(599 + 10, 360); // menus do not pause
    EXPECT_EQ(system().menusDoNotPause, 1);
    click(952 + 5, 300); // frame-rate display off
    EXPECT_EQ(system().byteAt(27826), 0);
    EXPECT_EQ(system().byteAt(27828), 1) << "the placement switch beside it stays";
    // The two category buttons are 210 pixels apart. The clicks check that the second button flips
    // byte 27823 while byte 27822 is left untouched, and that a second click on it turns the byte
    // back to 1.
    click(430 + 20, 485 + 20); // category 4
    EXPECT_EQ(system().byteAt(27821), 0);
    click(640 + 20, 485 + 20); // category 5 is byte 27823, not 27822
    EXPECT_EQ(system().byteAt(27823), 0);
    EXPECT_EQ(system().byteAt(27822), 1);
    click(640 + 20, 485 + 20);
    EXPECT_EQ(system().byteAt(27823), 1);
}

TEST_F(OptionDialogTest, ResetRestoresEverySettingWithTheKeyAssignmentButKeepsPlayData) {
    // Before the dialog opens, every setting is moved off its default and play data is filled in,
    // so the reset has values to restore and values it must keep.
    system().rightReleaseAction = 7;
    system().spaceAction = 1;
    system().bgmVolume = 90;
    system().gameSpeed = 0;
    system().muteAll = 1;
    system().setByteAt(27817, 0);
    system().setJingleVolume(12);
    system().systemFrameCount = 123456;
    system().gamesStarted = 5;
    system().carriedValues[0] = 9;
    system().historyUnlocked[3] = 1;
    system().eventRead[446] = 1;
    openDialog();

    // The expected values that follow are the defaults the reset writes; the last five checks are
    // play data that must come through unchanged.
    click(900, 520);
    EXPECT_EQ(system().rightReleaseAction, 3);
    EXPECT_EQ(system().spaceAction, 4);
    EXPECT_EQ(system().bgmVolume, 40);
    EXPECT_EQ(system().gameSpeed, 1);
    EXPECT_EQ(system().muteAll, 0);
    EXPECT_EQ(system().byteAt(27817), 1);
    EXPECT_EQ(system().jingleVolumeChoice, 0);
    EXPECT_EQ(system().systemFrameCount, 123456);
    EXPECT_EQ(system().gamesStarted, 5);
    EXPECT_EQ(system().carriedValues[0], 9);
    EXPECT_EQ(system().historyUnlocked[3], 1);
    EXPECT_TRUE(system().prologueSeen());
}

TEST_F(OptionDialogTest, OnlyTheRightButtonWritesTheSystemSave) {
    TempFolder temp;
    FileStore folder(temp.path());
    // The auto saver is pointed at a store backed by a temporary folder, so whether savesys.dat
    // exists shows whether the dialog wrote the system save.
    SaveStore store(sys->save, folder);
    sys->scene.sceneGadget().autoSaver.setStore(&store);
    const std::string file = temp.file("savesys.dat");

    openDialog();
    // x = 1100 is right of the bar, so the BGM volume clamps to 100; the change stays in memory
    // across the first close and only reaches the file with the second.
    click(1100, 130);
    ASSERT_EQ(system().bgmVolume, 100);
    param(SceneId::Option).closeRequest = true;
    frames(20);
    EXPECT_FALSE(param(SceneId::Option).visible);
    EXPECT_FALSE(std::filesystem::exists(file)) << "closed by a request: nothing written";

    openDialog();
    click(958, 250); // full screen
    // Only a right-button close writes: the file already exists while the dialog is still closing.
    rightClick();
    EXPECT_TRUE(param(SceneId::Option).closing);
    ASSERT_TRUE(std::filesystem::exists(file));
    // A separate SaveDataBlock and SaveStore read the file back, so the checks see what was
    // written rather than the live settings.
    auto reloaded = std::make_unique<SaveDataBlock>();
    SaveStore reader(*reloaded, folder);
    ASSERT_TRUE(reader.loadSystem());
    EXPECT_EQ(reloaded->system.bgmVolume, 100);
    EXPECT_EQ(reloaded->system.int32At(24156), 2) << "the window choice is saved";
    EXPECT_TRUE(reloaded->system.fullScreenWanted());
}

TEST_F(OptionDialogTest, FullScreenAndJingleVolumeActAtOnceAndLiveInTheirOwnBytes) {
    // Binding the sound system lets the jingle player read its volume setting from the save.
    sys->sound.bind(&platform, &sys->save, &sys->tables);
    EXPECT_EQ(sys->sound.me.volumeSetting(), 40) << "until chosen, jingles follow the BGM volume";
    openDialog();

    click(958, 250);
    EXPECT_TRUE(platform.fullScreen);
    // The window choice is kept as an int32 at offset 24156: 2 after switching to full screen, 1
    // after switching back.
    EXPECT_EQ(system().int32At(24156), 2);
    click(958, 250);
    EXPECT_FALSE(platform.fullScreen);
    EXPECT_EQ(system().int32At(24156), 1);

    click(380, 310); // the jingle slider's far left: silent, no longer following the BGM
    // Any choice on the jingle slider sets the int32 at 24152 to 1, after which the jingle volume
    // no longer follows the BGM volume of 40.
    EXPECT_EQ(system().int32At(24152), 1);
    EXPECT_EQ(sys->sound.me.volumeSetting(), 0);
    click(380 + 130, 310); // half of the 260-pixel bar
    EXPECT_EQ(sys->sound.me.volumeSetting(), 50);
    EXPECT_EQ(system().meVolume, 0) << "the jingle slider leaves the ME volume byte untouched";
}

TEST_F(OptionDialogTest, ArrowKeysWalkTheTargetsMoveSlidersAndReturnDecides) {
    openDialog();
    // No control has focus until an arrow key is pressed; the first Down lands on the BGM slider,
    // index 0.
    EXPECT_EQ(option().focus(), -1);
    padKey(PadBit::Down);
    EXPECT_EQ(option().focus(), 0);
    // On a slider the sideways keys step the volume by 5: 40 → 45, then two Lefts give 35.
    padKey(PadBit::Right);
    EXPECT_EQ(system().bgmVolume, 45);
    padKey(PadBit::Left);
    padKey(PadBit::Left);
    EXPECT_EQ(system().bgmVolume, 35);
    // Two Downs move from the slider to the slow speed button, and Return presses the focused
    // button.
    padKey(PadBit::Down);
    padKey(PadBit::Down);
    returnKey();
    EXPECT_EQ(system().gameSpeed, 0) << "the slow button";
    padKey(PadBit::Right); // on a button the sideways keys walk on
    padKey(PadBit::Right);
    padKey(PadBit::Right);
    returnKey();
    EXPECT_TRUE(platform.fullScreen);
    // Two Ups from the full-screen button reach the medium speed button, whose help text is then
    // on the help line.
    padKey(PadBit::Up);
    padKey(PadBit::Up);
    returnKey();
    EXPECT_EQ(system().gameSpeed, 1);
    EXPECT_TRUE(option().helpLine(0) == "ゲームスピードを中くらいにします。") << "the cursor's help is shown";
}

TEST_F(OptionDialogTest, SavedVolumesOffTheScaleShowAndMoveFromTheNearestEnd) {
    const struct {
        int32_t saved;
        int shown, afterRight, afterLeft;
    } cases[] = {
        {INT32_MAX, 100, 100, 95},
        {1000, 100, 100, 95},
        {INT32_MIN, 0, 5, 0},
        {-1, 0, 5, 0},
    };
    // Each case writes an out-of-range saved volume. The shown bars clamp it to 0..100, and a key
    // step starts from the clamped value, so INT32_MAX steps left to 95 and INT32_MIN steps right
    // to 5.
    openDialog();
    padKey(PadBit::Down); // the cursor on the BGM slider
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        for (int32_t* volume : {&system().bgmVolume, &system().seVolume}) *volume = c.saved;
        // Twenty frames let both shown bars settle on the clamped value.
        frames(20);
        EXPECT_EQ(option().shownBgmVolume, c.shown);
        EXPECT_EQ(option().shownSeVolume, c.shown);
        // The volume is written back before each key because the previous step replaced it.
        system().bgmVolume = c.saved;
        padKey(PadBit::Right);
        EXPECT_EQ(system().bgmVolume, c.afterRight);
        system().bgmVolume = c.saved;
        padKey(PadBit::Left);
        EXPECT_EQ(system().bgmVolume, c.afterLeft);
    }
}

} // namespace
