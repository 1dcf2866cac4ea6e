#pragma once
#include "save/RecordBytes.h"
#include "save/records/BumonState.h"
#include "save/records/GoodsState.h"
#include "save/records/MaterialState.h"
#include "save/records/SiireState.h"
#include "save/records/UnitState.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One of the forty item instances a unit can equip (UnitState::equippedItem names one by
// index). The two reals belong to the item's use in battle.
struct ItemInstance {
    double battleReals[2];
    int32_t itemRow; // UnitItem row; -1 = empty
    uint8_t reserved20[4];
};
static_assert(std::is_trivially_copyable_v<ItemInstance> && sizeof(ItemInstance) == 24);
static_assert(offsetof(ItemInstance, itemRow) == 16);

// Flags of eventFlags that the game keeps under its own names, so that event scripts can set
// them too.
namespace GameFlag {
inline constexpr int ScreenEntered = 26;
// Menu tabs (shown when set). Report, orders and investment open at every refresh; support and
// items once event 154 has been seen.
inline constexpr int SupportTab = 95; // management support: loans and purchases
inline constexpr int ItemsTab = 96;   // item priorities and purchasing destinations
inline constexpr int ReportTab = 97;
inline constexpr int OrdersTab = 98;
inline constexpr int InvestTab = 99;
// Department menus 1..9 are flags 100..108 (set by the story); a renovation of a department
// opens only once its menu is.
inline constexpr int FirstBumonMenu = 100;
inline constexpr int bumonMenu(int bumon) {
    return FirstBumonMenu - 1 + bumon;
}
// 109..116: the category pages' first-use "seen" bytes.
inline constexpr int FirstCategorySeen = 109;
// Switches the story scripts set for the main screen.
inline constexpr int HideMainScreen = 120;  // the main scene draws nothing while set
inline constexpr int Night = 121;           // the shop battle's night bonus
inline constexpr int MusicChange = 122;     // play the stage's music again, then cleared
inline constexpr int StoryFlagQueued = 126; // set by the scripts that follow a started story event
// Stage goals 1..11 are flags 130..140.
inline constexpr int FirstStageGoal = 130;
inline constexpr int kStageGoals = 11;
inline constexpr int stageGoal(int goal) {
    return FirstStageGoal - 1 + goal;
}
// The story bytes the hiring checks wait for are the goal bytes of their stages: stage 2's goal
// (the debt story) and stage 6's goal.
inline constexpr int StageTwoStory = FirstStageGoal - 1 + 2;
inline constexpr int StageSixStory = FirstStageGoal - 1 + 9;
// The debt story of stage 2: cleared by a full repayment or a seizure, reached when stage 2 begins.
inline constexpr int DebtCleared = 141;
inline constexpr int StageTwoReached = 142;
// Memo t (an AchivementTips row) is listed while flag 800 + t is set; a shown tip sets it.
inline constexpr int FirstMemoUnlock = 800;
inline constexpr int kMemos = 100;
inline constexpr int memoUnlock(int tip) {
    return FirstMemoUnlock + tip;
}
} // namespace GameFlag

// The running game ("save%d.dat"): everything a game needs lives here, so a save is a plain
// image of this record.
struct GameState {
    static constexpr size_t kUnitCount = 150;
    static constexpr size_t kItemInstanceCount = 40;
    static constexpr int kShopBuyRows = 150;
    static constexpr int kGoods = 250;
    static constexpr int kMaterials = 200;
    static constexpr int kSiire = 50;
    static constexpr int kEvents = 2000;
    static constexpr int kTips = 100;

    uint8_t invalid; // 1 = no data
    uint8_t reserved1[3];
    UnitState units[kUnitCount];

