#pragma once
#include "effect/InterfaceDirect.h"
#include "sim/battle/BattleRecords.h"
#include "sim/battle/InterfaceBattleCalc.h"
#include "sim/unit/InterfacePlayer.h"
#include "sim/unit/InterfaceUnitGrowth.h"

#include <array>
#include <cstdint>
#include <string_view>

// Where the field's controls sit on the 1280 x 720 screen, above the field.
namespace FieldLayout {
struct Rect {
    int x1, y1, x2, y2;
};
inline constexpr int kPlacementRows = 8;
// The placement window: a title line, then eight unit rows.
inline constexpr Rect placementWindow() {
    return {764, 8, 1058, 232};
}
inline constexpr Rect placementRow(int row) {
    return {770, 36 + 24 * row, 1052, 60 + 24 * row};
}
// The auto-dispatch button, then the four support buttons under it.
inline constexpr Rect autoButton() {
    return {1066, 8, 1264, 44};
}
inline constexpr Rect supportButton(int b) {
    return {1066, 52 + 45 * b, 1264, 92 + 45 * b};
}
inline constexpr int kCooldownBarWidth = 180;
} // namespace FieldLayout

// Where the battle asks the shop's goods for a purchase. The main scene's economy answers it;
// until it is wired in, the battle's own default reads the goods table and the stock directly.
class BattleGoodsSource {
  public:
    virtual ~BattleGoodsSource() = default;
    // A goods row for a purchase, drawn at random from the goods on sale; -1 when none.
    virtual int pickGoods() = 0;
    // The price of one piece of goods row g.
    virtual int32_t goodsPrice(int goodsRow) = 0;
    // Takes one piece of goods row g out of stock; false when it has none.
    virtual bool takeFromStock(int goodsRow) = 0;
    // The sales of goods row g this turn rise by amount.
    virtual void addSales(int goodsRow, int32_t amount) = 0;
};

// The shop battle: the field, its combatants, bullets and drops, arrivals and dispatch, the
// support actions and the shop-wide effects. The main scene owns one, binds it with its own
// scene record, and calls battleStep once per frame while the shop is open.
class InterfaceBattle : public InterfacePlayer {
  public:
    static constexpr int kCombatants = 400;
    static constexpr int kNeverUsedId = 199; // this id is never handed out
    static constexpr int kBullets = 1000;
    static constexpr int kDrops = 400;
    static constexpr int kDefaultShot = 90;
    static constexpr int kSupportButtons = 4;
    static constexpr std::array<int, kSupportButtons> kSupportCooldowns{600, 3600, 1800, 1200};
    // Wait-gadget battle timers of the entry queues and the waves.
    static constexpr int kUnitEntryTimer = 110;
    static constexpr int kWaveTimer = 111;
    static constexpr int kEnemyEntryTimer = 112;

    void onBound() override;

    // --- called by the main scene ---
    // Empties every pool and queue and the grid, sends every unit home and clears the shop-wide
    // battle counters.
    void resetField();
    // One battle frame.
    void battleStep();
    // The field view's share of commands 3 (click), 25 and 26 (wheel). True when it used it.
    bool fieldCommand(int command);
    // The game side of the field's drawing (combatants, bars, bullets, drops, effects, the
    // placement window and the support buttons).
    void drawField();

    // --- the placement window and the support buttons ---
    // Unit u waits for its field cell (the placement window chose it).
    void beginPlacement(int unit);
    // Forgets the unit waiting for its cell; it stays where it is.
    void dropPending() {
        dispatchPending_ = false;
        pendingUnit_ = -1;
    }
    bool dispatchPending() const { return dispatchPending_; }
    int pendingUnit() const { return pendingUnit_; }
    // Sends unit u home; half its wage comes back when it was out.
    void recallUnit(int unit);
    // Support button 0..3 (recall, heal, boost, map weapon). False when it could not be used.
    bool supportAction(int button);
    // The auto-dispatch mode 0 -> 1 -> 2 -> 0.
    void toggleAutoDispatch();
    // The units that may be placed, in placement-list order, and the first row shown. The list
    // is rebuilt from the units on every read, so hiring, moving or recalling a unit shows at once.
    int placementCount() const;
    int placementUnit(int i) const;
    int placementScroll() const { return placementScroll_; }
    // Moves the mouse position used by the field controls (the main scene feeds it).
    void setMouse(int x, int y) {
        mouseX_ = x;
        mouseY_ = y;
    }

