// The save writer's thread beside the game thread: a held or failing disk never holds up the
// caller, the files come out whole and in the order asked, and quitting waits for them.
#include "save/SaveDataBlock.h"
#include "save/SaveRecordFile.h"
#include "save/SaveStore.h"
#include "support/GatedFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

class SaveWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        block = std::make_unique<SaveDataBlock>();
        applySystemDefaults(block->system);
        resetGameState(block->game);
        store = std::make_unique<SaveStore>(*block, files, log);
        store->setFailureListener([this](SaveStore::SaveKind kind, int slot) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            failures.emplace_back(kind, slot);
        });
        store->startBackgroundWrites();
    }
    void TearDown() override {
        files.open();
        store.reset();
    }

    // What slot n holds on disk: its money, or -1 when it does not read as a game.
    int moneyIn(int slot) {
        auto read = std::make_unique<GameState>();
        SaveStore reader(*block, files, log);
        if (!reader.loadSlotInto(*read, slot)) return -1;
        return read->money;
    }
    int lastSavedOnDisk() {
        auto other = std::make_unique<SaveDataBlock>();
        SaveStore reader(*other, files, log);
        return reader.loadSystem() ? other->system.lastSavedSlot : -2;
    }

    TempFolder folder;
    GatedFileStore files{folder.path()};
    std::ostringstream log;
    std::unique_ptr<SaveDataBlock> block;
    std::unique_ptr<SaveStore> store;
    std::vector<std::pair<SaveStore::SaveKind, int>> failures;
    const std::thread::id gameThread = std::this_thread::get_id();
};

TEST_F(SaveWriterTest, AskingReturnsWhileTheDiskIsHeldAndTheSnapshotIsWhatWasAsked) {
    files.shut();
    block->game.money = 111;
    bool completed = false;
    bool written = false;
    // The dialog's flow: the slot is marked only once its file is on disk.
    store->saveSlot(3, [&](bool ok) {
        EXPECT_EQ(std::this_thread::get_id(), gameThread);
        completed = true;
        written = ok;
        if (!ok) return;
        block->system.lastSavedSlot = 3;
        store->saveSystem();
    });
    files.waitUntilEntered(1); // the writer is inside the disk, held there
    // The game goes on meanwhile: frames deliver nothing, the state moves on, more saves queue.
    for (int frame = 0; frame < 5; ++frame) store->deliverFinished();
    block->game.money = 222;
    store->autoSave();
    EXPECT_TRUE(store->writesPending());
    EXPECT_FALSE(completed);
    EXPECT_EQ(block->system.lastSavedSlot, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("save3.dat")));

    files.open();
    store->finishWrites();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(written);
    EXPECT_EQ(moneyIn(3), 111);  // as it was when asked
    EXPECT_EQ(moneyIn(10), 222); // the turn end asked later, with the later state
    EXPECT_EQ(lastSavedOnDisk(), 3);
    EXPECT_TRUE(failures.empty());
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveWriterTest, TheRingKeepsItsOrderWhenTurnsEndFasterThanTheDisk) {
    files.shut();
    for (int turn = 1; turn <= 12; ++turn) {
        block->game.money = turn;
        store->autoSave();
    }
    files.waitUntilEntered(1);
    EXPECT_TRUE(store->writesPending());
    files.open();
    store->finishWrites();
    // Slot 10 is the newest; the two oldest turns fell off the end of the ring.
    for (int slot = 10; slot <= 19; ++slot) EXPECT_EQ(moneyIn(slot), 12 - (slot - 10)) << slot;
    EXPECT_TRUE(failures.empty());
}

TEST_F(SaveWriterTest, AFailedWriteIsToldOnTheGameThreadAndLeavesTheOlderFile) {
    block->game.money = 5;
    ASSERT_TRUE(store->saveSlot(2));
    store->finishWrites();
    ASSERT_EQ(moneyIn(2), 5);

    files.failWritesTo("save2.dat");
    block->game.money = 6;
    bool written = true;
    store->saveSlot(2, [&](bool ok) {
        written = ok;
        if (ok) block->system.lastSavedSlot = 2;
    });
    store->finishWrites();
    EXPECT_FALSE(written);
    EXPECT_EQ(block->system.lastSavedSlot, 0); // never marked
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, SaveStore::SaveKind::Slot);
    EXPECT_EQ(failures[0].second, 2);
    EXPECT_EQ(moneyIn(2), 5); // the older game is still there, whole

    // The ring reports its own failure, and the next turn end writes it again.
    files.failWritesTo("save10.dat");
    store->autoSave();
    store->finishWrites();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].first, SaveStore::SaveKind::AutoRing);
    files.stopFailing();
    block->game.money = 7;
    store->autoSave();
    store->finishWrites();
    EXPECT_EQ(moneyIn(10), 7);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(SaveWriterTest, QuittingWaitsForTheWriteOnItsWay) {
    files.shut();
    block->game.money = 42;
    store->saveSlot(7);
    files.waitUntilEntered(1);
    std::atomic<bool> quit{false};
    std::thread quitter([&] {
        store.reset(); // the game's end: the store goes, and with it the writer
        quit = true;
    });
    // The write is held, so the store cannot have gone yet.
    EXPECT_FALSE(quit.load());
    EXPECT_EQ(files.done(), 0);
    files.open();
    quitter.join();
    EXPECT_TRUE(quit.load());
    EXPECT_EQ(moneyIn(7), 42);
}

} // namespace
