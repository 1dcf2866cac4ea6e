/*
 * Exercises the selecter dialogs the way a scene's command handler uses them. The handler calls
 * ask on a gadget and gets a pending value while the dialog opens and runs; a later call gets the
 * chosen code, a cancel or no answer. AskingScene is bound as the main scene and runs whichever
 * question lambda the test installs, either on each left release or on each tick. While a question
 * is open, the asking scene's receivesInput is false, and it returns once the dialog closes. The
 * tests cover mouse rows, the wheel and keys, cancelling, stale close notices, two questions in
 * one frame and the yes-only notice.
 */
#include "support/DialogFixture.h"

#include <functional>
#include <string>

namespace {

// A scene that asks from its command handler, as the game's scenes do: on every delivery of
// the left release (a frozen list repeats it), or on every tick like a scene that runs steps.
class AskingScene : public SceneBase {
  public:
    void setUp() override {}
    // Only command 0 is reported as handled; every other command, including the one that asks,
    // returns false.
    bool handleCommand(int command) override {
        const int asksOn = everyTick ? Command::Tick : Command::LeftRelease;
        // The question runs again on every matching command, so a pending ask is repeated until
        // the gadget returns an answer.
        if (command == asksOn && question) question();
        return command == 0;
    }
    // Set by each test; when it is empty the scene never asks.
    std::function<void()> question;
    bool everyTick = false;
};

class SelecterTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Binding asker as the main scene and opening it lets clicks reach its handler; one frame
        // then settles the scenes before the test starts.
        asker.bind(SceneId::Main, context());
        asker.open();
        scenes = {&sys->scene.selecterYesNo, &sys->scene.selecterFlex24, &asker};
        frame();
    }
    SceneGadgetSelecterFlex& menu() { return sys->scene.sceneGadget().selecterFlex3; }
    SceneGadgetSelecterYesNo& yesNo() { return sys->scene.sceneGadget().selecterYesNo; }
    // The title's menu: four entries with the codes 11 .. 14.
    void askMenu() {
        asker.question = [this] {
            menu().prepare(0, 0, 0, 0);
            menu().setMessage("menu");
            for (int code = 11; code <= 14; ++code) menu().addOption("entry", code);
            // ask returns 0 while the menu is pending and the chosen option's code once the menu
            // closes.
            answer = menu().ask(asker.param(), 0);
            ++asked;
        };
    }
    static int rowY(int row) {
        // kRowTop and kRowStep place the rows, and the extra 20 pixels put the point below the
        // row's top edge.
        return SceneDialogSelecterFlex::kRowTop + SceneDialogSelecterFlex::kRowStep * row + 20;
    }

    AskingScene asker;
    int answer = -99;
    int asked = 0;
};

TEST_F(SelecterTest, AFourItemMenuAnswersTheClickedRowOrTheRowTheWheelHighlighted) {
    askMenu();
    click(100, 100);
    // The first ask only requests the dialog, so the answer is still 0 and the asking scene stops
    // receiving input.
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(asker.param().receivesInput);
    frames(2);
    ASSERT_TRUE(param(SceneId::SelecterFlex24).active);
    EXPECT_EQ(sys->scene.selecterFlex24.itemCount(), 4);

    // Cursor and row numbers count the options from 1, so row 3 is the third option added, code
    // 13.
    click(600, rowY(3));
    frames(3);
    EXPECT_EQ(answer, 13);
    EXPECT_TRUE(asker.param().receivesInput);
    EXPECT_FALSE(param(SceneId::SelecterFlex24).visible);

    // Second time: the wheel moves the highlight and a click beside the rows takes it.
    click(100, 100);
    frames(2);
    moveTo(100, 680);
    // wheel(-1) moves the highlight down and wheel(1) moves it up: 1, 2, then back to 1, then 2
    // and 3.
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(sys->scene.selecterFlex24.cursor(), 2);
    wheel(1);
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(sys->scene.selecterFlex24.cursor(), 3);
    // Clicking at (100, 680), outside the rows, answers with the highlighted row 3, which is code
    // 13 again.
    click(100, 680);
    frames(3);
    EXPECT_EQ(answer, 13);
}

