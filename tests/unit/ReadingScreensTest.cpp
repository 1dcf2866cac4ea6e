/*
 * Drives the message log, history and memo dialogs through whole scene frames, with table rows and
 * save flags set by hand and a recording platform catching the draws. Each test raises a scene's
 * open request, runs frames, and then checks counts, cursor or page positions, or in the memo case
 * a click that starts an event. Input goes into a raw input struct that the controller samples
 * after each scene frame, so a change reaches the scene only on the frame after it is set.
 */
#include "app/GameSystems.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The log, history and memo screens over hand-made table rows, driven through the scene pass.
class ReadingScreensTest : public ::testing::Test {
  protected:
    // System defaults come first, then the gadgets are bound to the tables and save. The scene is
    // set up last because it takes pointers to every other system.
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    }
    SceneParam& param(int id) { return sys->scene.params()[id]; }
    void frame() {
        sys->scene.frame();
        sys->gadget.controller.sample(in);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The wheel is turned for one frame and then left at rest for four, so the turn is sampled and
    // acted on before the next one. In these tests 1 moves back or up and -1 moves forward.
    void wheel(int direction) {
        in.wheel = direction;
        frame();
        in.wheel = 0;
        frames(4);
    }

    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
    RawInput in{};
};

TEST_F(ReadingScreensTest, TheLogScrollsAPageAWheelTurnWithinItsLines) {
    ManagerEventDetail m;
    m.command = "SYSTEM";
    for (int i = 0; i < 60; ++i) {
        m.textLines = {"line " + std::to_string(i), "-", "-"};
        sys->event.logLine(m, "");
    }
    param(SceneId::MessageLog).openRequest = true;
    frames(3);
    MenuMessageLog& log = sys->scene.messageLog.menu();
    // Sixty logged entries give 120 rows, two per entry.
    ASSERT_EQ(log.count(), 120);
    EXPECT_EQ(log.cursor(), 120 - MenuMessageLog::kVisibleRows); // the newest lines end the view
    wheel(1);                                                    // up: a page back
    EXPECT_EQ(log.cursor(), 120 - MenuMessageLog::kVisibleRows - MenuMessageLog::kPageRows);
    // Six more pages reach the top, and the cursor stops at 0 rather than going below it.
    for (int i = 0; i < 6; ++i) wheel(1);
    EXPECT_EQ(log.cursor(), 0);
    wheel(-1);
    EXPECT_EQ(log.cursor(), MenuMessageLog::kPageRows);
    frames(30);
    // After 30 frames the row at the cursor has eased to its resting y of 3.
    EXPECT_EQ(log.line(MenuMessageLog::kPageRows).y, 3); // eased into place
}

// The log stands on the dialogs' blurred picture of the screen below it, and only a move that
// fits within its lines makes a sound.
TEST_F(ReadingScreensTest, TheLogHasTheDialogBackdropAndClampedMovesAreSilent) {
    ManagerEventDetail m;
    m.command = "SYSTEM";
    for (int i = 0; i < 20; ++i) {
        m.textLines = {"line " + std::to_string(i), "-", "-"};
        sys->event.logLine(m, "");
    }
    param(SceneId::MessageLog).openRequest = true;
    frames(3);
    // The dialog's snapshot image must be among the recorded draws; one draw with its handle is
    // enough.
    const int snapshot = sys->scene.messageLog.snapshotImage();
    ASSERT_NE(snapshot, 0);
    bool backdrop = false;
    for (const RecordingPlatform::DrawCall& d : platform.draws) backdrop = backdrop || d.handle == snapshot;
    EXPECT_TRUE(backdrop);

    MenuMessageLog& log = sys->scene.messageLog.menu();
    const int last = log.cursor();
    ASSERT_GT(last, 3);
    // A move that does not fit is clamped and returns false even though the cursor changed, here
    // from the last line to 0.
    EXPECT_FALSE(log.scroll(-MenuMessageLog::kPageRows)); // clamped at the first line
    EXPECT_EQ(log.cursor(), 0);
    EXPECT_FALSE(log.scroll(-1));
    EXPECT_TRUE(log.scroll(1));
    EXPECT_FALSE(log.scroll(MenuMessageLog::kPageRows)); // clamped at the last
    EXPECT_EQ(log.cursor(), last);
}

TEST_F(ReadingScreensTest, HistoryCountsListedAndUnlockedEntries) {
    for (int i = 1; i <= 30; ++i) {
        AchivementHistoryRecord& row = sys->tables.achivementHistory[static_cast<size_t>(i)];
        row.valid = true;
        // Row 5 holds only "-" and is left out, so 29 of the 30 rows are listed.
        row.col9 = i == 5 ? "-" : "entry " + std::to_string(i);
    }
    sys->save.system.historyUnlocked[2] = 1;
    sys->save.system.historyUnlocked[5] = 1; // not listed
    sys->save.system.historyUnlocked[30] = 1;
    param(SceneId::History).openRequest = true;
    frames(3);
    SceneDialogHistory& history = sys->scene.history;
    EXPECT_EQ(history.listedCount(), 29);
    // Only 2 and 30 count, because row 5 is unlocked but not listed.
    EXPECT_EQ(history.unlockedCount(), 2);
    EXPECT_EQ(history.lastPage(), 1);
    // Two turns down stop at the last page, 1, and one turn up returns to page 0.
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(history.page(), 1);
    wheel(1);
    EXPECT_EQ(history.page(), 0);
}

TEST_F(ReadingScreensTest, MemoGroupsStartPagesAndAMemoReplaysItsEvent) {
    struct Tip {
        int record, group, event;
        bool unlocked;
    };
    const Tip tips[] = {
        {1, 1, 101, true}, {2, 1, 102, true}, {3, 2, 103, true}, {4, 2, 104, false}, {5, 4, 105, true}};
    for (const Tip& t : tips) {
        AchivementTipsRecord& row = sys->tables.achivementTips[static_cast<size_t>(t.record)];
        row.valid = true;
        row.event = t.event;
        row.memoGroup = t.group;
        row.text = "memo " + std::to_string(t.record);
        sys->save.game.tipShown[t.record] = t.unlocked ? 1 : 0;
    }
    param(SceneId::Memo).openRequest = true;
    frames(3);
    SceneDialogMemo& memo = sys->scene.memo;
    // Each group starts a page of 16 entries. Group 1 fills 0 and 1, group 2 starts at 16, and
    // group 4 starts at 32 because the empty group 3 takes no page. A locked or absent entry reads
    // -1.
    EXPECT_EQ(memo.entry(0), 1);
    EXPECT_EQ(memo.entry(1), 2);
    EXPECT_EQ(memo.entry(2), -1);
    EXPECT_EQ(memo.entry(16), 3);  // group 2 on page 1
    EXPECT_EQ(memo.entry(17), -1); // memo 4 is locked
    EXPECT_EQ(memo.entry(32), 5);  // group 4 on page 2
    EXPECT_EQ(memo.lastPage(), 2);

    // Waits out the entrance frames, then clicks button 1, the second memo on page 0, whose row
    // holds event 102.
    frames(SceneDialogBase::kEntranceFrames);
    const PartsOfMouseTarget& first = memo.button(1);
    in.mouseX = (first.left + first.right) / 2;
    in.mouseY = (first.top + first.bottom) / 2;
    frame();
    in.mouseButtons = 1;
    frame();
    in.mouseButtons = 0;
    frames(2);
    ASSERT_FALSE(sys->event.startedEvents().empty());
    EXPECT_EQ(sys->event.startedEvents().back(), 102);
    EXPECT_EQ(sys->save.system.eventRead[102], 1);
}

} // namespace
