/*
 * Runs the shop-field battle one frame at a time: battleStep dispatches and queues units, lets
 * visitors arrive and enter from two entry queues, then runs every active combatant's decision,
 * action and movement, moves the drops and bullets, and sweeps unit field states. Combatants,
 * bullets and drops live in fixed pools handed out by FreeList. Combatants and drops are also kept
 * in per-cell linked lists, which targeting, collection and hits scan ring by ring. Results go
 * back into GameState: unit hit points and charge through writeBack, plus money, sales, stock,
 * kills and reputation. Player input arrives through fieldCommand, which drives the placement
 * list, dispatch, recall and the four support actions, and fieldDigest hashes the field for replay
 * checks.
 */
#include "sim/InterfaceBattle.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/BattleTables.h"
#include "sim/SafeFormat.h"
#include "sound/SoundSet.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

// Frames a downed combatant stays on the field before battleStep writes it back and frees it.
constexpr int kDownFrames = 30;
// Frames between two entries from the same queue, so at most one unit and one visitor enter per
// interval.
constexpr int kEntryInterval = 10;
// Frames between two arrival waves; arrivals rearms the wave timer with it.
constexpr int kWaveInterval = 360;
// UnitChara row of the player character: its defeat line, event 352 and the speaker of reactions
// and support lines depend on it.
constexpr int kPlayerChara = 59;
// Visitor row used when no row of the wanted kind meets the shop's reputation.
constexpr int kDefaultVisitorRow = 162;
// Visitor row of the clone; spawnClone allows only one on the field or in the queue.
constexpr int kCloneRow = 1;
// exitCheck lowers each visitor's stay timer to this cap every frame, so the 6000 it starts with
// acts as 1800 frames.
constexpr int kStayCap = 1800;
constexpr int kStayStart = 6000;
// Frames a bullet flies before it is released without a hit.
constexpr int kBulletLife = 90;
// Frames a drop keeps flying after it is made; it can be collected only once its age reaches 0.
constexpr int kDropAge = 40;
constexpr double kDropDriftOut = 1280; // a drop this far out on either axis has left for good
// Upper bound for drop and bullet coordinates: drops are clamped to it, bullets beyond it are
// released.
constexpr double kBound = 18432.0;
// Caps for counters (kills, waits, clones) and for money-like sums.
constexpr int32_t kCountCap = 99999;
constexpr int32_t kMoneyCap = 999999999;
// Buffer size of every formatted message line.
constexpr int kLineBytes = 512;

// True for the four departments that fight on the field: security, service, cleaning and command.
bool fighting(int bumon) {
    return bumon == Bumon::Security || bumon == Bumon::Service || bumon == Bumon::Cleaning ||
           bumon == Bumon::Command;
}

// Turns a field coordinate into a cell index: NaN, infinity and negatives give 0, and anything
// past the last cell gives last, so the result indexes the grid.
int cellOf(double v, int last) {
    if (!std::isfinite(v) || v < 0) return 0;
    double c = std::trunc(v / Field::kCell);
    return c > last ? last : static_cast<int>(c);
}

