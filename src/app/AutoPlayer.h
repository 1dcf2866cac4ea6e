#pragma once
#include "app/EventChoicePlan.h"
#include "platform/RawInput.h"
#include "save/GameState.h"

#include <cstdint>
#include <string>

struct GameSystems;
class ScreenTargets;
class SceneBase;
class SceneDialogSelecterFlex;

// The built-in player. It looks at the game the way a person does, through what is on screen
// (the open scenes, their questions and mouse targets, the shop's figures in the header) and
// acts only through the input samples it hands to the game: moves, clicks, the wheel and keys.
// It reads every message, answers every question by its policy and its road, plays the shop,
// saves at each stage's end and stops where it was asked to: when a stage begins, or once an
// ending has played and the title is back. One line per business day goes to standard output,
// and a last line saying where and why it stopped.
class AutoPlayer {
  public:
    enum class Policy {
        Good,     // places its units, keeps its money for the goods, repays when it can
        Careless, // spends every coin on the support actions and never repays
    };

    struct Plan {
        int route = 4;      // the road out of stage 3: 4, 5, 6, or 9 through stage 6
        int untilStage = 0; // stop when this stage begins; 0 plays on to an ending
        int loadSlot = -1;  // a save slot loaded from the title instead of a new game
    };

    AutoPlayer(GameSystems& systems, Policy policy, Plan plan);

    // The slot the stage-end save of a stage goes to: stages 1-7 in slots 0-6, 9-11 in 7-9; -1
    // for the ending stages 8 and 12, which never advance.
    static int stageEndSlot(int stage);

    // Changes the held input into the sample of the next frame.
    void fill(int frame, RawInput& state, const ScreenTargets& targets);
    bool finished() const { return finished_; }
    // Prints the last line (once): where the run stopped and why.
    void finish(int frame);
    const std::string& stopReason() const { return stopReason_; }
    int daysPlayed() const { return day_; }

    // Frames between two actions: time for the game to answer, as a player's hand would leave.
    static constexpr int kActionGap = 8;
    // Frames without any change the player can see before it gives up as stuck.
    static constexpr int kStuckFrames = 60 * 60 * 5;

  private:
    // The scene that took the last frame's input; 0 when none did.
    int topScene() const;
    void watchTheDay(int frame);
    void stop(const std::string& why);

    void press(RawInput& state, int x, int y, bool right = false);
    void tapKey(RawInput& state, int code);
    // Points at the target first and clicks when the pointer has rested on it for a frame.
    bool clickAt(RawInput& state, int x, int y, bool right = false);

    void onTitle(RawInput& state);
    void onFlexQuestion(RawInput& state, int sceneId);
    void onYesNo(RawInput& state);
    void onSaveDialog(RawInput& state);
    void onLoadDialog(RawInput& state);
    // The option the good or careless player takes among the event choice's; 0 when it has no view.
    int eventChoice(const SceneDialogSelecterFlex& dialog) const;
    void onMain(RawInput& state, const ScreenTargets& targets);
    void placeUnits(RawInput& state);
    // The management menu's support page: befriending the characters on offer (and, for the
    // careless, whatever else is for sale). True while it is busy there.
    bool shop(RawInput& state);
    // The row of the support page worth asking for today (the careless take the first of the first
    // screen, the good follow PurchasePlan); 0 when none.
    int rowToBuy() const;
    // Rows that also bring an old debt; whether an event sets a stage goal not yet met; a row's
    // price today.
    static bool addsDebt(int row);
    bool setsStageGoal(int event) const;
    int64_t rowPrice(int row) const;
    // The careless policy's spending; true when it pressed a button.
    bool useSupport(RawInput& state);
    // The good policy heals the floor when several units are badly hurt; true when it did.
    bool healWhenHurt(RawInput& state);

    // The later months (AutoPlayerLate.cpp): whether the game is in them, the money the good
    // policy holds before it repays the whole debt, and the map weapon against a rival's attack
    // (true when it pressed the button).
    bool lateMonths() const;
    int64_t moneyToRepay() const;
    bool answerRival(RawInput& state);
    // The investment page's wage correction for the staffed departments; true while busy there.
    bool cutWages(RawInput& state);
    static constexpr int kInvestmentTab = 5, kWageCorrectionDown = 0, kLowestEfficiency = 50;
    static constexpr size_t kChosenDepartmentCursor = 6; // the department box the page has open
    bool triedInvestment_[10] = {};
    int investClicks_ = 0;
    int32_t lastEfficiency_ = 0;

    // The management rounds of the preparation time, one page each. Each returns true while it
    // is busy (it acted this frame) and false once it has nothing left to do today.
    bool hire(RawInput& state);
    bool assignDepartments(RawInput& state);
    bool chooseDestinations(RawInput& state);
    // Brings the menu to the page of tab t: Busy while on the way, Locked when the story has not
    // opened that tab yet.
    enum class Page { Busy, Open, Locked };
    Page openPage(RawInput& state, int tab);
    // Makes row `index` of a scrolled list visible and clicks it; false while scrolling.
    bool chooseListed(RawInput& state, int index, int scroll, int visibleRows, int group);
    // Brings unit u up on a page with a unit list (units or orders): Chosen once its entries are
    // open, Busy while stepping there, Missing when the list does not hold it.
    enum class Choice { Chosen, Busy, Missing };
    template <class UnitPage>
    Choice chooseUnit(RawInput& state, UnitPage& page, int unit);
    // Where the k-th hired unit should work by the policy's plan.
    int wantedDepartment(int k) const;
    bool clickTarget(RawInput& state, int group, int i);

    GameSystems& sys_;
    Policy policy_;
    int chosenRow_ = 0; // the support-page row just clicked, whose question follows
    Plan plan_;
    EventChoicePlan choices_;
    // Money held, as a multiple of the debt, before the good policy repays in the early months.
    static constexpr int64_t kRepaymentReserveFactor = 2;
    int frame_ = 0;
    int nextActionFrame_ = 0;
    int lastTop_ = -1;
    int topSince_ = 0; // the frame the scene in front came to the front
    int aimedX_ = -1, aimedY_ = -1;
    bool gameStarted_ = false;
    bool finished_ = false;
    bool lastLinePrinted_ = false;
    std::string stopReason_;

    // The day being watched.
    int day_ = 0;
    bool reportOpen_ = false;
    int32_t customersAtOpening_ = -1;

    // Shop play of the day.
    int placementStep_ = 0; // 0 choose a row, 1 choose a cell
    bool shopping_ = false;
    int shoppedOnTurn_ = -1; // turnsLeft of the day the support page was last visited
    int shoppingStage_ = -1;
    int savedStage_ = 0;  // the last stage whose end was saved
    int playedStage_ = 0; // the stage played before the stage-start cover came up
    bool loadAsked_ = false;
    int loadedStage_ = 0;    // the stage of the game loaded from the slot
    int staffRollStage_ = 0; // the stage the game was in when the staff roll began

    // The day's management rounds: moves and destination switches already tried (a refused one
    // is not repeated the same day) and the day the rounds were last finished.
    bool triedMove_[GameState::kUnitCount][11] = {};
    bool triedDestination_[GameState::kSiire] = {};
    int managedTurn_ = -1, managedStage_ = -1;
    int lastHealFrame_ = -100000;

    // What changed last, for the stuck test.
    uint64_t lastSignature_ = 0;
    int lastChangeFrame_ = 0;
};
