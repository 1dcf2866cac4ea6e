#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/RecordingPlatform.h"
#include "save/SaveStore.h"
#include "save/SystemSave.h"
#include "save/TurnEndStep.h"
#include "support/GatedFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The scene pass over empty tables with the save dialogs reading and writing a temporary folder.
class SaveDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        resetGameState(sys->save.game);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
        files.setRoot(folder.path());
        saves = std::make_unique<SaveStore>(sys->save, files);
        sys->scene.sceneGadget().autoSaver.setStore(saves.get());
    }
    SceneParam& param(int id) { return sys->scene.params()[id]; }

    void frame() {
        sys->scene.frame();
        sys->gadget.controller.sample(in);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void click(int x, int y) {
        in.mouseX = x;
        in.mouseY = y;
        frame();
        in.mouseButtons = 1;
        frame();
        in.mouseButtons = 0;
        frames(2);
    }
    void clickRow(int r) {
        click(400, SceneDialogSaveFile::kRowTop + SceneDialogSaveFile::kRowPitch * r + 20);
    }
    void answer(int x) {
        frames(3);
        ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
        frames(SceneDialogBase::kEntranceFrames);
        click(x, 380);
        frames(3);
    }
    void answerYes() { answer(520); }
    // Opens a dialog and lets it read every slot file.
    void openDialog(int id) {
        param(id).openRequest = true;
        frames(SceneDialogBase::kEntranceFrames + MenuSaveFile::kSlots + 5);
    }
    // A game with a pattern in its last region, so that a round trip is seen byte for byte.
    void fillGame() {
        auto* bytes = reinterpret_cast<uint8_t*>(&sys->save.game);
        for (size_t i = offsetof(GameState, reserved326228); i < sizeof(GameState); ++i)
            bytes[i] = static_cast<uint8_t>(i * 31 + 7);
        sys->save.game.invalid = 0;
        sys->save.game.money = 4321;
        sys->save.game.stage = 2;
        sys->save.game.dayClock = 99; // preparation
        sys->save.game.turnEndStep = TurnEndStep::DayEnd;
        sys->save.game.startStep = 3; // the opening sequence of the game is behind it
        sys->save.game.gameFrameCount = 60 * 60 * 75;
    }

    TempFolder folder;
    FileStore files;
    std::unique_ptr<SaveStore> saves;
    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
    RawInput in{};
};

TEST_F(SaveDialogTest, ASavedGameLoadsBackByteForByte) {
    fillGame();
    const std::vector<uint8_t> saved(reinterpret_cast<uint8_t*>(&sys->save.game),
                                     reinterpret_cast<uint8_t*>(&sys->save.game) + sizeof(GameState));
    openDialog(SceneId::SaveDialog);
    clickRow(3);
    answerYes();
    EXPECT_EQ(sys->save.system.lastSavedSlot, 3);
    EXPECT_TRUE(std::filesystem::exists(folder.file("save3.dat")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("savesys.dat")));
    EXPECT_FALSE(param(SceneId::SaveDialog).active);

    resetGameState(sys->save.game);
    openDialog(SceneId::LoadDialog);
    EXPECT_TRUE(sys->scene.loadDialog.menu().entry(3).hasData);
    EXPECT_FALSE(sys->scene.loadDialog.menu().entry(4).hasData);
    // The slot's copy is the saved game byte for byte; loading puts it over the game state.
    EXPECT_EQ(std::memcmp(saved.data(), &sys->scene.loadDialog.menu().entry(3).buffer, sizeof(GameState)), 0);
    clickRow(3);
    answerYes();
    EXPECT_EQ(sys->save.game.money, 4321);
    EXPECT_EQ(sys->save.game.stage, 2);
    // The region no running logic writes yet came over unchanged.
    const size_t from = offsetof(GameState, reserved326228) + 2700, to = offsetof(GameState, eventFlags);
    EXPECT_EQ(
        std::memcmp(saved.data() + from, reinterpret_cast<const uint8_t*>(&sys->save.game) + from, to - from),
        0);
    EXPECT_TRUE(param(SceneId::Main).openRequest || param(SceneId::Main).active);
    EXPECT_TRUE(sys->save.system.prologueSeen());
}