// Up to half a radian either way. The two draws are taken in a fixed order: operands of one
// expression have none, and a replay must not depend on the compiler.
double jitter() {
    const double plusPart = Random::R(50) / 100.0;
    const double minusPart = Random::R(50) / 100.0;
    return plusPart - minusPart;
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// a + b kept inside int32 (game-state values can come from any file).
int32_t plus(int32_t a, int32_t b) {
    // Sums in 64 bits, then clamps, e.g. INT32_MAX + 1 stays INT32_MAX instead of wrapping
    // negative.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// The field position of a unit's placement cell.
double placementX(const UnitState& u) {
    // cellX and cellY are clamped first, so a bad save value still yields a point on the field.
    return std::clamp(u.cellX, 0, Field::kColumns - 1) * static_cast<double>(Field::kCell);
}
double placementY(const UnitState& u) {
    return std::clamp(u.cellY, 0, Field::kRows - 1) * static_cast<double>(Field::kCell);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Small fixed lists.

bool InterfaceBattle::IdQueue::push(int id) {
    // IdQueue is a ring buffer of kCombatants ids; push fails when it is full, and callers then
    // release the combatant themselves.
    if (count_ >= kCombatants) return false;
    ids_[static_cast<size_t>((head_ + count_) % kCombatants)] = id;
    ++count_;
    return true;
}

// Pops in FIFO order; on empty it returns -1, which enterNow rejects as out of range.
int InterfaceBattle::IdQueue::pop() {
    if (count_ == 0) return -1;
    int id = ids_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kCombatants;
    --count_;
    return id;
}

bool InterfaceBattle::IdQueue::contains(int id) const {
    for (int i = 0; i < count_; ++i)
        if (ids_[static_cast<size_t>((head_ + i) % kCombatants)] == id) return true;
    return false;
}

// Compacts the ring in place while keeping order, removing every copy of id; a write position
// never passes the read position, since kept never exceeds i.
void InterfaceBattle::IdQueue::remove(int id) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        int v = ids_[static_cast<size_t>((head_ + i) % kCombatants)];
        if (v != id) ids_[static_cast<size_t>((head_ + kept++) % kCombatants)] = v;
    }
    count_ = kept;
}

// Fills the pool with every id except withheld, in ascending order; free_ marks an id as sitting
// in the pool. -1 withholds nothing.
template <int N>
void InterfaceBattle::FreeList<N>::reset(int withheld) {
    head_ = 0;
    count_ = 0;
    for (int i = 0; i < N; ++i) {
        const bool handedOut = i != withheld;
        free_[static_cast<size_t>(i)] = handedOut;
        if (handedOut) ids_[static_cast<size_t>(count_++)] = i;
    }
}

template <int N>
int InterfaceBattle::FreeList<N>::acquire() {
    // Hands ids out from the head in FIFO order, so a released id is reused only after all ids
    // released before it.
    if (count_ == 0) return -1;
    int id = ids_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % N;
    --count_;
    free_[static_cast<size_t>(id)] = false;
    return id;
}

template <int N>
void InterfaceBattle::FreeList<N>::release(int id) {
    // Out-of-range ids and ids already in the pool are ignored, so a double release cannot hand
    // one id out twice.
    if (id < 0 || id >= N || free_[static_cast<size_t>(id)]) return;
    ids_[static_cast<size_t>((head_ + count_) % N)] = id;
    ++count_;
    free_[static_cast<size_t>(id)] = true;
}

// ---------------------------------------------------------------------------------------------
// Set-up.

void InterfaceBattle::onBound() {
    // Clears the whole field state at binding, including every bullet and drop slot.
    InterfacePlayer::onBound();
    bindMember(direct);
    bindMember(calc);
    bindMember(growth);
    combatantIds_.reset(kNeverUsedId);
    bulletIds_.reset(-1);
    dropIds_.reset(-1);
    for (Combatant& c : combatants_) c = Combatant{};
    for (Bullet& b : bullets_) b = Bullet{};
    for (Drop& d : drops_) d = Drop{};
    for (BattleCell& c : cells_) c = BattleCell{};
    activeCount_ = liveBullets_ = liveDrops_ = bulletHigh_ = dropHigh_ = 0;
    oldestDrop_ = newestDrop_ = -1;
    unitQueue_.clear();
    enemyQueue_.clear();
}

// Empties the field between battles: pools, combatants, cells and queues are cleared, units go
// home, and the shop-wide effects and cooldowns stop.
void InterfaceBattle::resetField() {
    if (!isBound()) return;
    combatantIds_.reset(kNeverUsedId);
    bulletIds_.reset(-1);
    dropIds_.reset(-1);
    for (Combatant& c : combatants_) c = Combatant{};
    // Only slots below the high-water marks can hold anything, so the rest are skipped.
    for (int i = 0; i < bulletHigh_; ++i) bullets_[static_cast<size_t>(i)] = Bullet{};
    for (int i = 0; i < dropHigh_; ++i) drops_[static_cast<size_t>(i)] = Drop{};
    for (BattleCell& c : cells_) c = BattleCell{};
    activeCount_ = liveBullets_ = liveDrops_ = bulletHigh_ = dropHigh_ = 0;
    oldestDrop_ = newestDrop_ = -1;
    unitQueue_.clear();
    enemyQueue_.clear();
    dispatchPending_ = false;
    pendingUnit_ = -1;
    budgetMessageTimer_ = cloneLock_ = hitSoundCounter_ = 0;

    GameState& g = game();
    for (int u = 0; u < UnitState::kUnitCount; ++u) {
        UnitState& unit = g.units[u];
        // Every fighting unit goes home, and so does any unit left Queued, OnField or Placed,
        // since its combatant has just been wiped.
        if (fighting(unit.bumon) || unit.fieldState == 1 || unit.fieldState == 2 || unit.fieldState == 5)
            unit.fieldState = 0;
        unit.seenThisTick = 0;
        unit.fieldTimer = 0;
    }
    // The kill count survives the reset but is brought back into 0..99999 whatever the save held.
    g.killCount = std::clamp(g.killCount, 0, kCountCap);
    g.recallCooldown = g.healCooldown = g.healEffect = 0;
    g.boostCooldown = g.boostEffect = g.blastCooldown = g.blastEffect = 0;
    g.rivalEffect = g.rivalCooldown = g.skillDamageCooldown = g.skillDamageEffect = 0;
    g.curseEffect = g.curseCooldown = g.poisonEffect = 0;
    g.dispatchCooldown = 0;
    g.recountSoon = 0;
    g.cellReset = 0;
    if (gadget) {
        gadget->wait.battleTimers[kUnitEntryTimer] = 0;
        gadget->wait.battleTimers[kEnemyEntryTimer] = 0;
        gadget->wait.battleTimers[kWaveTimer] = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers.

int InterfaceBattle::frameCounter() const {
    // Without a scene record, battleStep advances localFrame_ itself, wrapping at 600 like the
    // scene's counter; every frame % n test below relies on it.
    return sceneParam ? sceneParam->frameCount : localFrame_;
}

int InterfaceBattle::gameSpeed() const {
    // 0 slow, 1 normal, 2 fast; save values outside that range are clamped.
    return std::clamp(system().gameSpeed, 0, 2);
}

bool InterfaceBattle::hitSoundsOn() const {
    constexpr size_t kHitSoundsOff = 27825;
    // A nonzero byte at this system-data offset turns hit sounds off.
    return system().byteAt(kHitSoundsOff) == 0;
}

int InterfaceBattle::effectValue(const Combatant& c, int k) const {
    return calc.effect(c, k);
}

const BattleCell& InterfaceBattle::cell(int column, int row) const {
    // Out-of-range indexes are clamped to the edge cell rather than rejected, so callers may pass
    // raw positions.
    column = std::clamp(column, 0, Field::kColumns - 1);
    row = std::clamp(row, 0, Field::kRows - 1);
    return cells_[static_cast<size_t>(row * Field::kColumns + column)];
}

BattleCell& InterfaceBattle::cell(int column, int row) {
    // Non-const access reuses the clamping lookup.
    return const_cast<BattleCell&>(std::as_const(*this).cell(column, row));
}

void InterfaceBattle::post(std::string_view text) {
    notices().addNavigationLine(text, 3);
}

void InterfaceBattle::postf(const char* format, ...) {
    char text[kLineBytes];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts long text to kLineBytes - 1 bytes and terminates it.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    post(text);
}

void InterfaceBattle::showEffect(int effect, double fieldX, double fieldY) {
    // Field x and y go onto screen y and x: the field is drawn turned, and the damage numbers and
    // fieldCommand's click mapping follow the same swap.
    direct.effect.start(effect, 0, screenX(fieldY), screenY(fieldX), Field::kCell, nullptr, nullptr);
}

void InterfaceBattle::playSe(int se, double volume) {
    if (sound) sound->se.play(se, volume);
}

void InterfaceBattle::startEvent(int n) {
    if (event) event->startStory(n);
}

void InterfaceBattle::startEventIfNew(int n, bool& started) {
    // Starts event n once: skipped when the flag is already set, when there is no event manager,
    // or when the story was seen; started records whether startStory accepted it.
    if (started || !event || game().seen(n)) return;
    started = event->startStory(n);
}

void InterfaceBattle::payWage(int unit, int32_t wage) {
    GameState& g = game();
    // Wages are charged as 0..kMoneyCap and also booked as the department's expense, saturating at
    // ±kMoneyCap; units outside departments 1..10 pay without booking.
    wage = std::clamp(wage, 0, kMoneyCap);
    addMoney(-wage);
    const int b = g.units[unit].bumon;
    if (b >= 1 && b <= 10) {
        int64_t expense = static_cast<int64_t>(g.bumonExpense[b]) + wage;
        g.bumonExpense[b] = static_cast<int32_t>(std::clamp<int64_t>(expense, -kMoneyCap, kMoneyCap));
    }
}

// ---------------------------------------------------------------------------------------------
// Pools and cell lists.

int InterfaceBattle::allocateCombatant() {
    // Takes an id from the pool and starts a fresh record; -1 when all kCombatants ids are in use.
    int id = combatantIds_.acquire();
    if (id < 0) return -1;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c = Combatant{};
    c.alive = true;
    // The serial changes each time a slot is reused, so bullets can tell whether their owner is
    // still the same combatant.
    c.serial = ++nextSerial_;
    // Random start phase for the walk animation.
    c.walkPhase = Random::R(599);
    return id;
}

void InterfaceBattle::freeCombatant(int id) {
    // Unlinks from its cell and drops its claims on a target and on a drop, so other units can
    // take them; the id stays out of the pool.
    Combatant& c = combatants_[static_cast<size_t>(id)];
    unlinkCell(id);
    if (c.isUnit && c.targetId >= 0) {
        Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        if (t.claimedBy == id) t.claimedBy = -1;
    }
    if (c.itemTargetId >= 0 && c.itemTargetId < kDrops) {
        Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
        if (d.claimedBy == id) d.claimedBy = -1;
    }
    c.alive = false;
    // The id goes back once the active list has let go of it (see battleStep).
}

// Pushes the combatant onto the head of its side's list in its current cell and updates that
// cell's counters.
void InterfaceBattle::linkCell(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.cellX = cellOf(c.x, Field::kColumns - 1);
    c.cellY = cellOf(c.y, Field::kRows - 1);
    BattleCell& cl = cell(c.cellX, c.cellY);
    int& head = c.isUnit ? cl.unitHead : cl.enemyHead;
    c.prevInCell = -1;
    c.nextInCell = head;
    if (head >= 0) combatants_[static_cast<size_t>(head)].prevInCell = id;
    head = id;
    c.inCell = true;
    int& count = c.isUnit ? cl.unitCount : cl.enemyCount;
    // Crowding grows by 0.15 per extra member of the same side, capped at 0.6: one combatant gives
    // 0, three give 0.3, five or more give 0.6.
    ++count;
    // Crowding: a side packed into one cell pushes its members on; the other side holds them up.
    double crowd = std::min(0.6, 0.15 * (count - 1));
    (c.isUnit ? cl.unitCrowd : cl.enemyCrowd) = crowd;
    // Traffic only grows here; cellReset lowers it. A cleaning unit entering a cell cleans it, and
    // a fluff-ball entering a cell with three or more enemy entries dirties it, which
    // combatantAction turns into damage.
    if (c.isUnit) {
        ++cl.unitTraffic;
        if (c.bumon == Bumon::Cleaning) cl.dirty = 0;
    } else {
        ++cl.enemyTraffic;
        if (c.kind == CombatantKind::Fluff && cl.enemyTraffic >= 3) cl.dirty = 1;
    }
}

// Doubly linked removal: fixes the neighbour links or the cell head, then recomputes crowding from
// the lowered count, never below 0.
void InterfaceBattle::unlinkCell(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    if (!c.inCell) return;
    BattleCell& cl = cell(c.cellX, c.cellY);
    int& head = c.isUnit ? cl.unitHead : cl.enemyHead;
    if (c.prevInCell >= 0)
        combatants_[static_cast<size_t>(c.prevInCell)].nextInCell = c.nextInCell;
    else
        head = c.nextInCell;
    if (c.nextInCell >= 0) combatants_[static_cast<size_t>(c.nextInCell)].prevInCell = c.prevInCell;
    c.prevInCell = c.nextInCell = -1;
    c.inCell = false;
    int& count = c.isUnit ? cl.unitCount : cl.enemyCount;
    count = std::max(0, count - 1);
    (c.isUnit ? cl.unitCrowd : cl.enemyCrowd) = std::min(0.6, 0.15 * std::max(0, count - 1));
}

// x is clamped to the field's width, but y is only kept non-negative, so a combatant can walk past
// the last row; cell() then files it in the last row, which exitCheck treats as leaving.
void InterfaceBattle::placeAt(int id, double x, double y) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.x = std::clamp(finiteOr(x, 0), 0.0, Field::kWidth - 1);
    c.y = std::max(0.0, finiteOr(y, 0));
    int cx = cellOf(c.x, Field::kColumns - 1), cy = cellOf(c.y, Field::kRows - 1);
    // Relinks only on a cell change, so movement within a cell leaves the counters and traffic
    // alone.
    if (c.inCell && cx == c.cellX && cy == c.cellY) return;
    unlinkCell(id);
    linkCell(id);
}

// Drops use the same head-insertion lists as combatants, with one drop list per cell.
void InterfaceBattle::linkDrop(int i) {
    Drop& d = drops_[static_cast<size_t>(i)];
    d.cellX = cellOf(d.x, Field::kColumns - 1);
    d.cellY = cellOf(d.y, Field::kRows - 1);
    BattleCell& cl = cell(d.cellX, d.cellY);
    d.prevInCell = -1;
    d.nextInCell = cl.dropHead;
    if (cl.dropHead >= 0) drops_[static_cast<size_t>(cl.dropHead)].prevInCell = i;
    cl.dropHead = i;
    d.inCell = true;
}

void InterfaceBattle::unlinkDrop(int i) {
    Drop& d = drops_[static_cast<size_t>(i)];
    if (!d.inCell) return;
    BattleCell& cl = cell(d.cellX, d.cellY);
    if (d.prevInCell >= 0)
        drops_[static_cast<size_t>(d.prevInCell)].nextInCell = d.nextInCell;
    else
        cl.dropHead = d.nextInCell;
    if (d.nextInCell >= 0) drops_[static_cast<size_t>(d.nextInCell)].prevInCell = d.prevInCell;
    d.prevInCell = d.nextInCell = -1;
    d.inCell = false;
}

// Ignores bad or already freed indexes. Unlinks the drop from its cell and from the creation-order
// list, keeping oldestDrop_ and newestDrop_ right, and clears the collector's claim before
// returning the id.
void InterfaceBattle::freeDrop(int i) {
    if (i < 0 || i >= kDrops) return;
    Drop& d = drops_[static_cast<size_t>(i)];
    if (!d.alive) return;
    unlinkDrop(i);
    (d.olderDrop >= 0 ? drops_[static_cast<size_t>(d.olderDrop)].newerDrop : oldestDrop_) = d.newerDrop;
    (d.newerDrop >= 0 ? drops_[static_cast<size_t>(d.newerDrop)].olderDrop : newestDrop_) = d.olderDrop;
    d.olderDrop = d.newerDrop = -1;
    if (d.claimedBy >= 0 && d.claimedBy < kCombatants) {
        Combatant& c = combatants_[static_cast<size_t>(d.claimedBy)];
        if (c.itemTargetId == i) c.itemTargetId = -1;
    }
    d.alive = false;
    --liveDrops_;
    dropIds_.release(i);
}

int InterfaceBattle::makeDrop(double x, double y, int content, int level, double amount, int goodsRow,
                              int multiplier, double angle, double speed) {
    int i = dropIds_.acquire();
    if (i < 0) {
        // Drops lie until collected, so a long day can fill the pool; the oldest one, least
        // likely to be picked up, makes room rather than every later defeat dropping nothing.
        freeDrop(oldestDrop_);
        i = dropIds_.acquire();
        if (i < 0) return -1;
    }
    Drop& d = drops_[static_cast<size_t>(i)];
    d = Drop{};
    d.alive = true;
    // Position is clamped to 0..kBound; velocity comes from angle and speed and is applied only
    // while age runs.
    d.x = std::clamp(finiteOr(x, 0), 0.0, kBound);
    d.y = std::clamp(finiteOr(y, 0), 0.0, kBound);
    d.velX = std::cos(angle) * speed;
    d.velY = std::sin(angle) * speed;
    d.age = kDropAge;
    d.content = content;
    d.level = level;
    // amount scales the experience bonus on collection; spawnDrops passes the victim's drop rate.
    d.amount = finiteOr(amount, 1);
    d.goodsRow = goodsRow;
    // A multiplier below 1 is raised to 1, so a goods drop never pays less than its price.
    d.multiplier = std::max(1, multiplier);
    // Append to the creation-order list.
    d.olderDrop = newestDrop_;
    d.newerDrop = -1;
    if (newestDrop_ >= 0) drops_[static_cast<size_t>(newestDrop_)].newerDrop = i;
    newestDrop_ = i;
    if (oldestDrop_ < 0) oldestDrop_ = i;
    linkDrop(i);
    ++liveDrops_;
    // dropHigh_ bounds the loops over the drop slots; dropStep lowers it again.
    dropHigh_ = std::max(dropHigh_, i + 1);
    return i;
}

// Removes the first occurrence and shifts the rest down, keeping the order in which combatants
// act.
void InterfaceBattle::removeFromActive(int id) {
    for (int i = 0; i < activeCount_; ++i) {
        if (active_[static_cast<size_t>(i)] != id) continue;
        for (int j = i + 1; j < activeCount_; ++j)
            active_[static_cast<size_t>(j - 1)] = active_[static_cast<size_t>(j)];
        --activeCount_;
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Making combatants.

void InterfaceBattle::applyShot(Combatant& c, int shotRow) {
    // A missing or invalid shot row falls back to kDefaultShot; if that row is missing too, only
    // shotSkill is set.
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow);
    if (!s) {
        shotRow = kDefaultShot;
        s = tableRow(tables->unitSkillOptionShoot, shotRow);
    }
    c.shotSkill = shotRow;
    if (!s) return;
    // shoot takes 100 charge per shot, so chargeMaximum counts shots: 12 gives 1200, twelve shots.
    c.chargeMax = std::clamp(s->chargeMaximum, 0, 1000000) * 100;
    // Visitors shoot at the mean of the power at zero and at full training; deriveUnitStats
    // overwrites it for a unit that has a shot skill.
    c.shotPower =
        static_cast<int>((static_cast<int64_t>(s->powerAtZeroTraining) + s->powerAtFullTraining) / 2);
    c.burstCount = std::max(1, s->burstShots);
    c.burstLeft = c.burstCount;
    c.reloadLong = std::max(0, s->longReload);
    c.reloadShort = std::max(0, s->shortReload);
    c.range = std::max(0, s->range);
    c.hasShot = s->firesBullets;
}

// Builds a pool of shot rows and draws one entry uniformly; kDefaultShot is in it twice.
int InterfaceBattle::pickEnemyShot(int level, bool boss) {
    std::array<int, 24> rows{};
    int n = 0;
    rows[static_cast<size_t>(n++)] = kDefaultShot;
    rows[static_cast<size_t>(n++)] = kDefaultShot;
    // About half the time the level-based extras join. Example: a level-35 non-boss adds rows 85,
    // 89 and 96, so the default is chosen two times in five.
    if (Random::R(100) > 50) {
        const struct {
            int above;
            int row;
            bool bossOnly;
        } extras[] = {{10, 85, false},  {20, 89, false},  {30, 96, false},  {30, 91, true},  {40, 99, true},
                      {60, 95, true},   {60, 92, true},   {80, 102, true},  {80, 93, true},  {100, 98, true},
                      {100, 105, true}, {120, 104, true}, {120, 108, true}, {140, 97, true}, {140, 94, true}};
        for (const auto& e : extras)
            if (level > e.above && (!e.bossOnly || boss)) rows[static_cast<size_t>(n++)] = e.row;
    }
    // R(n - 1) picks one of the n entries.
    return rows[static_cast<size_t>(Random::R(n - 1))];
}

void InterfaceBattle::enemyStats(Combatant& c, int charaRow, int level) {
    const UnitCharaRecord* r = validRow(tables->unitChara, charaRow);
    c.isUnit = false;
    c.unitIndex = -1;
    c.charaRow = charaRow;
    c.level = level;
    // The visitor kind sits in a technique-base slot, clamped to 1..4; a missing row gives a plain
    // customer.
    c.kind = r ? std::clamp(r->techniqueBases[kVisitorKindSlot], 1, 4) : CombatantKind::Customer;
    c.isBoss = c.kind == CombatantKind::Special;
    // Every visitor attacks all three kinds with the same level-based power and has no guard.
    const double power = InterfaceBattleCalc::enemyAttackPower(level);
    c.attackCustomer = c.attackThief = c.attackFluff = power;
    c.guardCustomer = c.guardThief = c.guardFluff = 0;
    c.damageRate = r ? r->visitorDamageRate / 100.0 : 1.0;
    c.vulnerability = r ? r->visitorVulnerability / 100.0 : 1.0;
    c.dropRate = r ? r->visitorDropRate / 100.0 : 1.0;
    int hp = InterfaceBattleCalc::enemyHitPoints(level, r ? r->visitorHitPointFactor : 0);
    c.speed = 1.0;
    // Thieves move 20% faster with half the hit points (at least 1); fluff-balls are harder to
    // hurt and get 1.5 times the hit points, capped at 2e9.
    if (c.kind == CombatantKind::Thief) {
        c.speed = 1.2;
        hp = std::max(1, hp / 2);
    } else if (c.kind == CombatantKind::Fluff) {
        c.vulnerability /= 1.5;
        hp = static_cast<int>(std::min(2.0e9, std::trunc(hp * 1.5)));
    }
    c.maxHitPoints = hp;
    c.hitPoints = hp;
    // Enemy skill effects are kept by UnitEnemy row, not by the visitor's UnitChara row; the shop
    // field gives its visitors no enemy row, so they carry none.
    c.enemyRow = -1;
    c.effects.fill(0);
    // Starts with a full charge and the long stay timer, which exitCheck caps.
    applyShot(c, pickEnemyShot(level, c.isBoss));
    c.charge = c.chargeMax;
    c.stayTimer = kStayStart;
}

// Makes the visitor and queues it for entry; when the queue is full the id goes straight back,
// since it never reached the active list.
int InterfaceBattle::queueEnemy(int charaRow, int level) {
    int id = allocateCombatant();
    if (id < 0) return -1;
    enemyStats(combatants_[static_cast<size_t>(id)], charaRow, level);
    if (!enemyQueue_.push(id)) {
        freeCombatant(id);
        combatantIds_.release(id);
        return -1;
    }
    return id;
}

// Rebuilds a unit combatant from its UnitState: level, department, attack powers, guards, skill
// effects, shot and charge. Called on entry, after collected experience, on unitsChanged and on
// recount frames.
void InterfaceBattle::deriveUnitStats(Combatant& c) {
    UnitState* u = unitAt(c.unitIndex);
    if (!u) return;
    c.level = u->level;
    c.bumon = u->bumon;
    c.maxHitPoints = std::max(1, u->hp().total);
    InterfaceBattleCalc::Powers p = calc.unitAttackPowers(*u, c.bumon);
    // Guards come from the unit's technique ranks in the three departments that each face one
    // visitor kind.
    c.guardCustomer = u->ginou[Bumon::Service].rank;
    c.guardThief = u->ginou[Bumon::Security].rank;
    c.guardFluff = u->ginou[Bumon::Cleaning].rank;
    // A partner in the same department gives a single 5% rise, however many partners there are.
    for (int other = 1; other < UnitState::kUnitCount; ++other) {
        if (other == c.unitIndex || game().units[other].bumon != c.bumon) continue;
        if (unitChara.isPartner(c.unitIndex, other)) {
            p.customer *= 1.05;
            p.thief *= 1.05;
            p.fluff *= 1.05;
            break;
        }
    }
    // The department's own opponent is hit much harder: security 4x thieves, service 2x customers,
    // cleaning 3x fluff and 2x thieves.
    switch (c.bumon) {
    case Bumon::Security:
        p.thief *= 4;
        break;
    case Bumon::Service:
        p.customer *= 2;
        break;
    case Bumon::Cleaning:
        p.fluff *= 3;
        p.thief *= 2;
        break;
    default:
        break;
    }
    c.attackCustomer = p.customer;
    c.attackThief = p.thief;
    c.attackFluff = p.fluff;
    const int row = u->charaRow;
    // Skill effects are read by the unit's charaRow; rows outside 0..149 give no effects.
    for (int k = 0; k < Combatant::kEffects; ++k)
        c.effects[static_cast<size_t>(k)] =
            row >= 0 && row < UnitState::kUnitCount ? save->work.skillEffects[row][k] : 0;

    int shotRow = kDefaultShot;
    SkillSlot* shotSlot = nullptr;
    // The first slot holding a shot-kind skill decides the shot; with none, the unit uses
    // kDefaultShot at its table power.
    for (SkillSlot& slot : u->skillSlots) {
        const UnitSkillRecord* s = validRow(tables->unitSkill, slot.skillId);
        if (s && s->kind == InterfaceUnitSkill::kShotKind) {
            shotRow = slot.skillId;
            shotSlot = &slot;
            break;
        }
    }
    applyShot(c, shotRow);
    if (shotSlot) c.shotPower = unitSkill.trainedShotPower(*shotSlot);
    // Effect 143 raises the charge maximum in whole steps, (e / 100 + 1) in integers: e = 150
    // doubles the unit's charge total, while e = 50 adds nothing.
    const int e = effectValue(c, 143);
    c.chargeMax = static_cast<int>(
        std::clamp<int64_t>((static_cast<int64_t>(e) / 100 + 1) * u->charge().total, 0, 2000000000));
    // Charge and hit points carry over from the unit, clamped to the new maxima.
    c.charge = std::clamp<double>(u->charge().current, 0, c.chargeMax);
    c.hitPoints = std::clamp<double>(u->hp().current, 0, c.maxHitPoints);
    c.speed = 1.0;
}

// Makes a unit's combatant and queues it; -1 for a bad unit, a full pool or a full queue. On
// success the unit is Queued.
int InterfaceBattle::queueUnit(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return -1;
    int id = allocateCombatant();
    if (id < 0) return -1;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.isUnit = true;
    c.kind = CombatantKind::Unit;
    c.unitIndex = unit;
    c.charaRow = u->charaRow;
    deriveUnitStats(c);
    // A unit entering with less than 1 charge cannot shoot until chargeRefill fills it.
    c.exhausted = c.charge < 1;
    // The cell is clamped here so enterNow places the unit on a valid cell.
    u->cellX = std::clamp(u->cellX, 0, Field::kColumns - 1);
    u->cellY = std::clamp(u->cellY, 0, Field::kRows - 1);
    if (!unitQueue_.push(id)) {
        c.alive = false;
        combatantIds_.release(id);
        return -1;
    }
    u->fieldState = 1;
    return id;
}

void InterfaceBattle::enterCombatant(int id) {
    if (id < 0 || id >= kCombatants) return;
    // Let in ahead of its turn: it leaves its entry queue, or the queue would keep a stale id
    // that clogs it and could later name another combatant.
    const Combatant& c = combatants_[static_cast<size_t>(id)];
    // Only a live combatant not yet in a cell can still be in a queue.
    if (c.alive && !c.inCell) (c.isUnit ? unitQueue_ : enemyQueue_).remove(id);
    enterNow(id);
}

// Puts a queued combatant on the field and into the active list; used by enterQueued after a pop
// and by enterCombatant.
void InterfaceBattle::enterNow(int id) {
    if (id < 0 || id >= kCombatants) return;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    if (!c.alive || c.inCell) return;
    GameState& g = game();
    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        // A unit that left its department, was recalled or sent home while it waited in the
        // queue has no business on the field any more: its queued combatant is dropped.
        if (!u || u->fieldState != 1 || !fighting(u->bumon)) {
            if (u && u->fieldState == 1) u->fieldState = 0; // no longer queued: at home
            c.alive = false;
            combatantIds_.release(id);
            return;
        }
        // A unit appears at its placement cell and becomes OnField.
        placeAt(id, placementX(*u), placementY(*u));
        u->fieldState = 2;
        postf("%sが出店しました！", unitName(c.unitIndex));
        const int line = c.bumon == Bumon::Cleaning ? 10 : c.bumon == Bumon::Command ? 7 : 1;
        navigation.speak(3, line, u->charaId);
    } else {
        // Visitors enter on the top edge at x 50..528. From stage 3 their y shifts up to u either
        // way, u being 0.2 of the field length at stage 3 and 0.4 from stage 4; a negative shift
        // ends at 0 in placeAt.
        double x = 50 + Random::R(478), y = 0;
        if (g.stage >= 3) {
            int u = static_cast<int>(std::trunc(std::min((g.stage - 2.0) * 0.2, 0.4) * Field::kLength));
            const int ahead = Random::R(u);
            const int back = Random::R(u);
            y += ahead - back;
        }
        // A boss ignores that and enters at x 264 with y anywhere in 0..672.
        if (c.isBoss) {
            x = 264;
            y = Random::R(672);
        }
        placeAt(id, x, y);
        if (c.charaRow == 31) post("【ポルテ】が毒をまき散らした！");
        if (c.charaRow == 37) post("【ツグハ】が厄をまき散らした！");
        // Rows 31 and 37 set off the curse at most once per 1800 frames; the curse lasts 30 frames
        // and hits units in shopWideDamage.
        if ((c.charaRow == 31 || c.charaRow == 37) && g.curseCooldown <= 0) {
            g.curseCooldown = 1800;
            g.curseEffect = 30;
            showEffect(93, c.x, c.y);
            playSe(1, 1.0);
        }
        // Event 251 introduces customers until event 252 has been seen; every thief tries event
        // 253.
        if (c.kind == CombatantKind::Customer && !g.seen(252)) startEvent(251);
        if (c.kind == CombatantKind::Thief) startEvent(253);
    }
    showEffect(57, c.x, c.y);
    if (activeCount_ < kCombatants) active_[static_cast<size_t>(activeCount_++)] = id;
}

// ---------------------------------------------------------------------------------------------
// The battle step.

void InterfaceBattle::battleStep() {
    // One frame of the shop battle; the numbered steps run in this order every frame.
    if (!isBound() || !gadget) return;
    GameState& g = game();
    if (!sceneParam) localFrame_ = (localFrame_ + 1) % 600;
    const int frame = frameCounter();

    // 1.
    if (std::abs(static_cast<int64_t>(g.dayClock) - g.dayClockAtRefresh) >= 2) {
        // When the day clock has moved by 2 or more since the last refresh, everything is
        // recomputed and recountSoon is raised for this one frame: combatants rederive and cells
        // may reset, and the flag is cleared at the end of the step.
        refreshAll();
        g.recountSoon = 1;
        g.dayClockAtRefresh = g.dayClock;
    }
    // A unit recalculated since the last frame (a skill learnt or changed, a level gained, a
    // stat allotted) fights with its new values from this frame on.
    if (g.unitsChanged == 1) rederiveUnits();
    // 2.
    if (sceneGadget) sceneGadget->damage.ageNumbers();
    // Advances the direct-drawing effects.
    direct.update();
    // Frame timers of the budget message, clone spawning and hit-sound volume.
    if (budgetMessageTimer_ > 0) --budgetMessageTimer_;
    if (cloneLock_ > 0) --cloneLock_;
    if (hitSoundCounter_ > 0) --hitSoundCounter_;
    // 3.
    dispatchPlacedUnits();
    // Placed units join the queue before arrivals add visitors, and enterQueued drains both queues
    // in the same frame.
    arrivals();
    scriptedVisitors();
    enterQueued();
    // cellReset runs only on a recount frame with the request set.
    if (g.cellReset == 1 && g.recountSoon) cellReset();
    // 4.
    if (frame % 10 == 0)
        for (int u = 1; u < UnitState::kUnitCount; ++u) g.units[u].seenThisTick = 0;
    // 5. and 6.
    effectVisuals();
    // Effects are drawn and tested at their current value before countTimers lowers them, so
    // blastEffect == 1 is seen once before it reaches 0.
    countTimers();
    // 7.
    for (int i = 0; i < activeCount_; ++i) {
        // Combatants act in active-list order; one made during this loop (a fluff-ball from a
        // defeat) is appended and acts in this same frame.
        int id = active_[static_cast<size_t>(i)];
        Combatant& c = combatants_[static_cast<size_t>(id)];
        if (!c.alive) continue;
        combatantFrame(id);
        // After its 30 down frames a unit's hit points and charge are written back, then the
        // combatant is freed.
        if (c.alive && c.down && c.downTimer <= 0) {
            if (c.isUnit) writeBack(c);
            freeCombatant(id);
        }
    }
    // Ids of dead combatants return to the pool only here, after the loop, so no id is reused
    // while it is still listed.
    int kept = 0;
    for (int i = 0; i < activeCount_; ++i) {
        int id = active_[static_cast<size_t>(i)];
        if (combatants_[static_cast<size_t>(id)].alive)
            active_[static_cast<size_t>(kept++)] = id;
        else
            combatantIds_.release(id);
    }
    activeCount_ = kept;
    // 8.
    dropStep();
    bulletStep();
    // 9.
    if (frame % 10 == 0) {
        sweep();
        // Rival losses run every 10 frames while rivalEffect is 1..149.
        if (g.rivalEffect >= 1 && g.rivalEffect <= 149) rivalLosses();
    }
    g.recountSoon = 0;
}

// Runs when some code set unitsChanged; down combatants keep their values.
void InterfaceBattle::rederiveUnits() {
    for (Combatant& c : combatants_)
        if (c.alive && c.isUnit && !c.down) deriveUnitStats(c);
    game().unitsChanged = 0;
}

// Copies hit points and charge back, clamped to 0..2e9 and to the unit's charge total; the maxima
// stay in UnitState.
void InterfaceBattle::writeBack(const Combatant& c) {
    UnitState* u = unitAt(c.unitIndex);
    if (!u) return;
    u->hp().current = static_cast<int32_t>(std::clamp(std::trunc(c.hitPoints), 0.0, 2.0e9));
    int64_t unitMax = std::max<int64_t>(0, u->charge().total);
    u->charge().current =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(c.charge), 0, unitMax));
}