    // --- the day, the stage and the shop (reset to 0 by a new game) ---
    int32_t money; // 0..999,999,999
    int32_t debt;  // never negative
    int32_t stage; // 1..12, 0 before the game starts
    int32_t turnsLeft;
    int32_t dayClock; // 99 at the start of a day, down to 0
    int32_t tickCountdown;
    int32_t tickLength;
    int32_t dayPhase; // 1 preparation, 2 open, 3 rush
    int32_t turnEndStep;
    int32_t startStep;
    int32_t reputationLevel;
    int32_t reputationExp;
    int32_t customersToday;
    int32_t thievesToday;
    int32_t collectionPreview;
    int32_t supportSpent;
    int32_t debtStage;
    int32_t seizureLeft;
    int32_t debtInstalment;
    int32_t unitsChanged; // 1 until the battle has re-derived its combatants
    int32_t placementBudget;
    int32_t killCount;
    int32_t autoDispatchMode;
    int32_t dispatchCooldown;
    int32_t priceBonus; // percent on every goods price, from the achievements
    int32_t salesTotal;
    int32_t foodStock; // header counters, each at most 999
    int32_t goodsStock;
    int32_t materialStock;
    // Support actions and shop-wide effects, in frames.
    int32_t recallCooldown;
    int32_t healCooldown;
    int32_t healEffect;
    int32_t boostCooldown;
    int32_t boostEffect;
    int32_t blastCooldown;
    int32_t blastEffect;
    int32_t rivalEffect;
    int32_t rivalCooldown;
    int32_t skillDamageCooldown;
    int32_t skillDamageEffect;
    int32_t curseEffect;
    int32_t curseCooldown;
    int32_t poisonEffect;
    int32_t cloneCount;
    int32_t stageTurnCounter;
    int32_t dayClockAtRefresh; // the battle refreshes when dayClock moved by 2 or more
    uint8_t shopOpened;
    uint8_t collectorDoneToday;
    // The turn end's report was opened and its interest and fee charged; cleared when the turn
    // end has gone past its step 0, so a goal-check event between the two cannot charge again.
    uint8_t turnEndCharged;
    uint8_t reserved279191; // the debt story's bytes are flags (GameFlag::DebtCleared)
    uint8_t loanTakenToday;
    uint8_t listsValid;
    uint8_t reserved279194; // hiding the main screen is a flag (GameFlag::HideMainScreen)
    uint8_t recountSoon;
    uint8_t reserved279196; // the music change is a flag (GameFlag::MusicChange)
    uint8_t fieldResetDone; // the once-per-play-through field reset ran
    uint8_t cellReset;      // 1: the next recount clears the field's crowd values and dirty cells
    // Positive: that clearing leaves the units' side of every cell at crowd value 1.0, so units
    // walk faster until the cells fill again. No rule of the game sets it yet, as with cellReset.
    uint8_t cellResetUnitCrowd; // (night, once kept here, is a flag: GameFlag::Night)
    uint8_t dayBytes[4];        // cleared at the start of every day
    uint8_t reserved279204[16]; // stage goals are flags (GameFlag::stageGoal)
    // Whether events 453, 451, 452 and 454 have been seen, in that order (copied by refreshAll).
    uint8_t hireEventSeen[4];
    // --- the turn cycle and the economy ---
    int32_t secondTimer;              // frames to the next once-a-second pass
    int32_t clockAtRelations;         // dayClock at the last relation-counter step
    uint8_t achievementRowOneNoticed; // the first purchase's achievement was announced
    uint8_t reserved279233[431];

    ItemInstance itemInstances[kItemInstanceCount];

    BumonState bumons[BumonState::kCount];
    GoodsState goods[kGoods];
    MaterialState materials[kMaterials];
    SiireState siire[kSiire];
    uint8_t eventSeen[kEvents]; // started in this game
    int32_t bumonExpense[11];   // this turn's wages and expenses by department 1..9, 10 = standby
    int32_t befriendPrice[kUnitCount];
    uint8_t shopBuyOwned[kShopBuyRows];
    uint8_t shopBuyOpen[kShopBuyRows];
    uint8_t tipShown[kTips];
    int32_t goodsChoice[kGoods]; // 0..6, chosen on the items page
    uint8_t reserved295508[30716];

    int32_t gameFrameCount; // play time of this game in frames
    uint8_t reserved326228[5436];
    uint8_t eventFlags[1000]; // the last 1000 bytes

    bool stageGoal(int goal) const {
        return goal >= 1 && goal <= GameFlag::kStageGoals && flag(GameFlag::stageGoal(goal));
    }
    bool seen(int event) const { return event >= 0 && event < kEvents && eventSeen[event] != 0; }
    bool flag(int n) const { return n >= 0 && n < 1000 && eventFlags[n] != 0; }
    void setFlag(int n, bool on) {
        if (n >= 0 && n < 1000) eventFlags[n] = on ? 1 : 0;
    }

    int32_t int32At(size_t offset) const { return RecordBytes::int32At(*this, offset); }
    void setInt32At(size_t offset, int32_t value) { RecordBytes::setInt32At(*this, offset, value); }
    uint8_t byteAt(size_t offset) const { return RecordBytes::byteAt(*this, offset); }
    void setByteAt(size_t offset, uint8_t value) { RecordBytes::setByteAt(*this, offset, value); }
};

static_assert(std::is_trivially_copyable_v<GameState> && std::is_standard_layout_v<GameState>);
static_assert(sizeof(GameState) == 332664);
static_assert(offsetof(GameState, units) == 4);
static_assert(offsetof(GameState, money) == 279004);
static_assert(offsetof(GameState, shopOpened) == 279188);
static_assert(offsetof(GameState, secondTimer) == 279224);
static_assert(offsetof(GameState, itemInstances) - offsetof(GameState, reserved279233) == 431);
static_assert(offsetof(GameState, itemInstances) == 279664);
static_assert(offsetof(GameState, itemInstances) + offsetof(ItemInstance, itemRow) == 279680);
static_assert(offsetof(GameState, bumons) == 280624);
static_assert(offsetof(GameState, goods) == 285064);
static_assert(offsetof(GameState, materials) == 289064);
static_assert(offsetof(GameState, siire) == 290664);
static_assert(offsetof(GameState, eventSeen) == 291464);
static_assert(offsetof(GameState, bumonExpense) == 293464);
static_assert(offsetof(GameState, befriendPrice) == 293508);
static_assert(offsetof(GameState, shopBuyOwned) == 294108);
static_assert(offsetof(GameState, shopBuyOpen) == 294258);
static_assert(offsetof(GameState, tipShown) == 294408);
static_assert(offsetof(GameState, goodsChoice) == 294508);
static_assert(offsetof(GameState, reserved295508) == 295508);
static_assert(offsetof(GameState, gameFrameCount) == 326224);
static_assert(offsetof(GameState, eventFlags) == sizeof(GameState) - 1000);

// Empties a game-state record: valid, the unit records untouched, everything after them zero,
// and every item instance empty (-1).
void resetGameState(GameState& record);