TEST_F(SelecterTest, RightClickCancelsOnlyWhenTheQuestionAllowsIt) {
    askMenu();
    // allowCancel is read when the right button is pressed, as setting it to true while the dialog
    // is open further down shows.
    menu().allowCancel = false;
    click(100, 100);
    frames(2);
    rightClick();
    frames(3);
    EXPECT_TRUE(param(SceneId::SelecterFlex24).active) << "not cancellable: still open";
    EXPECT_FALSE(asker.param().receivesInput);
    EXPECT_EQ(answer, 0);

    menu().allowCancel = true;
    rightClick();
    frames(3);
    EXPECT_EQ(answer, SceneGadgetSelecterFlex::kCancelled);
    EXPECT_TRUE(asker.param().receivesInput);
}

TEST_F(SelecterTest, ArrowKeysSkipRowsThatCannotBeChosenAndReturnDecides) {
    asker.question = [this] {
        menu().prepare(0, 0, 0, 0);
        menu().addOption("a", 21);
        // Because code -1 makes the row unchoosable, Down jumps from row 1 to row 3 and stops
        // there at the end of the list.
        menu().addOption("b", -1); // not drawn, not choosable
        menu().addOption("c", 23);
        answer = menu().ask(asker.param(), 0);
    };
    click(100, 100);
    frames(2);
    // The pointer stays over row 1 while the keys move the cursor past it, and the cursor is
    // expected not to snap back to the pointer.
    moveTo(100, rowY(1)); // the mouse rests on row 1 and does not take the highlight back
    padKey(PadBit::Down);
    EXPECT_EQ(sys->scene.selecterFlex24.cursor(), 1);
    padKey(PadBit::Down);
    EXPECT_EQ(sys->scene.selecterFlex24.cursor(), 3);
    padKey(PadBit::Down);
    EXPECT_EQ(sys->scene.selecterFlex24.cursor(), 3) << "nothing below";
    frames(2);
    returnKey();
    frames(3);
    EXPECT_EQ(answer, 23);
}

TEST_F(SelecterTest, AnEarlierClosingIsNotTakenForTheAnswer) {
    askMenu();
    // A closedNotice left from an earlier closing must not be read as this question's answer: the
    // click still requests the dialog, and ask returns 0.
    param(SceneId::SelecterFlex24).closedNotice = true; // left over, nobody asked
    click(100, 100);
    EXPECT_EQ(answer, 0) << "the question is asked, not answered from the old notice";
    EXPECT_TRUE(param(SceneId::SelecterFlex24).openRequest);
}

TEST_F(SelecterTest, YesNoAnswersByButtonRightClickAndKeys) {
    // The question uses <br> to split its caption into lines; captionLine(1) is the text after it.
    asker.question = [this] { answer = yesNo().ask(asker.param(), "question<br>second line", 0, 44); };
    click(100, 100);
    EXPECT_EQ(answer, SceneGadgetSelecterYesNo::kNoAnswer);
    frames(2);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    EXPECT_TRUE(sys->scene.selecterYesNo.captionLine(1) == "second line");
    EXPECT_EQ(sys->scene.selecterYesNo.frame().portrait, 59);

    // Right-clicking a yes/no question counts as no, with no cancel flag needed.
    rightClick();
    frames(3);
    EXPECT_EQ(answer, SceneGadgetSelecterYesNo::kNo) << "the right button answers no";

    click(100, 100);
    frames(2);
    click(SceneDialogSelecterYesNo::kYesX + 50, SceneDialogSelecterYesNo::kButtonY + 20);
    frames(3);
    EXPECT_EQ(answer, SceneGadgetSelecterYesNo::kYes);

    click(100, 100);
    frames(2);
    // Left moves the cursor to the yes button and Right moves it back to no, so Return answers no.
    padKey(PadBit::Left);
    EXPECT_EQ(sys->scene.selecterYesNo.cursor(), SceneDialogSelecterYesNo::kYesButton);
    padKey(PadBit::Right);
    returnKey();
    frames(3);
    EXPECT_EQ(answer, SceneGadgetSelecterYesNo::kNo);
}