// Moves fighting units 1..149 through Ready and Placed toward Queued, every frame.
void InterfaceBattle::dispatchPlacedUnits() {
    GameState& g = game();
    const int frame = frameCounter();
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        UnitState& unit = g.units[u];
        if (!fighting(unit.bumon)) continue;
        // Every 7 frames a resting or Ready unit is re-rated: Ready only with full hit points and
        // full charge, otherwise back home.
        if (frame % 7 == 0 && (unit.fieldState == 0 || unit.fieldState == 4)) {
            bool full = unit.hp().current >= unit.hp().total && unit.charge().current >= unit.charge().total;
            unit.fieldState = full ? 4 : 0;
        }
        // Auto-dispatch shares one cooldown: mode 1 takes 1 per Ready unit per frame, mode 2 takes
        // 100, so with mode 1 and three Ready units 600 runs out in 200 frames. The unit being
        // checked when it reaches 0 is paid and Placed.
        if (unit.fieldState == 4 && g.autoDispatchMode != 0) {
            g.dispatchCooldown = plus(g.dispatchCooldown, g.autoDispatchMode == 1 ? -1 : -100);
            if (g.dispatchCooldown <= 0) {
                g.dispatchCooldown = 600;
                payWage(u, workPower(u));
                unit.fieldState = 5;
            }
        }
        if (unit.fieldState != 5) continue;
        const UnitCharaRecord* r = tableRow(tables->unitChara, unit.charaRow);
        // A missing row costs nothing.
        const int cost = r ? std::max(0, r->placementCost) : 0;
        // Without enough budget the unit stays Placed and counts a wait; the notice shows at most
        // once every 360 frames.
        if (g.placementBudget < cost) {
            unit.waitCount = std::clamp(plus(unit.waitCount, 1), 0, kCountCap);
            if (budgetMessageTimer_ <= 0) {
                budgetMessageTimer_ = 360;
                char text[kLineBytes];
                size_t n = SafeFormat::format(text, sizeof text,
                                              "出店しているユニットが多すぎるため、【%s】は待機しました！",
                                              {unitName(u)});
                post(std::string_view(text, n));
            }
            continue;
        }
        // A failed queue leaves the unit Placed, so it is tried again next frame.
        if (queueUnit(u) < 0) continue;
        g.placementBudget -= cost;
        unit.fieldState = 1;
    }
}