    // --- the combatant frame's parts ---
    void combatantAction(int id);
    void bulletStep();
    void dropStep();
    // Enemies: leaving unserved or crossing the field. True when the enemy was removed.
    bool exitCheck(int id);
    void hitResolution(int attacker, int target, int shotRow, int power);
    // The single entry for damage and healing (a negative amount heals); attacker -1 = none.
    void applyDamage(int attacker, int target, double amount, bool critical);

    // --- making combatants ---
    // An enemy of UnitChara row r at level L, queued for entry; its id or -1.
    int queueEnemy(int charaRow, int level);
    // Unit u as a combatant (dispatch stats), queued for entry (its field state becomes 1); its
    // id or -1.
    int queueUnit(int unit);
    // Re-derives a unit combatant's stats from its unit.
    void deriveUnitStats(Combatant& c);
    // Puts a queued combatant on the field at once, taking it off its entry queue (the queues let
    // one in every 10 frames themselves).
    void enterCombatant(int id);

    // --- reading the field ---
    const Combatant& combatant(int id) const { return combatants_[static_cast<size_t>(id)]; }
    Combatant& combatant(int id) { return combatants_[static_cast<size_t>(id)]; }
    const Bullet& bullet(int i) const { return bullets_[static_cast<size_t>(i)]; }
    const Drop& drop(int i) const { return drops_[static_cast<size_t>(i)]; }
    Drop& drop(int i) { return drops_[static_cast<size_t>(i)]; }
    const BattleCell& cell(int column, int row) const;
    BattleCell& cell(int column, int row);
    int activeCount() const { return activeCount_; }
    int activeId(int i) const { return active_[static_cast<size_t>(i)]; }
    int liveBullets() const { return liveBullets_; }
    int liveDrops() const { return liveDrops_; }
    int queuedUnits() const { return unitQueue_.size(); }
    int queuedEnemies() const { return enemyQueue_.size(); }
    // Makes a drop at a field position (also used by tests); its index. A full pool lets go of
    // its oldest drop first.
    int makeDrop(double x, double y, int content, int level, double amount, int goodsRow, int multiplier,
                 double angle, double speed);
    // Moves a combatant to a field position and updates its cell.
    void placeAt(int id, double x, double y);
    // The target search of the movement decision.
    void chooseTarget(Combatant& c, int id);
    // Whether target t is within c's range (the product of the axis distances).
    static bool withinRange(const Combatant& c, const Combatant& t);
    // Adds the combatants, bullets, drops and shop-wide timers to a digest of the battle.
    uint64_t fieldDigest() const;

    // The battle's presentation pair: effects shown on the field and screen directions.
    InterfaceDirect direct;
    InterfaceBattleCalc calc;
    // Experience of collected drops goes through the grant every kind of work uses (level-ups
    // within the department's cap, skill training).
    InterfaceUnitGrowth growth;
    // Where purchases come from; null = the built-in default over the goods table.
    BattleGoodsSource* goodsSource = nullptr;

    // Field position to screen position.
    static double screenX(double fieldY) { return fieldY + Field::kScreenLeft; }
    static double screenY(double fieldX) { return fieldX + Field::kScreenTop; }

  private:
    // A fixed first-in, first-out list of combatant ids.
    class IdQueue {
      public:
        void clear() { head_ = count_ = 0; }
        bool push(int id);
        int pop();
        int size() const { return count_; }
        bool contains(int id) const;
        void remove(int id);
        int at(int i) const { return ids_[static_cast<size_t>((head_ + i) % kCombatants)]; }

      private:
        std::array<int, kCombatants> ids_{};
        int head_ = 0, count_ = 0;
    };
    // A fixed free-list handing out ids in release order.
    template <int N>
    class FreeList {
      public:
        // Ids 0 .. N - 1 are free except `withheld`.
        void reset(int withheld);
        int acquire();
        void release(int id);
        bool hasRoom() const { return count_ > 0; }

      private:
        std::array<int, N> ids_{};
        std::array<bool, N> free_{};
        int head_ = 0, count_ = 0;
    };

    int frameCounter() const;
    int gameSpeed() const;
    bool hitSoundsOn() const;
    int effectValue(const Combatant& c, int k) const;