TEST_F(SelecterTest, AClickBesideTheButtonsLeavesTheQuestionOpenForAnotherTry) {
    // everyTick makes the question run on each tick, as a stepping scene's would, so the ask
    // repeats without further clicks.
    asker.everyTick = true;
    asker.question = [this] {
        answer = yesNo().ask(asker.param(), "q", 0, 44);
        // A no-answer while the asker already receives input means the dialog has closed with
        // nothing chosen, and only that case is counted.
        if (answer == SceneGadgetSelecterYesNo::kNoAnswer && asker.param().receivesInput)
            ++asked; // answered "none"
    };
    frames(3);
    ASSERT_TRUE(param(SceneId::SelecterYesNo).active);
    // (100, 650) misses both buttons. The dialog closes, the next tick's ask gets kNoAnswer once,
    // and the dialog opens again.
    click(100, 650);
    frames(3);
    EXPECT_EQ(asked, 1) << "the dialog closed without an answer";
    EXPECT_EQ(answer, SceneGadgetSelecterYesNo::kNoAnswer);
    EXPECT_TRUE(param(SceneId::SelecterYesNo).active) << "so the caller's next step asks again";
    EXPECT_NE(answer, SceneGadgetSelecterYesNo::kNo) << "a stray click never counts as no";
}

TEST_F(SelecterTest, ASecondQuestionInTheSameFrameWaitsForTheFirst) {
    int first = -99, second = -99;
    asker.question = [&] {
        first = yesNo().ask(asker.param(), "first", 0, 44);
        // The second ask in the same call finds the gadget busy with the first and gets -1 without
        // replacing its question.
        second = yesNo().ask(asker.param(), "second", 0, 44);
    };
    click(100, 100);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    EXPECT_TRUE(yesNo().question == "first");
    frames(2);
    click(SceneDialogSelecterYesNo::kYesX + 50, SceneDialogSelecterYesNo::kButtonY + 20);
    // Once the first question is answered, the next call asks the second one anew, so it is
    // pending again.
    frames(2);
    EXPECT_EQ(first, SceneGadgetSelecterYesNo::kYes);
    EXPECT_EQ(second, -1) << "asked anew once the first was answered";
    EXPECT_TRUE(yesNo().question == "second");
    EXPECT_TRUE(param(SceneId::SelecterYesNo).openRequest || param(SceneId::SelecterYesNo).active);
}

TEST_F(SelecterTest, TheNoticeClosesOnlyOnItsButtonOnceUnblocked) {
    scenes = {&sys->scene.selecterYesOnly};
    SceneDialogSelecterYesOnly& notice = sys->scene.selecterYesOnly;
    // The notice ignores its button for a while after showing: a click on it two frames in leaves
    // it open, and only a click on the button after ten more frames starts closing it.
    notice.showNotice("notice", 0, 10);
    frames(2);
    ASSERT_TRUE(param(SceneId::SelecterYesOnly).active);
    EXPECT_EQ(notice.itemCount(), 1);
    click(SceneDialogSelecterYesOnly::kButtonX + 50, SceneDialogSelecterYesOnly::kButtonY + 20);
    EXPECT_TRUE(param(SceneId::SelecterYesOnly).active) << "still blocked";
    frames(10);
    click(100, 100);
    EXPECT_TRUE(param(SceneId::SelecterYesOnly).active) << "not on the button";
    click(SceneDialogSelecterYesOnly::kButtonX + 50, SceneDialogSelecterYesOnly::kButtonY + 20);
    EXPECT_TRUE(param(SceneId::SelecterYesOnly).closing);
}

} // namespace