// One wave per 360 frames, none in day phase 1 or, in stage 5, before event 94. The wave size
// comes from the stage's crowd figures.
void InterfaceBattle::arrivals() {
    GameState& g = game();
    if (g.stage == 5 && !g.seen(94)) return;
    if (g.dayPhase == 1) return;
    double& wave = gadget->wait.battleTimers[kWaveTimer];
    if (wave > 0) return;
    wave = kWaveInterval;
    const StageRecord* st = tableRow(tables->stage, g.stage);
    if (!st) return;
    const int64_t c = static_cast<int64_t>(g.customersToday) + g.thievesToday;
    double d = st->lastDayCrowd;
    // Crowd runs linearly from firstDayCrowd with all turns left to lastDayCrowd with none;
    // turnCount 0 uses lastDayCrowd.
    if (st->turnCount != 0)
        d = static_cast<double>(g.turnsLeft) / st->turnCount * (st->firstDayCrowd - st->lastDayCrowd) +
            st->lastDayCrowd;
    double e = std::trunc(finiteOr(d, 0)) / 100.0;
    // While the visitors still due outnumber the day clock, the wave grows by their integer ratio
    // plus 1. Example: d 150 gives 1.5; 30 due at clock 10 gives 1.5 x 3 + 1 = 5.5 before
    // chanceRound.
    if (g.dayClock > 0 && g.dayClock < c) e = e * static_cast<double>(c / g.dayClock) + 1;
    // The count is capped at kCombatants; each arrive may still add nobody.
    int n = std::clamp(chanceRound(std::clamp(e, 0.0, 1000.0)), 0, kCombatants);
    for (int i = 0; i < n; ++i) arrive();
}

// Takes one visitor from the day's customer or thief count and queues a random visitor row of that
// kind at the shop's reputation level.
void InterfaceBattle::arrive() {
    GameState& g = game();
    int kind = 0;
    const int roll = Random::R(100);
    const int bar = Random::R(1);
    const bool thiefFirst = roll < bar;
    // A thief comes first only when thiefFirst holds; otherwise customers are used up before
    // thieves, and nothing arrives once both are 0.
    if (thiefFirst && g.thievesToday > 0) {
        kind = CombatantKind::Thief;
        --g.thievesToday;
    } else if (g.customersToday > 0) {
        kind = CombatantKind::Customer;
        --g.customersToday;
    } else if (g.thievesToday > 0) {
        kind = CombatantKind::Thief;
        --g.thievesToday;
    } else {
        return; // the day's visitors have all come
    }
    std::array<int16_t, InterfaceUnitChara::kCharaRows> candidates{};
    int count = 0;
    for (int r = 0; r < InterfaceUnitChara::kCharaRows; ++r) {
        const UnitCharaRecord& row = tables->unitChara[static_cast<size_t>(r)];
        if (!row.valid || row.techniqueBases[kVisitorKindSlot] != kind) continue;
        // A minReputation below 1 counts as 1.
        if (std::max(1, row.minReputation) <= g.reputationLevel)
            candidates[static_cast<size_t>(count++)] = static_cast<int16_t>(r);
    }
    int chosen = count > 0 ? candidates[static_cast<size_t>(Random::R(count - 1))] : kDefaultVisitorRow;
    // Story overrides come after the draw: stage 6 before its flag sends row 49, and after event
    // 380 one visitor in five is row 385.
    if (g.stage == 6 && !g.flag(GameFlag::StageSixStory)) chosen = 49; // the lender in disguise
    if (g.seen(380) && Random::R(100) < 20) chosen = 385;
    queueEnemy(chosen, g.reputationLevel);
}

// Runs the story-driven shop-wide effects every frame: poison between events 202 and 274, and the
// rival raids of three story stretches.
void InterfaceBattle::scriptedVisitors() {
    GameState& g = game();
    if (g.seen(202) && !g.seen(274) && g.poisonEffect <= 0) g.poisonEffect = 120;

    bool started = false;
    // Starts the first unseen event of the list; when all are seen it replays the last one. Then
    // the rival effect and its cooldown start.
    auto rival = [&](std::initializer_list<int> events, int cooldown, int effect) {
        for (int n : events) {
            if (!g.seen(n)) {
                startEvent(n);
                started = true;
                break;
            }
        }
        if (!started && event) event->startStory(*(events.end() - 1), true);
        playSe(1, 1.0);
        g.rivalCooldown = cooldown;
        g.rivalEffect = effect;
    };
    if (g.seen(91) && !g.flag(GameFlag::stageGoal(7))) {
        // rivalEffect starts at 180 and counts down; the follow-up event starts when it reaches 1.
        if (g.rivalCooldown == 0) rival({91, 218, 226}, 1200, 180);
        if (g.rivalEffect == 1) startEvent(185);
    } else if (g.seen(198) && !g.seen(380)) {
        if (g.rivalCooldown == 0) rival({378, 229, 230}, 1080, 225);
        if (g.rivalEffect == 1) startEvent(235);
    } else if (g.seen(380)) {
        if (g.rivalCooldown == 0) {
            rival({231, 227}, 1800, 180);
        } else if (g.rivalEffect < 1 && g.blastEffect > 0 && Random::R(100) < 50) {
            if (event) event->startStory(237, true);
            g.blastEffect = 0;
            g.rivalCooldown = 720;
            g.rivalEffect = 144;
            playSe(1, 1.0);
        }
    }
}

void InterfaceBattle::enterQueued() {
    // At most one unit and one visitor enter per entry interval; enterNow checks each popped id
    // again.
    auto& timers = gadget->wait.battleTimers;
    if (timers[kUnitEntryTimer] <= 0 && unitQueue_.size() > 0) {
        enterNow(unitQueue_.pop());
        timers[kUnitEntryTimer] = kEntryInterval;
    }
    if (timers[kEnemyEntryTimer] <= 0 && enemyQueue_.size() > 0) {
        enterNow(enemyQueue_.pop());
        timers[kEnemyEntryTimer] = kEntryInterval;
    }
}

// Decays traffic by one, clears dirt and enemy crowding, and sets unit crowding to 1 or 0 by
// cellResetUnitCrowd; linkCell recomputes a side's crowding from its count on the next entry.
void InterfaceBattle::cellReset() {
    const double unitCrowd = game().cellResetUnitCrowd > 0 ? 1.0 : 0.0;
    for (BattleCell& c : cells_) {
        c.unitTraffic = std::max(0, c.unitTraffic - 1);
        c.enemyTraffic = std::max(0, c.enemyTraffic - 1);
        c.unitCrowd = unitCrowd;
        c.enemyCrowd = 0;
        c.dirty = 0;
    }
    game().cellReset = 0;
}

void InterfaceBattle::effectVisuals() {
    GameState& g = game();
    const int frame = frameCounter();
    // Screen-wide effects are centred at 640, 360.
    auto screenWide = [&](int effect) { direct.effect.start(effect, 0, 640, 360, 0, nullptr, nullptr); };
    // Each active effect is redrawn every 30 frames (curse 45, skill damage 60); in stage 12 the
    // rival effect picks one of two visuals.
    if (frame % 30 == 0) {
        if (g.healEffect > 0) screenWide(88);
        if (g.boostEffect > 0) screenWide(87);
        if (g.blastEffect > 0) screenWide(86);
        if (g.rivalEffect > 0) screenWide(g.stage == 12 ? (Random::R(1) == 0 ? 90 : 91) : 85);
        if (g.poisonEffect > 0) screenWide(89);
    }
    if (frame % 45 == 0 && g.curseEffect > 0) screenWide(93);
    if (frame % 60 == 0 && g.skillDamageEffect > 0) screenWide(92);
    if (g.blastEffect == 1) startEvent(455);
}

void InterfaceBattle::countTimers() {
    GameState& g = game();
    // After event 235 the four support cooldowns run at double speed; effect durations count by 1.
    const int cooldownStep = g.seen(235) ? 2 : 1;
    auto down = [](int32_t& t, int step) {
        if (t > 0) t = std::max(0, t - step);
    };
    down(g.recallCooldown, cooldownStep);
    down(g.healCooldown, cooldownStep);
    down(g.boostCooldown, cooldownStep);
    down(g.blastCooldown, cooldownStep);
    down(g.healEffect, 1);
    down(g.boostEffect, 1);
    down(g.blastEffect, 1);
    down(g.rivalEffect, 1);
    down(g.rivalCooldown, 1);
    down(g.skillDamageCooldown, 1);
    down(g.skillDamageEffect, 1);
    down(g.curseEffect, 1);
    down(g.curseCooldown, 1);
    down(g.poisonEffect, 1);
    down(g.dispatchCooldown, 0);
}

// Every 10 frames a fighting unit marked OnField whose combatant did not report this frame goes
// home. A down combatant returns before reporting, so its unit is sent home while the combatant
// lies down.
void InterfaceBattle::sweep() {
    GameState& g = game();
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        UnitState& unit = g.units[u];
        if (fighting(unit.bumon) && unit.fieldState == 2 && unit.seenThisTick != 1) unit.fieldState = 0;
    }
}

// Money lost per 10 frames of rival effect: 0.5% after event 380; otherwise 1%, or 2% after event
// 235, with every stock cut to 97% and every material count to 95%, truncated.
void InterfaceBattle::rivalLosses() {
    GameState& g = game();
    auto lose = [&](double part) { addMoney(-static_cast<int32_t>(std::trunc(g.money * part))); };
    if (g.seen(380)) {
        lose(0.005);
        return;
    }
    lose(0.01);
    if (g.seen(235)) lose(0.01);
    for (GoodsState& goods : g.goods) goods.stock = static_cast<int32_t>(std::trunc(goods.stock * 0.97));
    for (MaterialState& m : g.materials) m.count = static_cast<int32_t>(std::trunc(m.count * 0.95));
}

// ---------------------------------------------------------------------------------------------
// One combatant's frame.

void InterfaceBattle::combatantFrame(int id) {
    // One combatant's frame: cooldowns, the down check, visitor exit, decision, action and
    // movement, then recount and shop-wide damage.
    Combatant& c = combatants_[static_cast<size_t>(id)];
    GameState& g = game();
    const int frame = frameCounter();
    c.firedThisFrame = false;
    for (int32_t& t : c.cooldowns)
        if (t > 0) --t;
    if (c.pierceLock > 0) --c.pierceLock;
    if (!std::isfinite(c.hitPoints)) c.hitPoints = 0;
    // 1 hit point or less counts as down; the down timer then runs 30 frames before battleStep
    // frees it.
    if (c.hitPoints <= 1 && !c.down) {
        c.down = true;
        c.downTimer = kDownFrames;
    }
    if (c.down) {
        if (c.downTimer > 0) --c.downTimer;
        return;
    }
    // A visitor that left or timed out is freed here and does nothing more.
    if (!c.isUnit && exitCheck(id)) return;

    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        // Reports on every fifth frame, which includes the frames sweep checks.
        if (u && frame % 5 == 0) u->seenThisTick = 1;
    }
    movementDecision(c, id);
    combatantAction(id);
    // Its action may have downed it (e.g. dirty-cell damage).
    if (!c.alive || c.down) return;
    movement(c, id);

    // On a recount frame each unit combatant rederives and may trigger its costly skill.
    if (g.recountSoon && c.isUnit) {
        deriveUnitStats(c);
        costlySkillCheck(c);
    }
    shopWideDamage(c, id);
}

// Effect 142 costs the shop 5% of its money at most once per 1800 frames; the visual lasts 60% of
// the value in frames, at least 15. Example: value 50 gives 30 frames.
void InterfaceBattle::costlySkillCheck(Combatant& c) {
    GameState& g = game();
    const int value = effectValue(c, 142);
    const int32_t loss = static_cast<int32_t>(std::trunc(g.money * 0.05));
    if (value <= 0 || g.money <= 0 || loss <= 0 || g.skillDamageCooldown >= 1) return;
    g.skillDamageCooldown = 1800;
    g.skillDamageEffect = std::max(15, static_cast<int>(std::trunc(value * 60.0 / 100.0)));
    direct.effect.start(92, 0, 640, 360, 0, nullptr, nullptr);
    playSe(1, 1.0);
    char text[kLineBytes];
    size_t n = SafeFormat::format(text, sizeof text, "【%s】のスキルによって【%d】点の被害が出た！",
                                  {unitName(c.unitIndex), loss});
    post(std::string_view(text, n));
    addMoney(-loss);
}