    int allocateCombatant();
    void freeCombatant(int id);
    void linkCell(int id);
    void unlinkCell(int id);
    void linkDrop(int i);
    void unlinkDrop(int i);
    void freeDrop(int i);
    void removeFromActive(int id);

    void refreshStep();
    void dispatchPlacedUnits();
    void arrivals();
    void arrive();
    void scriptedVisitors();
    void enterQueued();
    void cellReset();
    void effectVisuals();
    void countTimers();
    void combatantFrame(int id);
    void shopWideDamage(Combatant& c, int id);
    void costlySkillCheck(Combatant& c);
    void sweep();
    // Puts a combatant already taken off its entry queue on the field.
    void enterNow(int id);
    void rivalLosses();
    void movementDecision(Combatant& c, int id);
    void headFor(Combatant& c, double x, double y, bool jitter);
    void movement(Combatant& c, int id);
    void chargeRefill(Combatant& c);
    void resetActionTimer(Combatant& c);
    bool collect(Combatant& c, int id);
    void collectDrop(Combatant& c, int di);
    bool closeRangeHit(Combatant& c, int id);
    bool shoot(Combatant& c, int id);
    int firstOpponentAround(const Combatant& c, int id, double x, double y) const;
    void explode(const Bullet& b);
    // The id of a bullet's shooter while that very combatant is still on the field, else -1.
    int presentShooter(const Bullet& b) const;
    // Hit resolution and damage with the attacker given as a record: a combatant on the field or
    // a bullet's copy of its shooter. attackerId is the attacker's id while it is on the field
    // (-1 once it has gone).
    void resolveHit(const Combatant& a, int attackerId, int target, int shotRow, int power);
    void dealDamage(const Combatant* a, int target, double amount, bool critical);
    void rederiveUnits();
    void defeatEnemy(Combatant& victim, const Combatant* attacker);
    void unitDown(Combatant& victim);
    void spawnDrops(Combatant& victim);
    void spawnFluff(const Combatant& victim);
    bool spawnClone();
    void enemyStats(Combatant& c, int charaRow, int level);
    void applyShot(Combatant& c, int shotRow);
    int pickEnemyShot(int level, bool boss);
    void writeBack(const Combatant& c);
    void post(std::string_view text);
    void postf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void showEffect(int effect, double fieldX, double fieldY);
    void playSe(int se, double volume);
    void startEvent(int n);
    void startEventIfNew(int n, bool& started);
    void payWage(int unit, int32_t wage);
    // The goods side of a purchase, through goodsSource when one is set.
    int pickGoods();
    int32_t goodsPrice(int goodsRow);
    bool takeFromStock(int goodsRow);
    void addSales(int goodsRow, int32_t amount);
    void refillUnitList() const;
    void drawCombatants();
    void drawSupport();
    void drawPlacement();

    std::array<Combatant, kCombatants> combatants_{};
    FreeList<kCombatants> combatantIds_;
    std::array<int, kCombatants> active_{};
    int activeCount_ = 0;
    std::array<Bullet, kBullets> bullets_{};
    FreeList<kBullets> bulletIds_;
    int liveBullets_ = 0;
    int bulletHigh_ = 0; // one past the highest bullet slot ever used since the reset
    std::array<Drop, kDrops> drops_{};
    FreeList<kDrops> dropIds_;
    int liveDrops_ = 0;
    int dropHigh_ = 0;
    int oldestDrop_ = -1, newestDrop_ = -1; // ends of the live drops in creation order
    std::array<BattleCell, Field::kColumns * Field::kRows> cells_{};
    IdQueue unitQueue_;
    IdQueue enemyQueue_;

    // Field controls.
    bool dispatchPending_ = false;
    int pendingUnit_ = -1;
    // The placement list is a view of the units, refreshed on every read.
    mutable int placementScroll_ = 0;
    mutable std::array<int, UnitState::kUnitCount> placementList_{};
    mutable int placementCount_ = 0;
    int mouseX_ = 0, mouseY_ = 0;

    // The step's own throttles and locks.
    int localFrame_ = 0;
    uint32_t nextSerial_ = 0;
    int budgetMessageTimer_ = 0;
    int cloneLock_ = 0;
    int hitSoundCounter_ = 0;
    bool event185Started_ = false;
    bool event235Started_ = false;
    bool event352Started_ = false;
};
