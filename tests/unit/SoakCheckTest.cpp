/*
 * Tests two helpers for soak runs: a watcher of the save folder and a seeded source of random
 * input. The fixture writes a system save and slots 0 and 10 through SaveStore. Each save test
 * starts a SaveFolderCheck with begin(), which takes the folder as it is at that moment. It then
 * harms or rewrites files and calls check(), and problem() must name what went wrong. The input
 * tests turn MonkeyInput frames into text so whole runs can be compared, then count each kind of
 * input over a long run.
 */
#include "app/MonkeyInput.h"
#include "app/SaveFolderCheck.h"
#include "app/ScreenTargets.h"
#include "platform/FileStore.h"
#include "platform/KeyCodes.h"
#include "save/SaveDataBlock.h"
#include "save/SaveStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// A save folder with a system save and two slots written by the game's own store.
class SaveFolderCheckTest : public ::testing::Test {
  protected:
    // Builds a fresh data block and store and rewrites all three files each time it is called,
    // which lets the damage test call it again before every case.
    void SetUp() override {
        block = std::make_unique<SaveDataBlock>();
        block->game.invalid = 0;
        block->game.money = 1234;
        store = std::make_unique<SaveStore>(*block, folder, quiet);
        ASSERT_TRUE(store->saveSystem());
        ASSERT_TRUE(store->saveSlot(0));
        ASSERT_TRUE(store->saveSlot(10));
    }

    // Reads the byte at the offset and writes it back XORed with a nonzero mask, so the byte
    // always changes and the file keeps its size. The stream is opened for both reading and
    // writing so that nothing is truncated.
    void flipByte(const std::string& name, std::streamoff offset) {
        std::fstream file(temp.file(name), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(offset);
        char c = 0;
        file.get(c);
        file.seekp(offset);
        file.put(static_cast<char>(c ^ 0x5A));
    }

    TempFolder temp;
    FileStore folder{temp.path()};
    std::ostringstream quiet;
    std::unique_ptr<SaveDataBlock> block;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveFolderCheckTest, SoundFilesAndNewWritesPass) {
    SaveFolderCheck check(folder);
    check.begin();
    EXPECT_TRUE(check.check()) << check.problem();
    ASSERT_TRUE(store->saveSlot(3));
    store->rotateAutoSaves();
    EXPECT_TRUE(check.check()) << check.problem();
}

TEST_F(SaveFolderCheckTest, DamageOrLossAfterTheStartFails) {
    struct Case {
        const char* what;
        std::function<void()> harm;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"a payload byte of a slot", [&] { flipByte("save0.dat", 2000); }, "save0.dat"},
        {"the tag of the system save", [&] { flipByte("savesys.dat", 0); }, "savesys.dat"},
        {"a cut slot", [&] { std::filesystem::resize_file(temp.file("save10.dat"), 500); }, "save10.dat"},
        {"the system save removed", [&] { std::filesystem::remove(temp.file("savesys.dat")); }, "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calling SetUp again rewrites all three files, which undoes the previous case's harm,
        // including a removed system save.
        SetUp();
        SaveFolderCheck check(folder);
        check.begin();
        // The harm comes after begin(), so the check must count it as damage done during the run.
        c.harm();
        EXPECT_FALSE(check.check());
        EXPECT_NE(check.problem().find(c.named), std::string::npos) << check.problem();
    }
}

TEST_F(SaveFolderCheckTest, FilesDamagedBeforeTheRunAreThePlayersNotTheRuns) {
    // Damage done before begin() is part of the starting state, so check() must not report it.
    flipByte("save0.dat", 2000);
    SaveFolderCheck check(folder);
    check.begin();
    EXPECT_TRUE(check.check()) << check.problem();
    // Written again by the game, the slot is sound and watched from then on.
    ASSERT_TRUE(store->saveSlot(0));
    EXPECT_TRUE(check.check()) << check.problem();
}

// The samples of a run, as text, for comparing runs.
std::string samples(uint64_t seed, int frames, const ScreenTargets& targets, RawInput* last = nullptr) {
    // The same RawInput is handed to fill every frame, so anything fill leaves in it carries into
    // the next frame, as in the counting test below.
    MonkeyInput monkey(seed);
    RawInput state{};
    std::ostringstream out;
    for (int f = 0; f < frames; ++f) {
        monkey.fill(state, targets);
        out << state.mouseX << ',' << state.mouseY << ',' << state.mouseButtons << ',' << state.wheel << ','
            << state.padBits;
        // Held keys are listed by code after the mouse and pad values, so two runs compare equal
        // only if every key matches on every frame.
        for (int code = 0; code < 256; ++code)
            if (state.keys[static_cast<size_t>(code)]) out << ' ' << code;
        out << '\n';
    }
    if (last) *last = state;
    return out.str();
}

TEST(MonkeyInputTest, SameSeedSameInputAndEveryKindOfInputComes) {
    ScreenTargets none;
    EXPECT_EQ(samples(5, 3000, none), samples(5, 3000, none));
    EXPECT_NE(samples(5, 3000, none), samples(6, 3000, none));

    MonkeyInput monkey(11);
    RawInput state{};
    RawInput previous{};
    int clicks = 0, rightClicks = 0, wheels = 0, escapes = 0, f12s = 0, returns = 0, pads = 0, outside = 0;
    // 200000 frames give rare inputs, such as Escape or F12 presses, room to show up at least
    // once.
    for (int f = 0; f < 200000; ++f) {
        monkey.fill(state, none);
        clicks += (state.mouseClicked & 1) != 0;
        rightClicks += (state.mouseButtons & 2) != 0;
        wheels += state.wheel != 0;
        // Key presses, not the frames they are held.
        auto pressed = [&](int code) { return state.keys[code] != 0 && previous.keys[code] == 0; };
        escapes += pressed(KeyCode::Escape);
        f12s += pressed(KeyCode::F12);
        returns += pressed(KeyCode::Return);
        pads += state.padBits != 0;
        // Counts mouse positions outside a 1280 by 720 area, which the monkey must also reach.
        outside += state.mouseX < 0 || state.mouseY < 0 || state.mouseX >= 1280 || state.mouseY >= 720;
        // A click is a press and release between two samples: it always reads as down.
        if (state.mouseClicked) {
            ASSERT_EQ(state.mouseClicked & ~state.mouseButtons, 0);
        }
        previous = state;
    }
    // Every counter must be above zero. The ratio check after this uses integer division, so with
    // 20000 clicks the Escape and F12 presses together must stay below 1000.
    for (int n : {clicks, rightClicks, wheels, escapes, f12s, returns, pads, outside}) EXPECT_GT(n, 0);
    // Starting over must stay rare, or the run would never leave the title.
    EXPECT_LT(escapes + f12s, clicks / 20);
}

} // namespace