void InterfaceBattle::shopWideDamage(Combatant& c, int id) {
    GameState& g = game();
    const int frame = frameCounter();
    // Poison hits units and visitors alike: every 20th frame of the effect, a 20% chance of losing
    // a third (units) or a twelfth (visitors) of maximum hit points; bosses are spared.
    if (g.poisonEffect > 0 && g.poisonEffect % 20 == 0 && Random::R(100) < 20 && !c.isBoss)
        applyDamage(-1, id, c.maxHitPoints / (c.isUnit ? 3.0 : 12.0), false);
    if (c.down) return;
    if (c.isUnit) {
        if (g.healEffect > 0 && frame % 20 == 0) {
            // Heal comes as negative damage every 20 frames: 20 x trunc(max / 60 + 1), so a 600
            // maximum heals 220, plus about a sixtieth of the charge.
            applyDamage(-1, id, -20.0 * std::trunc(c.maxHitPoints / 60.0 + 1), false);
            c.charge = std::min<double>(c.chargeMax, c.charge + c.chargeMax / 60 + 1);
        }
        // Boost adds a tenth of the charge maximum plus 1 every frame.
        if (g.boostEffect > 0) c.charge = std::min<double>(c.chargeMax, c.charge + c.chargeMax / 10 + 1);
        writeBack(c);
        if (g.curseEffect > 0 && g.curseEffect % 10 == 0 && !c.isBoss)
            applyDamage(-1, id, c.maxHitPoints / 5.0, false);
        // Rival damage needs rivalEffect inside 1..149 and a multiple of 10, so an effect started
        // at 180 first hits at 140, about 40 frames later.
        if (g.rivalEffect >= 1 && g.rivalEffect <= 149 && g.rivalEffect % 10 == 0 && !c.isBoss && !c.down) {
            applyDamage(-1, id, c.maxHitPoints / 3.0, false);
            showEffect(58, c.x, c.y);
        }
    } else {
        // The blast hits every non-boss visitor for a third of its maximum at each multiple of 10
        // within 1..149; started at 180 by the support button, that makes 14 hits.
        if (g.blastEffect >= 1 && g.blastEffect <= 149 && g.blastEffect % 10 == 0 && !c.isBoss) {
            applyDamage(-1, id, c.maxHitPoints / 3.0, false);
            showEffect(58, c.x, c.y);
        }
        if (g.skillDamageEffect > 0 && g.skillDamageEffect % 10 == 0 && !c.isBoss && !c.down)
            applyDamage(-1, id, c.maxHitPoints / 5.0, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Targeting and movement.

void InterfaceBattle::chooseTarget(Combatant& c, int id) {
    // Keeps a target while it is alive, up and on the other side; otherwise frees a unit's claim
    // on it.
    if (c.targetId >= 0) {
        const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        if (!t.alive || t.down || t.isUnit == c.isUnit) {
            if (c.isUnit && t.claimedBy == id) combatants_[static_cast<size_t>(c.targetId)].claimedBy = -1;
            c.targetId = -1;
        }
    }
    if (c.targetId >= 0) return;

    // First pass: a unit takes only unclaimed visitors of a kind its department or its effects
    // (121-123, 137-139) cover. Second pass: any opponent that is up. Visitors take any unit in
    // both passes.
    auto accepts = [&](const Combatant& t, int tid, bool firstPass) {
        if (!t.alive || t.down) return false;
        if (!firstPass || !c.isUnit) return true;
        if (t.claimedBy >= 0 && t.claimedBy != id) return false;
        switch (t.kind) {
        case CombatantKind::Customer:
            return c.bumon == Bumon::Service || effectValue(c, 121) > 0 || effectValue(c, 137) > 0;
        case CombatantKind::Thief:
            return c.bumon == Bumon::Security || effectValue(c, 122) > 0 || effectValue(c, 138) > 0;
        case CombatantKind::Fluff:
            return c.bumon == Bumon::Cleaning || effectValue(c, 123) > 0 || effectValue(c, 139) > 0;
        default:
            return false;
        }
        (void)tid;
    };
    for (int pass = 0; pass < 2; ++pass) {
        // Rings of Chebyshev distance 0..7 cells, nearest first, so the accepted opponent is the
        // closest by cell; within a ring, rows then columns in order.
        for (int r = 0; r <= 7; ++r) {
            for (int row = c.cellY - r; row <= c.cellY + r; ++row) {
                if (row < 0 || row >= Field::kRows) continue;
                for (int col = c.cellX - r; col <= c.cellX + r; ++col) {
                    if (col < 0 || col >= Field::kColumns) continue;
                    if (std::max(std::abs(col - c.cellX), std::abs(row - c.cellY)) != r) continue;
                    const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
                    for (int t = c.isUnit ? cl.enemyHead : cl.unitHead; t >= 0;
                         t = combatants_[static_cast<size_t>(t)].nextInCell) {
                        if (!accepts(combatants_[static_cast<size_t>(t)], t, pass == 0)) continue;
                        c.targetId = t;
                        // A unit claims its target so other units look for different ones in their
                        // first pass.
                        if (c.isUnit) combatants_[static_cast<size_t>(t)].claimedBy = id;
                        return;
                    }
                }
            }
        }
    }
}

void InterfaceBattle::headFor(Combatant& c, double x, double y, bool withJitter) {
    double angle = std::atan2(y - c.y, x - c.x);
    if (withJitter) angle += jitter();
    if (!std::isfinite(angle)) angle = 0;
    c.headingX = std::cos(angle);
    c.headingY = std::sin(angle);
}

// Sets the heading once per decision interval; between decisions the combatant keeps moving along
// it.
void InterfaceBattle::movementDecision(Combatant& c, int id) {
    // Decisions come exactly every 60 frames (30 on fast speed): the frame that decides counts
    // as the first of the interval.
    if (c.decisionTimer > 1) {
        --c.decisionTimer;
        return;
    }
    c.decisionTimer = gameSpeed() == 2 ? 30 : 60;
    UnitState* u = c.isUnit ? unitAt(c.unitIndex) : nullptr;
    const bool walker = c.kind == CombatantKind::Customer || c.kind == CombatantKind::Thief;
    c.headingForDrop = false;
    // For a while after placement (fieldTimer 180, 30 off per decision, so six decisions) a unit
    // heads for its cell and ignores targets.
    if (u && u->fieldTimer > 0) {
        u->fieldTimer = std::max(0, u->fieldTimer - 30);
        headFor(c, placementX(*u), placementY(*u), false);
        return;
    }
    chooseTarget(c, id);
    // Non-walkers head for their target with jitter; customers and thieves never steer toward a
    // target.
    if (c.targetId >= 0 && !walker) {
        const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        headFor(c, t.x, t.y, true);
        return;
    }
    if (c.isUnit) {
        if (c.itemTargetId >= 0) {
            Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
            // A freed drop, or one claimed by another, is given up.
            if (!d.alive || d.claimedBy != id) c.itemTargetId = -1;
        }
        if (c.itemTargetId < 0) {
            for (int r = 0; r <= 4 && c.itemTargetId < 0; ++r)
                for (int row = c.cellY - r; row <= c.cellY + r && c.itemTargetId < 0; ++row) {
                    if (row < 0 || row >= Field::kRows) continue;
                    for (int col = c.cellX - r; col <= c.cellX + r && c.itemTargetId < 0; ++col) {
                        if (col < 0 || col >= Field::kColumns) continue;
                        if (std::max(std::abs(col - c.cellX), std::abs(row - c.cellY)) != r) continue;
                        for (int di = cells_[static_cast<size_t>(row * Field::kColumns + col)].dropHead;
                             di >= 0; di = drops_[static_cast<size_t>(di)].nextInCell) {
                            Drop& d = drops_[static_cast<size_t>(di)];
                            // Claims the nearest drop within four rings that nobody else has
                            // claimed.
                            if (d.age >= 51 || (d.claimedBy >= 0 && d.claimedBy != id)) continue;
                            d.claimedBy = id;
                            c.itemTargetId = di;
                            break;
                        }
                    }
                }
        }
        if (c.itemTargetId >= 0) {
            const Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
            headFor(c, d.x, d.y, true);
            c.headingForDrop = true;
            return;
        }
        // With nothing to do, a unit returns to its placement cell.
        if (u) headFor(c, placementX(*u), placementY(*u), false);
        return;
    }
    // Fluff-balls and special visitors wander toward the point 11520, 11520 with jitter; customers
    // and thieves walk along +y toward the last row.
    if (c.kind == CombatantKind::Fluff || c.kind == CombatantKind::Special) {
        headFor(c, 11520, 11520, true);
        return;
    }
    c.headingX = 0;
    c.headingY = 1;
}

bool InterfaceBattle::withinRange(const Combatant& c, const Combatant& t) {
    double product = std::abs(t.x - c.x) * std::abs(t.y - c.y);
    return std::sqrt(product) <= c.range;
}

// Refills every third frame. Example: chargeMax 1200, effect 144 at 0, 100% reload, one burst
// shot, normal speed: 1200 / 300 = 4 per refill.
void InterfaceBattle::chargeRefill(Combatant& c) {
    if (++c.chargeTick < 3) return;
    c.chargeTick = 0;
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, c.shotSkill);
    const double reload = s ? s->reloadPercent / 100.0 : 1.0;
    const double burst = s ? s->burstShots : 1;
    const int e = effectValue(c, 144);
    double h =
        (e + 100.0) / 100.0 * (1.0 / 300.0) * (gameSpeed() == 2 ? 2 : 1) * reload * burst * c.chargeMax;
    double gain = chanceRound(std::clamp(finiteOr(h, 0), -1.0e9, 1.0e9));
    // Bosses refill twice as fast, and every refill gives at least 1.
    if (c.isBoss) gain *= 2;
    gain = std::max(1.0, gain);
    c.charge = std::min<double>(c.chargeMax, c.charge + gain);
    // An exhausted shooter stays exhausted until the charge is full again.
    if (c.charge >= c.chargeMax) c.exhausted = false;
    if (c.isUnit) writeBack(c);
}

void InterfaceBattle::movement(Combatant& c, int id) {
    const bool walker = c.kind == CombatantKind::Customer || c.kind == CombatantKind::Thief;
    const Combatant* target = c.targetId >= 0 ? &combatants_[static_cast<size_t>(c.targetId)] : nullptr;
    if (target && (!target->alive || target->down)) target = nullptr;

    // Charge refills unless the combatant fired this frame at a live target while not exhausted.
    if (c.exhausted || !target || !c.firedThisFrame) chargeRefill(c);

    // A shooter stands still to fire at its target (a unit only once the target is in range). With
    // nobody to shoot at it moves on: fluff-balls and special visitors wander as they decided.
    if (!walker && c.hasShot && !c.exhausted && target && (!c.isUnit || withinRange(c, *target))) return;

    const int speedSetting = gameSpeed();
    // The speed scale is 0.7, 1 or 2 by game speed, and speed times scale is capped at 3 before
    // the bonuses.
    double s = c.speed * (speedSetting == 0 ? 0.7 : speedSetting == 2 ? 2.0 : 1.0);
    s = std::min(s, 3.0);
    if (c.isUnit) {
        if (unitChara.hasTrait(c.charaRow, 25)) s *= 1.2;
        if (unitChara.hasTrait(c.charaRow, 29)) s *= 0.85;
    }
    // Customers walk at 0.85. Chasing a target multiplies by 1.4375 for customers, 1.25 for
    // thieves and 1.5 for the rest, and units add 1.5% per point of effect 137-139 for the
    // target's kind.
    if (c.kind == CombatantKind::Customer) s *= 0.85;
    if (target) {
        if (c.kind == CombatantKind::Customer)
            s *= 1.15 * 1.25;
        else if (c.kind == CombatantKind::Thief)
            s *= 1.25;
        else
            s *= 1.5;
        if (c.isUnit && target->kind >= 1 && target->kind <= 3) {
            const int value = effectValue(c, 136 + target->kind);
            s = s * (1 + value * 1.5 / 100.0);
        }
    }
    if (c.headingForDrop) s *= 1.5;
    if (c.isUnit && game().boostEffect > 0) s *= 2;
    s += effectValue(c, 140) / 100.0;
    if (c.isUnit) {
        UnitState* u = unitAt(c.unitIndex);
        if (u && u->fieldTimer > 0) s *= 1.15;
    }
    const BattleCell& here = cell(c.cellX, c.cellY);
    const double own = c.isUnit ? here.unitCrowd : here.enemyCrowd;
    const double other = c.isUnit ? here.enemyCrowd : here.unitCrowd;
    // Own crowding pushes forward and the other side's holds back: a unit of speed 1 with own
    // crowd 0.3 facing enemy crowd 0.6 moves 0.7 x s. When other exceeds own + speed, the step
    // turns backward.
    const double m = own + c.speed - other;
    const double step = finiteOr(m * s, 0);
    placeAt(id, c.x + c.headingX * step, c.y + c.headingY * step);
}

// ---------------------------------------------------------------------------------------------
// Actions.

void InterfaceBattle::resetActionTimer(Combatant& c) {
    // Shots of a burst are spaced by reloadShort and the last one by reloadLong: with burstCount 3
    // the waits go short, short, long. Boost and fast speed each halve the wait in integers.
    if (c.burstLeft < 2) {
        c.burstLeft = c.burstCount;
        c.actionTimer = c.reloadLong;
    } else {
        --c.burstLeft;
        c.actionTimer = c.reloadShort;
    }
    if (c.isUnit && game().boostEffect > 0) c.actionTimer /= 2;
    if (gameSpeed() == 2) c.actionTimer /= 2;
}

// Searches the 3 x 3 cells around a point for the first opponent that is alive and up, in row and
// list order; -1 when there is none.
int InterfaceBattle::firstOpponentAround(const Combatant& c, int id, double x, double y) const {
    const int cx = cellOf(x, Field::kColumns - 1), cy = cellOf(y, Field::kRows - 1);
    for (int row = cy - 1; row <= cy + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = cx - 1; col <= cx + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
            for (int t = c.isUnit ? cl.enemyHead : cl.unitHead; t >= 0;
                 t = combatants_[static_cast<size_t>(t)].nextInCell) {
                const Combatant& o = combatants_[static_cast<size_t>(t)];
                if (t != id && o.alive && !o.down) return t;
            }
        }
    }
    return -1;
}

// Regeneration and dirty-cell damage run every frame; actions wait for actionTimer, then try
// collecting, a close hit and a shot, stopping at the first that succeeds.
void InterfaceBattle::combatantAction(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    if (!c.alive || c.down) return;
    // Regeneration.
    const int regen = effectValue(c, 107);
    // Effect 107 heals that many (at least 1) every 120 frames while below maximum.
    if (regen > 0 && c.hitPoints < c.maxHitPoints && ++c.regenTick >= 120) {
        c.regenTick = 0;
        applyDamage(-1, id, -std::max(1, regen), false);
        showEffect(83, c.x, c.y);
    }
    // Dirty cells.
    if (!c.isBoss && ++c.dirtyTick >= 7) {
        c.dirtyTick = 0;
        if (cell(c.cellX, c.cellY).dirty)
            applyDamage(-1, id, std::max(1.0, std::trunc(c.maxHitPoints * 0.07)), false);
    }
    if (!c.alive || c.down) return;
    if (c.actionTimer > 0) {
        --c.actionTimer;
        return;
    }
    // Collecting comes first for units; visitors never collect.
    if (c.isUnit && collect(c, id)) return;
    if (closeRangeHit(c, id)) return;
    shoot(c, id);
}

// Collects one landed drop (age below 1) from the 3 x 3 cells per action.
bool InterfaceBattle::collect(Combatant& c, int /*id*/) {
    for (int row = c.cellY - 1; row <= c.cellY + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = c.cellX - 1; col <= c.cellX + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            for (int di = cells_[static_cast<size_t>(row * Field::kColumns + col)].dropHead; di >= 0;
                 di = drops_[static_cast<size_t>(di)].nextInCell) {
                if (drops_[static_cast<size_t>(di)].age < 1) {
                    collectDrop(c, di);
                    return true;
                }
            }
        }
    }
    return false;
}