// The list before its files are read, the last saved row under the mouse, and the detail panel.
TEST_F(SaveDialogTest, RowsAndTheDetailPanelShowWhatTheyShould) {
    for (int k : {325, 326, 327}) { // the load dialog's normal, hovered and last-saved rows
        ImageRecord& r = sys->tables.image[static_cast<size_t>(k)];
        r.valid = true;
        r.handle = 5000 + k;
        r.cellWidth = 392;
        r.cellHeight = 43;
    }
    fillGame();
    openDialog(SceneId::SaveDialog);
    clickRow(3);
    answerYes();
    ASSERT_EQ(sys->save.system.lastSavedSlot, 3);
    frames(20);

    std::vector<std::string> shown;
    auto count = [&](const char* text) { return std::count(shown.begin(), shown.end(), text); };
    sys->graphics.textTrace = &shown;
    param(SceneId::LoadDialog).openRequest = true;
    frames(3); // open, no file read yet
    EXPECT_GE(count("セーブデータがありません"), 10);
    shown.clear();
    frames(SceneDialogBase::kEntranceFrames + MenuSaveFile::kSlots + 5);

    in.mouseX = 400;
    in.mouseY = SceneDialogSaveFile::kRowTop + SceneDialogSaveFile::kRowPitch * 3 + 20;
    frames(3);
    ASSERT_TRUE(sys->scene.loadDialog.row(3).hovered);
    // The last saved picture wins over the hover.
    ASSERT_NE(sys->tables.image[327].handle, sys->tables.image[326].handle);
    EXPECT_EQ(sys->scene.loadDialog.row(3).image, sys->tables.image[327].handle);
    shown.clear();
    frame();
    sys->graphics.textTrace = nullptr;
    for (const char* label :
         {"ターン数", "評判", "お客", "防犯", "生産", "料理", "素材", "資金", "借金", "クレナＰ"})
        EXPECT_EQ(count(label), 1) << label;
}

TEST_F(SaveDialogTest, SavingOutsidePreparationIsRefusedWithAMessage) {
    fillGame();
    sys->save.game.dayClock = 80;
    openDialog(SceneId::SaveDialog);
    clickRow(0);
    frames(3);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active);
    EXPECT_FALSE(std::filesystem::exists(folder.file("save0.dat")));
    // The refusal is played as a system message.
    EXPECT_TRUE(param(SceneId::Message).active);
    ASSERT_FALSE(sys->event.playing.empty());
    EXPECT_EQ(sys->event.playing.front().command, "SYSTEM");
}

TEST_F(SaveDialogTest, ADamagedSlotShowsAsDamagedAndCannotBeLoaded) {
    std::ofstream(folder.file("save1.dat"), std::ios::binary) << "not a save file at all";
    openDialog(SceneId::LoadDialog);
    const MenuSaveFile::Entry& damaged = sys->scene.loadDialog.menu().entry(1);
    EXPECT_TRUE(damaged.loaded);
    EXPECT_FALSE(damaged.hasData);
    EXPECT_TRUE(damaged.damaged);
    EXPECT_FALSE(sys->scene.loadDialog.menu().entry(2).damaged); // no file: empty, not damaged
    EXPECT_FALSE(sys->scene.loadDialog.row(1).enabled);
    clickRow(1);
    frames(3);
    EXPECT_FALSE(param(SceneId::SelecterYesNo).active);

    // Saving over it asks with its own question, and a refusal keeps the file.
    param(SceneId::LoadDialog).closeRequest = true;
    frames(20);
    fillGame();
    openDialog(SceneId::SaveDialog);
    clickRow(1);
    frames(3);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    ASSERT_TRUE(sys->scene.saveDialog.menu().entry(1).damaged);
    EXPECT_NE(sys->scene.sceneGadget().selecterYesNo.question.find("\x89\xf3"), std::string::npos); // 壊
    answer(760);                                                                                    // no
    std::ifstream kept(folder.file("save1.dat"), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "not a save file at all");
}

