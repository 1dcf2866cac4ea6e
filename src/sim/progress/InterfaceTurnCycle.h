#pragma once
#include "sim/base/InterfaceUnitBase.h"
#include "sim/economy/InterfaceAchievement.h"
#include "sim/economy/InterfaceEconomy.h"

#include <cstdint>

struct StageRecord;

// The business day and the stage: the game-start sequence, the day clock and its phases, the
// turn end (report, debt, auto-save), the stage goals and the stage advance, and the checks that
// run once a second while the shop is open. Works on the game state; the scenes it opens are
// asked for through their records.
class InterfaceTurnCycle : public InterfaceUnitBase {
  public:
    static constexpr int kDayLength = 99;
    static constexpr int kLastStage = 12;
    static constexpr int kSecond = 60;

    // Hooks owned by other parts of the shop. Until they are plugged in they report false.
    struct Hooks {
        // Story offers of the units page: true when one started an event.
        bool (*storyOffers)(void* context) = nullptr;
        void* context = nullptr;
    };

    void onBound() override;

    static int dayPhaseFor(int32_t dayClock);
    // Stage that follows `stage` by the story so far (unchanged for 8 and 12).
    int nextStage(int stage) const;
    // The stage's music (0: keep what plays).
    int stageMusic() const;

    // Raises the reputation to 1 and sizes the day's crowd.
    void startOfDaySetup();
    // True when the step consumed the frame.
    bool startSequence();
    // One frame of the day clock. True on the frames that reload the tick (a tick happened).
    bool dayClockStep(bool fastSpeed);
    // Standby units pay for every tick.
    void payStandby();
    // One frame of the turn end; true when it consumed the frame.
    bool turnEnd();
    // True when the stage's failure event (or ending) was started.
    bool stageGoalCheck();
    // Every frame while the shop is open: the music change and, once a second, the checks.
    // The page state feeds the hints.
    struct PageState {
        bool ordersPageOpen = false;
        // The unit the units page shows (0: the page is closed). Offered units are listed there
        // only, so the hint on contracts follows this page.
        int unitsPageUnit = 0;
        int pendingFrames = 0; // frames a unit chosen for the field has waited for its cell
        int currentBgm = 0;
    };
    void onceASecond(const PageState& page);
    // The stage-turn events of ScenarioStageTurn; true when one started.
    bool stageTurnEvents();
    // Pairs of members of one department grow closer.
    void advanceRelations();

    InterfaceEconomy economy;
    InterfaceAchievement achievements;
    Hooks hooks;

  private:
    bool startEvent(int n, bool force = false);
    const StageRecord* stageRecord(int stage) const;
    int32_t stageTurns(int stage) const;
    void openScene(int id);
    void hints(const PageState& page);
    void payDispatchedWages();
    // The per-day bytes of a new day (the debt collector's among them).
    void clearDayBytes();
};