void InterfaceBattle::collectDrop(Combatant& c, int di) {
    Drop& d = drops_[static_cast<size_t>(di)];
    GameState& g = game();
    UnitState* u = unitAt(c.unitIndex);
    if (!u) return;
    if (d.content == Drop::kExperience) {
        const int before = u->level;
        // Experience drops carry the victim's level; effect 109 times the drop amount is the
        // bonus. The department also gains experience, and the combatant rederives so a level-up
        // shows at once.
        const double bonus = effectValue(c, 109) * d.amount;
        growth.grantExperience(c.unitIndex, d.level, bonus);
        unitBumon.addExp(u->bumon, d.level);
        deriveUnitStats(c);
        if (u->level > before) showEffect(51, c.x, c.y);
        showEffect(55, d.x, d.y);
        if (hitSoundsOn()) playSe(9, 1.0);
    } else {
        // Goods drops pay price x (1 + effect 136 / 100) x multiplier, truncated. Example: price
        // 200, effect 50, thief multiplier 2 pays 600.
        const int e = effectValue(c, 136);
        const int32_t price = goodsPrice(d.goodsRow);
        const double p =
            std::trunc(price * ((e / 100.0 + 1) * static_cast<double>(std::max(1, d.multiplier))));
        const int32_t earned = static_cast<int32_t>(std::clamp(finiteOr(p, 0), 0.0, 999999999.0));
        showEffect(56, d.x, d.y);
        // With trait 22, 10% of the time money and sales are not credited, but the drop is still
        // used up.
        if (unitChara.hasTrait(c.charaRow, 22) && Random::R(100) < 10) {
            char text[kLineBytes];
            size_t n =
                SafeFormat::format(text, sizeof text, "%sが点をネコババした！", {unitName(c.unitIndex)});
            post(std::string_view(text, n));
        } else {
            g.money =
                static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(g.money) + earned, kMoneyCap));
            addSales(d.goodsRow, earned);
            if (hitSoundsOn()) playSe(9, 1.0);
            if (sceneGadget)
                sceneGadget->damage.addNumber(screenX(d.y), screenY(d.x), earned,
                                              SceneGadgetDamage::kPointsKind, 0, 1);
        }
    }
    freeDrop(di);
}

bool InterfaceBattle::closeRangeHit(Combatant& c, int id) {
    const int t = firstOpponentAround(c, id, c.x, c.y);
    if (t < 0) return false;
    // Shooters strike nearby opponents with the default shot at power 50; combatants without a
    // ranged shot use their own shot row and power.
    const int shotRow = c.hasShot ? kDefaultShot : c.shotSkill;
    const int power = c.hasShot ? 50 : c.shotPower;
    hitResolution(id, t, shotRow, power);
    if (const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow)) {
        const Combatant& o = combatants_[static_cast<size_t>(t)];
        showEffect(s->hitEffect, o.x, o.y);
    }
    resetActionTimer(c);
    if (hitSoundsOn()) playSe(3, 0.5);
    return true;
}

bool InterfaceBattle::shoot(Combatant& c, int id) {
    // Needs a ranged shot, charge and a live target; units also need it in range.
    if (!c.hasShot || c.exhausted || c.targetId < 0) return false;
    const Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
    if (!t.alive || t.down) return false;
    if (c.isUnit && !withinRange(c, t)) return false;
    resetActionTimer(c);
    // Each shot costs 100 charge; below 1 the shooter is exhausted until chargeRefill fills it.
    c.charge -= 100;
    if (c.charge < 1) c.exhausted = true;
    c.firedThisFrame = true;
    const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, c.shotSkill);
    int bi = bulletIds_.acquire();
    // With the bullet pool full the shot still counts (charge and timer spent) but no bullet
    // flies.
    if (bi < 0) return true;
    Bullet& b = bullets_[static_cast<size_t>(bi)];
    b = Bullet{};
    b.alive = true;
    b.ownerId = id;
    b.ownerSerial = c.serial;
    // The bullet keeps a copy of its shooter, so it hits with the stats from the moment of firing
    // even after the shooter is gone.
    b.shooter = c;
    b.x = c.x;
    b.y = c.y;
    b.shotRow = c.shotSkill;
    const int spread = s ? std::max(0, s->spread) : 0;
    // Spread is two draws of 0..spread hundredths of a radian, taken in a fixed order as in
    // jitter.
    const double spreadPlus = Random::R(spread) / 100.0;
    const double spreadMinus = Random::R(spread) / 100.0;
    double angle = std::atan2(t.y - c.y, t.x - c.x) + spreadPlus - spreadMinus;
    if (!std::isfinite(angle)) angle = 0;
    b.dirX = std::cos(angle);
    b.dirY = std::sin(angle);
    b.lifetime = kBulletLife;
    ++liveBullets_;
    bulletHigh_ = std::max(bulletHigh_, bi + 1);
    if (s) {
        showEffect(s->launchEffect, c.x, c.y);
        if (c.isUnit) playSe(s->shotSound, 1.0);
    }
    return true;
}

// Moves each live bullet, releases it on leaving 0..kBound or after 90 frames, and resolves at
// most one hit per frame against the first opponent around it.
void InterfaceBattle::bulletStep() {
    for (int bi = 0; bi < bulletHigh_; ++bi) {
        Bullet& b = bullets_[static_cast<size_t>(bi)];
        if (!b.alive) continue;
        const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, b.shotRow);
        auto release = [&] {
            b.alive = false;
            --liveBullets_;
            bulletIds_.release(bi);
        };
        // A bullet that exploded only lingers for its explosion frames before release.
        if (b.explosion) {
            if (--b.explosionTimer <= 0) release();
            continue;
        }
        const Combatant& shooter = b.shooter;
        // bulletSpeed 100 moves 36 field units per frame.
        const double stepLength = s ? s->bulletSpeed / 100.0 * 36.0 : 0;
        b.x += b.dirX * stepLength;
        b.y += b.dirY * stepLength;
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || b.x < 0 || b.x > kBound || b.y < 0 ||
            b.y > kBound || --b.lifetime <= 0) {
            release();
            continue;
        }
        if (s && s->trailInterval > 0 && ++b.trailCounter >= s->trailInterval) {
            b.trailCounter = 0;
            showEffect(s->trailEffect, b.x, b.y);
        }
        const int t = firstOpponentAround(shooter, presentShooter(b), b.x, b.y);
        if (t < 0) continue;
        Combatant& target = combatants_[static_cast<size_t>(t)];
        const bool piercing = s && s->piercing;
        if (piercing) {
            // A piercing bullet hits only half the time it is near an opponent, and not that
            // opponent again until its pierceLock runs out; it flies on after a hit.
            if (Random::R(100) > 50 || target.pierceLock > 0) continue;
            target.pierceLock = s->pierceCooldown;
        }
        resolveHit(shooter, presentShooter(b), t, b.shotRow, shooter.shotPower);
        if (s) showEffect(s->hitEffect, target.x, target.y);
        // Area damage hits every opponent in the surrounding cells, the target included, at half
        // power on top of the direct hit.
        if (s && s->areaDamage > 0) explode(b);
        if (!piercing) {
            if (s && s->explosionFrames > 0) {
                b.explosion = true;
                b.explosionTimer = s->explosionFrames;
            } else {
                release();
            }
        }
    }
    while (bulletHigh_ > 0 && !bullets_[static_cast<size_t>(bulletHigh_ - 1)].alive) --bulletHigh_;
}

// Gives the attacker id only while the owner's slot still holds the same combatant (serial check);
// otherwise -1, so damage lands but nobody is retargeted.
int InterfaceBattle::presentShooter(const Bullet& b) const {
    if (b.ownerId < 0 || b.ownerId >= kCombatants) return -1;
    const Combatant& c = combatants_[static_cast<size_t>(b.ownerId)];
    return c.alive && c.serial == b.ownerSerial ? b.ownerId : -1;
}

// Opponents are listed first, at most 64, and then hit.
void InterfaceBattle::explode(const Bullet& b) {
    // The blast reaches the opponents in the cells around the point of impact at half power.
    const Combatant& owner = b.shooter;
    const int cx = cellOf(b.x, Field::kColumns - 1), cy = cellOf(b.y, Field::kRows - 1);
    std::array<int, 64> hit{};
    int n = 0;
    for (int row = cy - 1; row <= cy + 1; ++row) {
        if (row < 0 || row >= Field::kRows) continue;
        for (int col = cx - 1; col <= cx + 1; ++col) {
            if (col < 0 || col >= Field::kColumns) continue;
            const BattleCell& cl = cells_[static_cast<size_t>(row * Field::kColumns + col)];
            for (int t = owner.isUnit ? cl.enemyHead : cl.unitHead; t >= 0 && n < 64;
                 t = combatants_[static_cast<size_t>(t)].nextInCell)
                hit[static_cast<size_t>(n++)] = t;
        }
    }
    const int attackerId = presentShooter(b);
    for (int i = 0; i < n; ++i)
        resolveHit(owner, attackerId, hit[static_cast<size_t>(i)], b.shotRow, owner.shotPower / 2);
}

// Resolves a hit for a live attacker given by id.
void InterfaceBattle::hitResolution(int attacker, int target, int shotRow, int power) {
    if (attacker < 0 || attacker >= kCombatants) return;
    const Combatant& a = combatants_[static_cast<size_t>(attacker)];
    if (!a.alive) return;
    resolveHit(a, attacker, target, shotRow, power);
}

void InterfaceBattle::resolveHit(const Combatant& a, int attackerId, int target, int shotRow, int power) {
    if (target < 0 || target >= kCombatants) return;
    Combatant& t = combatants_[static_cast<size_t>(target)];
    if (!t.alive) return;
    // Units turn on whoever hits them, while that one is still on the field.
    if (t.isUnit && attackerId >= 0) t.targetId = attackerId;
    // A target at 0 hit points takes nothing, but it has already turned on the attacker.
    if (t.hitPoints <= 0) return;
    int32_t d = calc.damage(a, t, shotRow, power);
    // The hit sound plays only for damaged visitors; it is quieter while the hit-sound counter is
    // below 11.
    if (d > 0 && !t.isUnit && hitSoundsOn()) {
        if (const UnitSkillOptionShootRecord* s = tableRow(tables->unitSkillOptionShoot, shotRow))
            playSe(s->hitSound, hitSoundCounter_ < 11 ? 0.8 : 1.0);
        ++hitSoundCounter_;
    }
    // A critical hit does 3 x damage x (1 + effect 111 / 100), within 1..999999999. Example: 100
    // with effect 50 gives 450.
    const int chance = calc.criticalChance(a, t, shotRow);
    bool critical = false;
    if (Random::R(100) < chance) {
        double boosted = std::trunc((effectValue(a, 111) / 100.0 + 1) * (static_cast<double>(d) * 3));
        d = static_cast<int32_t>(std::clamp(finiteOr(boosted, d), 1.0, 999999999.0));
        critical = true;
    }
    dealDamage(&a, target, d, critical);
}