TEST_F(SaveDialogTest, AFailedWriteIsToldAndLeavesTheMarkWhereItWas) {
    fillGame();
    // A file where the save folder should be: nothing can be written there.
    std::ofstream(folder.file("blocker"), std::ios::binary) << "x";
    files.setRoot(folder.file("blocker/save"));
    saves->startBackgroundWrites();
    sys->save.system.lastSavedSlot = 5;
    openDialog(SceneId::SaveDialog);
    clickRow(0);
    answerYes();
    saves->finishWrites();
    frames(3);
    // The player is told in a notice that waits for acknowledgement.
    EXPECT_TRUE(param(SceneId::SelecterYesOnly).active);
    EXPECT_NE(sys->scene.selecterYesOnly.notice.find("\x83\x5A\x81\x5B\x83\x75"),
              std::string::npos); // セーブ
    // The slot that was not written is not marked as the one saved last.
    EXPECT_EQ(sys->save.system.lastSavedSlot, 5);
}

// The frame that answers "yes" hands the write over and goes on: frames keep running while the
// disk holds the write, and the slot is marked the last saved only once its file is there.
TEST_F(SaveDialogTest, FramesRunOnWhileTheDiskHoldsTheSave) {
    GatedFileStore gated(folder.path());
    saves = std::make_unique<SaveStore>(sys->save, gated);
    sys->scene.sceneGadget().autoSaver.setStore(saves.get());
    saves->startBackgroundWrites();
    fillGame();
    openDialog(SceneId::SaveDialog);
    gated.shut();
    clickRow(4);
    answerYes();
    gated.waitUntilEntered(1);
    frames(30);
    EXPECT_FALSE(param(SceneId::SaveDialog).active);
    EXPECT_NE(sys->save.system.lastSavedSlot, 4);
    EXPECT_FALSE(std::filesystem::exists(folder.file("save4.dat")));
    // The dialog opened again meanwhile waits for the disk before it reads the slots.
    param(SceneId::SaveDialog).openRequest = true;
    frames(SceneDialogBase::kEntranceFrames + 5);
    EXPECT_FALSE(sys->scene.saveDialog.menu().entry(0).loaded);

    gated.open();
    saves->finishWrites();
    EXPECT_EQ(sys->save.system.lastSavedSlot, 4);
    frames(MenuSaveFile::kSlots + 2);
    EXPECT_TRUE(sys->scene.saveDialog.menu().entry(4).hasData);
    auto other = std::make_unique<SaveDataBlock>();
    SaveStore reader(*other, gated);
    ASSERT_TRUE(reader.loadSystem());
    EXPECT_EQ(other->system.lastSavedSlot, 4);
    saves.reset(); // before the gated store it writes to
}

TEST_F(SaveDialogTest, TheWheelSwitchesTheLoadDialogsPagesOnly) {
    openDialog(SceneId::LoadDialog);
    EXPECT_FALSE(sys->scene.loadDialog.automaticPage());
    EXPECT_EQ(sys->scene.loadDialog.slotOfRow(0), 0);
    in.wheel = -1;
    frame();
    in.wheel = 0;
    frames(4);
    EXPECT_TRUE(sys->scene.loadDialog.automaticPage());
    EXPECT_EQ(sys->scene.loadDialog.slotOfRow(2), 12);
    param(SceneId::LoadDialog).closeRequest = true;
    frames(20);

    openDialog(SceneId::SaveDialog);
    in.wheel = -1;
    frame();
    in.wheel = 0;
    frames(4);
    EXPECT_EQ(sys->scene.saveDialog.slotOfRow(2), 2);
    // Opening either dialog starts on the manual page again.
    param(SceneId::SaveDialog).closeRequest = true;
    frames(20);
    openDialog(SceneId::LoadDialog);
    EXPECT_FALSE(sys->scene.loadDialog.automaticPage());
}

} // namespace