void InterfaceBattle::applyDamage(int attacker, int target, double amount, bool critical) {
    const Combatant* a =
        attacker >= 0 && attacker < kCombatants ? &combatants_[static_cast<size_t>(attacker)] : nullptr;
    dealDamage(a, target, amount, critical);
}

// Negative amounts heal; hit points stay within 0..maximum. Nothing happens to a target already
// down or freed, for a non-finite amount, or from a downed attacker.
void InterfaceBattle::dealDamage(const Combatant* a, int target, double amount, bool critical) {
    if (target < 0 || target >= kCombatants) return;
    Combatant& t = combatants_[static_cast<size_t>(target)];
    if (!t.alive || t.down || (a && a->down) || !std::isfinite(amount)) return;
    t.hitPoints = std::clamp(t.hitPoints - amount, 0.0, static_cast<double>(t.maxHitPoints));
    const bool wentDown = t.hitPoints < 1;
    if (wentDown) {
        t.down = true;
        t.downTimer = kDownFrames;
    }
    // A unit's hit points go straight back to UnitState.
    if (t.isUnit) writeBack(t);
    // Event 352 starts once when the player character above level 5 hits a fluff-ball for less
    // than 2.
    if (a && t.kind == CombatantKind::Fluff && amount < 2 && a->isUnit && a->charaRow == kPlayerChara &&
        a->level > 5)
        startEventIfNew(352, event352Started_);
    if (sceneGadget) {
        // Number style: 3 for healing, 1 for a unit's damage, 0 for a visitor's; critical hits use
        // size 2. The number is shifted up to 20 pixels either way.
        const int kind = amount < 0 ? 3 : t.isUnit ? 1 : 0;
        const int acrossShift = Random::R(40) - 20;
        const int downShift = Random::R(40) - 20;
        sceneGadget->damage.addNumber(screenX(t.y) + acrossShift, screenY(t.x) + downShift,
                                      static_cast<int>(std::abs(std::trunc(amount))), kind, 0,
                                      critical ? 2 : 1);
    }
    if (!wentDown) return;
    if (t.isUnit)
        unitDown(t);
    else
        defeatEnemy(t, a);
}

// Shows the defeat, posts the unit's loss and a reaction from the player character.
void InterfaceBattle::unitDown(Combatant& victim) {
    showEffect(54, victim.x, victim.y);
    playSe(2, 1.0);
    UnitState* u = unitAt(victim.unitIndex);
    if (u) navigation.speak(3, 9, u->charaId);
    const char* name = unitName(victim.unitIndex);
    char text[kLineBytes];
    size_t n = SafeFormat::format(text, sizeof text, "%sがやられた！", {name});
    post(std::string_view(text, n));
    const std::string_view player = gadget ? std::string_view(gadget->character.charaName(kPlayerChara)) : "";
    static constexpr const char* kReactions[] = {
        "【%s】「あーん、%sが死んだ－！」",       "【%s】「%sがやられた、使えない！」",
        "【%s】「なにやってるんですか、%s！！」", "【%s】「%sー！」",
        "【%s】「しっかりしてください、%s！！」", "【%s】「%sはもうだめです、次！！」"};
    // Fixed lines for the player character and row 62; anyone else gets one of the six reactions,
    // R(5) picking the index.
    if (victim.charaRow == kPlayerChara)
        n = SafeFormat::format(text, sizeof text, "【%s】「ホギャアアアアア！！」", {player});
    else if (victim.charaRow == 62)
        n = SafeFormat::format(text, sizeof text, "【%s】「ゆらねー！！」", {player});
    else
        n = SafeFormat::format(text, sizeof text, kReactions[Random::R(5)], {player, name});
    post(std::string_view(text, n));
}

// Rewards the attacking unit's department and technique, counts the kill, raises reputation and
// scatters drops. A visitor downed by shop-wide damage (no attacker) gives no department
// experience.
void InterfaceBattle::defeatEnemy(Combatant& victim, const Combatant* a) {
    GameState& g = game();
    showEffect(53, victim.x, victim.y);
    playSe(4, 1.0);
    if (a && a->isUnit) {
        unitBumon.addExp(a->bumon, victim.level);
        if (unitAt(a->unitIndex)) unitGinou.addExp(a->unitIndex);
    }
    g.killCount =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(g.killCount) + 1, 0, kCountCap));
    g.reputationExp = static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(g.reputationExp) + unitExp.rollExpGain(plus(g.reputationLevel, 2)), INT32_MAX));
    // At most one reputation level per defeat; the leftover experience carries over.
    if (g.reputationExp > unitExp.expToNextLevel(g.reputationLevel)) {
        g.reputationExp -= unitExp.expToNextLevel(g.reputationLevel);
        g.reputationLevel = plus(g.reputationLevel, 1);
        post("お店の評判が上がった！");
    }
    spawnDrops(victim);
}

void InterfaceBattle::spawnDrops(Combatant& victim) {
    GameState& g = game();
    // 1..7 drops; a drop rate above 1 multiplies the count, truncated and capped at 64: 4 drops at
    // rate 1.5 become 6.
    int n = Random::R(6) + 1;
    if (victim.dropRate > 1) n = static_cast<int>(std::clamp(std::trunc(n * victim.dropRate), 0.0, 64.0));
    bool fluffMade = false;
    bool purchased = false;
    for (int i = 0; i < n; ++i) {
        int e = 0;
        // e picks the drop: 0 and 1 are drop contents, 1 being goods; 2 spawns a fluff-ball. Fluff
        // victims give a fluff-ball 10% of the time; others, outside stage 1, 20%; then about 30%
        // content 0 and the rest goods.
        if (victim.kind == CombatantKind::Fluff) {
            e = Random::R(100) < 10 ? 2 : 0;
        } else if (g.stage != 1 && Random::R(100) < 20) {
            e = 2;
        } else if (Random::R(100) <= 30) {
            e = 0;
        } else {
            e = 1;
            // In stages 3..9 a goods roll may bring the clone instead (80%, when not locked); a
            // clone that came also turns the roll into the fluff-ball branch.
            if (g.stage >= 3 && g.stage <= 9 && Random::R(100) < 80 && cloneLock_ <= 0 && spawnClone()) e = 2;
        }
        if (e == 2) {
            // One fluff-ball per defeat; any further roll for one is an experience drop.
            if (!fluffMade) {
                spawnFluff(victim);
                fluffMade = true;
                continue;
            }
            e = 0;
        }
        int goodsRow = -1, multiplier = 1;
        if (e == 1) {
            goodsRow = pickGoods();
            // A goods drop needs stock and takes one item; without stock it becomes content 0.
            // Thieves' goods pay double, specials' five times.
            if (goodsRow >= 0 && takeFromStock(goodsRow)) {
                multiplier = victim.kind == CombatantKind::Thief     ? 2
                             : victim.kind == CombatantKind::Special ? 5
                                                                     : 1;
                purchased = true;
            } else {
                e = 0;
            }
        }
        // Drops fly out in a random whole-degree direction at speed 3.
        const double angle = Random::R(359) * std::numbers::pi / 180.0;
        makeDrop(victim.x, victim.y, e, victim.level, victim.dropRate, e == 1 ? goodsRow : -1, multiplier,
                 angle, 3);
    }
    // Stock changed, so everything is recomputed once after the loop.
    if (purchased) refreshAll();
}

// Queues the clone at reputation level + 10 with half speed; fails while another clone is active
// or queued, or when the queue is full. cloneLock_ then blocks the next clone for 60 frames (30 on
// fast).
bool InterfaceBattle::spawnClone() {
    for (int i = 0; i < activeCount_; ++i) {
        const Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
        if (c.alive && !c.isUnit && c.charaRow == kCloneRow) return false;
    }
    for (int i = 0; i < enemyQueue_.size(); ++i)
        if (combatants_[static_cast<size_t>(enemyQueue_.at(i))].charaRow == kCloneRow) return false;
    GameState& g = game();
    int id = queueEnemy(kCloneRow, plus(g.reputationLevel, 10));
    if (id < 0) return false;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.speed = 0.5;
    c.hitPoints = c.maxHitPoints;
    post("【クローンミルエ】「ちーす、異変解決者です」");
    g.cloneCount = std::clamp(plus(g.cloneCount, 1), 0, kCountCap);
    cloneLock_ = gameSpeed() == 2 ? 30 : 60;
    return true;
}

// The fluff-ball skips the entry queue: it is placed in the band from y 672 down and joins the
// active list directly.
void InterfaceBattle::spawnFluff(const Combatant& victim) {
    std::array<int16_t, InterfaceUnitChara::kCharaRows> rows{};
    int count = 0;
    for (int r = 0; r < InterfaceUnitChara::kCharaRows; ++r) {
        const UnitCharaRecord& row = tables->unitChara[static_cast<size_t>(r)];
        if (row.valid && row.techniqueBases[kVisitorKindSlot] == CombatantKind::Fluff)
            rows[static_cast<size_t>(count++)] = static_cast<int16_t>(r);
    }
    if (count == 0) return;
    const int levelUp = Random::R(5);
    const int levelDown = Random::R(5);
    // The level is the victim's shifted by up to 5 either way, at least 1.
    const int level = std::max(1, plus(victim.level, levelUp - levelDown));
    int id = allocateCombatant();
    if (id < 0) return;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    enemyStats(c, rows[static_cast<size_t>(Random::R(count - 1))], level);
    const int row = Random::R(4);
    const int column = Random::R(11);
    // Columns 0..11 and rows 0..4 of a 48-unit grid: x 0..528, y 672..864.
    placeAt(id, 48.0 * column, 672 + 48.0 * row);
    const double angle = Random::R(359) * std::numbers::pi / 180.0;
    c.headingX = std::cos(angle);
    c.headingY = std::sin(angle);
    // Speed 3, 6, 9 or 12; the decision timer of 60 keeps this random heading for its first
    // interval.
    c.speed = (Random::R(3) + 1) * 3;
    c.decisionTimer = 60;
    if (activeCount_ < kCombatants) active_[static_cast<size_t>(activeCount_++)] = id;
    startEvent(252);
    showEffect(57, c.x, c.y);
}

// Returns true when the visitor left the field this frame. Non-bosses leave when the stay timer
// runs out; anyone reaching the last row leaves, customers and thieves costing money.
bool InterfaceBattle::exitCheck(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    GameState& g = game();
    c.stayTimer = std::min(c.stayTimer, kStayCap);
    if (--c.stayTimer <= 0 && !c.isBoss) {
        freeCombatant(id);
        return true;
    }
    if (cellOf(c.y, 1000) < Field::kRows - 1) return false;
    // Loss base l = money x 0.5% x stage, at least 1: money 100000 in stage 4 gives 2000 for a
    // customer and 6000 for a thief; other kinds cost nothing.
    const int32_t l = std::max<int32_t>(1, static_cast<int32_t>(std::trunc(g.money * 0.005 * g.stage)));
    int32_t loss = 0;
    const char* format = nullptr;
    if (c.kind == CombatantKind::Thief) {
        loss = static_cast<int32_t>(std::min<int64_t>(3LL * l, kMoneyCap));
        format = "ドロボウに入られて、【%d点】の被害を受けた！";
    } else if (c.kind == CombatantKind::Customer) {
        loss = l;
        format = "お店の評判が下がり、【%d点】の損害を受けた！";
    }
    freeCombatant(id);
    if (format) {
        addMoney(-loss);
        char text[kLineBytes];
        size_t n = SafeFormat::format(text, sizeof text, format, {loss});
        post(std::string_view(text, n));
    }
    return true;
}

// Flies, frees and re-files drops; dropHigh_ then shrinks past trailing free slots.
void InterfaceBattle::dropStep() {
    for (int i = 0; i < dropHigh_; ++i) {
        Drop& d = drops_[static_cast<size_t>(i)];
        if (!d.alive) continue;
        // A drop flies off at its full speed until it lands (its age runs out, and it can be
        // collected), then lies where it landed until a unit collects it, the field is reset or
        // it has flown out. One that kept flying would outrun every unit on the field.
        if (d.age > 0) {
            d.x = std::clamp(finiteOr(d.x + d.velX, 0), 0.0, kBound);
            d.y = std::clamp(finiteOr(d.y + d.velY, 0), 0.0, kBound);
            --d.age;
        }
        // Only drifting far out along +x or +y frees a drop, since coordinates are already clamped
        // at 0.
        if (d.x > kDropDriftOut || d.y > kDropDriftOut) {
            freeDrop(i);
            continue;
        }
        int cx = cellOf(d.x, Field::kColumns - 1), cy = cellOf(d.y, Field::kRows - 1);
        if (cx != d.cellX || cy != d.cellY) {
            unlinkDrop(i);
            linkDrop(i);
        }
    }
    while (dropHigh_ > 0 && !drops_[static_cast<size_t>(dropHigh_ - 1)].alive) --dropHigh_;
}

// ---------------------------------------------------------------------------------------------
// The goods side of purchases.

int InterfaceBattle::pickGoods() {
    // An attached goodsSource takes over all four goods operations.
    if (goodsSource) return goodsSource->pickGoods();
    // The goods on sale: every valid goods row the shop has discovered.
    std::array<int16_t, GameState::kGoods> rows{};
    int count = 0;
    const GameState& g = game();
    // Row 0 is skipped.
    for (int i = 1; i < GameState::kGoods; ++i) {
        const ShopGoodsRecord* r = validRow(tables->shopGoods, i);
        if (r && g.goods[i].discovered) rows[static_cast<size_t>(count++)] = static_cast<int16_t>(i);
    }
    return count > 0 ? rows[static_cast<size_t>(Random::R(count - 1))] : -1;
}

int32_t InterfaceBattle::goodsPrice(int goodsRow) {
    if (goodsSource) return goodsSource->goodsPrice(goodsRow);
    const ShopGoodsRecord* r = validRow(tables->shopGoods, goodsRow);
    if (!r) return 0;
    // Price = trunc((priceBonus + 100) / 100 x trunc(basePrice)), doubled from rank 11. Example:
    // base 300 with bonus 20 gives 360, or 720 at rank 11.
    double p = std::trunc((game().priceBonus + 100) / 100.0 * std::trunc(finiteOr(r->basePrice, 0)));
    if (r->rank >= 11) p *= 2;
    return static_cast<int32_t>(std::clamp(p, 0.0, 999999999.0));
}

bool InterfaceBattle::takeFromStock(int goodsRow) {
    if (goodsSource) return goodsSource->takeFromStock(goodsRow);
    if (goodsRow < 0 || goodsRow >= GameState::kGoods) return false;
    GoodsState& goods = game().goods[goodsRow];
    // Takes one item; empty stock refuses, and spawnDrops then makes a content-0 drop instead.
    if (goods.stock <= 0) return false;
    --goods.stock;
    return true;
}

void InterfaceBattle::addSales(int goodsRow, int32_t amount) {
    if (goodsSource) {
        goodsSource->addSales(goodsRow, amount);
        return;
    }
    if (goodsRow < 0 || goodsRow >= GameState::kGoods) return;
    GoodsState& goods = game().goods[goodsRow];
    // Sales saturate at kMoneyCap.
    goods.goodsSales =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(goods.goodsSales) + amount, kMoneyCap));
}

// ---------------------------------------------------------------------------------------------
// Field controls: the placement window, dispatch, recall and the support buttons.

void InterfaceBattle::refillUnitList() const {
    // A nonzero byte at this system-data offset limits the list to the fighting departments.
    constexpr size_t kPlacementFilter = 27828;
    const bool filter = system().byteAt(kPlacementFilter) != 0;
    placementCount_ = 0;
    const GameState& g = game();
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        const int b = g.units[u].bumon;
        if (!Bumon::isHired(b) || (filter && !fighting(b))) continue;
        placementList_[static_cast<size_t>(placementCount_++)] = u;
    }
    // The scroll position stays in 0..count-1 even after units leave: -1 with 5 units becomes 4.
    if (placementCount_ == 0)
        placementScroll_ = 0;
    else
        placementScroll_ = ((placementScroll_ % placementCount_) + placementCount_) % placementCount_;
}

// Both accessors rebuild the list first, so they follow the current departments.
int InterfaceBattle::placementCount() const {
    refillUnitList();
    return placementCount_;
}

int InterfaceBattle::placementUnit(int i) const {
    refillUnitList();
    if (placementCount_ == 0 || i < 0) return -1;
    // Indexes wrap, so scroll + row picks around the end of the list.
    return placementList_[static_cast<size_t>(i % placementCount_)];
}

void InterfaceBattle::beginPlacement(int unit) {
    // Only the fighting departments go out on the field; the list may show the others (greyed),
    // and their own field state (out travelling, at work) must not be taken for "ready".
    const UnitState* u = unitAt(unit);
    if (!u || unit == 0 || !fighting(u->bumon)) return;
    // Starts dispatch mode: the next click on the field picks the cell in fieldCommand.
    startEvent(250);
    dispatchPending_ = true;
    pendingUnit_ = unit;
    playSe(16, 1.0);
}

void InterfaceBattle::recallUnit(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    // Only Queued, OnField and Placed units are brought back: their combatants go, and half the
    // work power is refunded and taken off the department's expense.
    if (u->fieldState == 1 || u->fieldState == 2 || u->fieldState == 5) {
        char text[kLineBytes];
        size_t n = SafeFormat::format(text, sizeof text, "%sを帰還させました！", {unitName(unit)});
        post(std::string_view(text, n));
        navigation.speak(3, u->bumon == Bumon::Security ? 4 : 2, u->charaId);
        for (int id = 0; id < kCombatants; ++id) {
            Combatant& c = combatants_[static_cast<size_t>(id)];
            if (!c.alive || !c.isUnit || c.unitIndex != unit) continue;
            writeBack(c);
            // A queued combatant was never active, so its id goes back at once; one on the field
            // is freed and its id returns in battleStep.
            if (unitQueue_.contains(id)) {
                unitQueue_.remove(id);
                c.alive = false;
                combatantIds_.release(id);
            } else {
                freeCombatant(id);
            }
        }
        const int32_t refund = static_cast<int32_t>(std::trunc(workPower(unit) * 0.5));
        addMoney(refund);
        const int b = u->bumon;
        if (b >= 1 && b <= 10) {
            int64_t expense = static_cast<int64_t>(game().bumonExpense[b]) - refund;
            game().bumonExpense[b] =
                static_cast<int32_t>(std::clamp<int64_t>(expense, -kMoneyCap, kMoneyCap));
        }
    }
    // The unit ends at home in every case, and any recall also ends a pending dispatch.
    u->fieldState = 0;
    if (pendingUnit_ == unit || dispatchPending_) {
        dispatchPending_ = false;
        pendingUnit_ = -1;
    }
}

void InterfaceBattle::toggleAutoDispatch() {
    GameState& g = game();
    // Cycles 0, 1, 2, 0; out-of-range values restart at 0.
    g.autoDispatchMode = g.autoDispatchMode >= 2 || g.autoDispatchMode < 0 ? 0 : g.autoDispatchMode + 1;
    playSe(16, 1.0);
}

// Buttons 0..3: recall all, heal, boost, blast. Each refuses while its cooldown is nonzero.
bool InterfaceBattle::supportAction(int button) {
    if (button < 0 || button >= kSupportButtons) return false;
    GameState& g = game();
    int32_t* cooldowns[kSupportButtons] = {&g.recallCooldown, &g.healCooldown, &g.boostCooldown,
                                           &g.blastCooldown};
    if (*cooldowns[button] != 0) return false;
    playSe(16, 1.0);
    playSe(1, 1.0);
    const std::string_view speaker =
        gadget ? std::string_view(gadget->character.charaName(kPlayerChara)) : "";
    char text[kLineBytes];
    // Recall is free; it recalls every fighting unit and, through recallUnit, cancels a pending
    // dispatch.
    if (button == 0) {
        size_t n =
            SafeFormat::format(text, sizeof text, "【%s】「みんなー！　帰ってきてくださーい！」", {speaker});
        post(std::string_view(text, n));
        for (int u = 1; u < UnitState::kUnitCount; ++u)
            if (fighting(g.units[u].bumon)) recallUnit(u);
        g.recallCooldown = kSupportCooldowns[0];
        return true;
    }
    // Paid buttons cost 10% of money (blast 15%), truncated: 50000 gives 5000 or 7500. Under 1
    // point the action is refused and the cooldown does not start.
    const double share = button == 3 ? 0.15 : 0.1;
    const int32_t cost = static_cast<int32_t>(std::trunc(g.money * share));
    if (cost < 1) {
        post("点がない！");
        return false;
    }
    static constexpr const char* kLines[] = {"", "【%s】「ふふふ、毎度あり」",
                                             "【%s】「これっぽっち？　しょうがないわねぇ」",
                                             "【%s】「さあっ、なぎはらえー！！」"};
    static constexpr const char* kPaid[] = {"", "【%d】点を支払い、仲間全員を回復！",
                                            "【%d】点を支払い、仲間全員がしばらく強化！",
                                            "【%d】点を支払い、マップ兵器を放った！"};
    size_t n = SafeFormat::format(text, sizeof text, kLines[button], {speaker});
    post(std::string_view(text, n));
    n = SafeFormat::format(text, sizeof text, kPaid[button], {cost});
    post(std::string_view(text, n));
    addMoney(-cost);
    g.supportSpent =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(g.supportSpent) + cost, kMoneyCap));
    switch (button) {
    case 1:
        // Heal fills every unit's hit points and every active unit combatant, then keeps healing
        // over 60 frames through shopWideDamage.
        for (int u = 1; u < UnitState::kUnitCount; ++u) g.units[u].hp().current = g.units[u].hp().total;
        for (int i = 0; i < activeCount_; ++i) {
            Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
            if (c.alive && c.isUnit && !c.down) c.hitPoints = c.maxHitPoints;
        }
        g.healEffect = 60;
        g.healCooldown = kSupportCooldowns[1];
        break;
    case 2:
        g.boostEffect = 600;
        g.boostCooldown = kSupportCooldowns[2];
        break;
    default:
        // The blast runs 180 frames and ends the rival effect at once.
        g.blastEffect = 180;
        g.blastCooldown = kSupportCooldowns[3];
        g.rivalEffect = 0;
        break;
    }
    return true;
}

// Commands 25 and 26 scroll the placement list or cancel a pending dispatch; command 3 is a click,
// tested against the support buttons, the auto button, the placement rows and the field, in that
// order. Returns whether the command was used.
bool InterfaceBattle::fieldCommand(int command) {
    if (!isBound()) return false;
    refillUnitList();
    if (command == 25 || command == 26) {
        if (dispatchPending_) {
            recallUnit(pendingUnit_);
            return true;
        }
        if (placementCount_ > 0)
            placementScroll_ =
                (placementScroll_ + (command == 26 ? 1 : -1) + placementCount_) % placementCount_;
        return true;
    }
    if (command != 3) return false;
    using namespace FieldLayout;
    const int mx = mouseX_, my = mouseY_;
    auto inside = [&](const Rect& r) { return mx >= r.x1 && mx < r.x2 && my >= r.y1 && my < r.y2; };
    for (int b = 0; b < kSupportButtons; ++b) {
        if (!inside(supportButton(b))) continue;
        supportAction(b);
        return true;
    }
    if (inside(autoButton())) {
        toggleAutoDispatch();
        return true;
    }
    for (int row = 0; row < kPlacementRows; ++row) {
        if (!inside(placementRow(row))) continue;
        if (row >= placementCount_) return true;
        beginPlacement(placementUnit(placementScroll_ + row));
        return true;
    }
    // The field runs from its top-left screen corner to 1280 x 720; a click elsewhere cancels a
    // pending dispatch.
    const bool inField = mx >= Field::kScreenLeft && my >= Field::kScreenTop && mx < 1280 && my < 720;
    if (!dispatchPending_) return inField;
    if (!inField) {
        recallUnit(pendingUnit_);
        return true;
    }
    // Screen x gives the field row and screen y the column, matching the turned drawing; columns
    // past kLastPlacementColumn are ignored.
    const int row = (mx - Field::kScreenLeft) / Field::kCell;
    const int column = (my - Field::kScreenTop) / Field::kCell;
    if (column > Field::kLastPlacementColumn || row >= Field::kRows) return true;
    UnitState* u = unitAt(pendingUnit_);
    if (!u || !fighting(u->bumon)) { // it left its department while it waited for its cell
        dispatchPending_ = false;
        pendingUnit_ = -1;
        return true;
    }
    // The cell is stored even when the unit is not Ready; the dispatch then stays pending, and a
    // later click can move it.
    u->cellX = column;
    u->cellY = row;
    u->fieldTimer = 180;
    playSe(27, 1.0);
    game().shopOpened = 1;
    // A Ready unit is paid now and becomes Placed; dispatchPlacedUnits queues it once the budget
    // allows.
    if (u->fieldState == 4) {
        payWage(pendingUnit_, workPower(pendingUnit_));
        u->fieldState = 5;
        startEvent(9);
        dispatchPending_ = false;
        pendingUnit_ = -1;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The digest of a battle, for replays.

uint64_t InterfaceBattle::fieldDigest() const {
    // FNV-1a 64-bit hash over raw bytes, so equal digests need bit-identical doubles and the same
    // field layout.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    };
    auto mixValue = [&](auto v) { mix(&v, sizeof v); };
    // Covers active combatants in list order, live bullets and drops, the GameState bytes from
    // money up to reserved279233, and each unit's field state, experience, level and hit points.
    for (int i = 0; i < activeCount_; ++i) {
        const Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
        mixValue(active_[static_cast<size_t>(i)]);
        mixValue(c.x);
        mixValue(c.y);
        mixValue(c.hitPoints);
        mixValue(c.charge);
        mixValue(c.kind);
        mixValue(c.down);
        mixValue(c.targetId);
    }
    for (int i = 0; i < bulletHigh_; ++i) {
        const Bullet& b = bullets_[static_cast<size_t>(i)];
        if (!b.alive) continue;
        mixValue(b.x);
        mixValue(b.y);
    }
    for (int i = 0; i < dropHigh_; ++i) {
        const Drop& d = drops_[static_cast<size_t>(i)];
        if (!d.alive) continue;
        mixValue(d.x);
        mixValue(d.y);
        mixValue(d.content);
    }
    const GameState& g = game();
    mix(&g.money, offsetof(GameState, reserved279233) - offsetof(GameState, money));
    for (const UnitState& u : g.units) {
        mixValue(u.fieldState);
        mixValue(u.exp);
        mixValue(u.level);
        mixValue(u.hp().current);
    }
    return h;
}
