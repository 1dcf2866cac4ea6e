// The shop battle's field: its fixed lists, set-up, shared helpers, record pools and cell lists.
#include "sim/battle/InterfaceBattle.h"
#include "sim/battle/InterfaceBattleDetail.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "data/TableRow.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"
#include "scene/SceneParam.h"
#include "sound/SoundSet.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <utility>

using namespace battle_detail;

// ---------------------------------------------------------------------------------------------
// Small fixed lists.

bool InterfaceBattle::IdQueue::push(int id) {
    // This is a ring buffer of kCombatants ids. A push onto a full queue is refused and returns
    // false.
    if (count_ >= kCombatants) return false;
    ids_[static_cast<size_t>((head_ + count_) % kCombatants)] = id;
    ++count_;
    return true;
}

int InterfaceBattle::IdQueue::pop() {
    // An empty queue returns -1, so callers must treat -1 as no id.
    if (count_ == 0) return -1;
    int id = ids_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kCombatants;
    --count_;
    return id;
}

bool InterfaceBattle::IdQueue::contains(int id) const {
    // The search is linear from the head, covering only live entries.
    for (int i = 0; i < count_; ++i)
        if (ids_[static_cast<size_t>((head_ + i) % kCombatants)] == id) return true;
    return false;
}

// The queue is compacted in place. Every copy of the id is dropped and the other ids keep their
// order.
void InterfaceBattle::IdQueue::remove(int id) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        int v = ids_[static_cast<size_t>((head_ + i) % kCombatants)];
        if (v != id) ids_[static_cast<size_t>((head_ + kept++) % kCombatants)] = v;
    }
    count_ = kept;
}

// ---------------------------------------------------------------------------------------------
// Set-up.

void InterfaceBattle::onBound() {
    InterfacePlayer::onBound();
    // The direct, calc and growth members are bound after the base class, so they see this
    // interface already bound.
    bindMember(direct);
    bindMember(calc);
    bindMember(growth);
    // The combatant pool withholds kNeverUsedId, so acquire never hands that id out; -1 withholds
    // nothing.
    combatantIds_.reset(kNeverUsedId);
    bulletIds_.reset(-1);
    dropIds_.reset(-1);
    // Every slot is cleared here. resetField clears bullets and drops only below their high-water
    // marks, relying on the slots above having been left at their defaults.
    for (Combatant& c : combatants_) c = Combatant{};
    for (Bullet& b : bullets_) b = Bullet{};
    for (Drop& d : drops_) d = Drop{};
    for (BattleCell& c : cells_) c = BattleCell{};
    activeCount_ = liveBullets_ = liveDrops_ = bulletHigh_ = dropHigh_ = 0;
    oldestDrop_ = newestDrop_ = -1;
    unitQueue_.clear();
    enemyQueue_.clear();
}

void InterfaceBattle::resetField() {
    // An unbound interface has no game state to touch, so nothing is reset.
    if (!isBound()) return;
    combatantIds_.reset(kNeverUsedId);
    bulletIds_.reset(-1);
    dropIds_.reset(-1);
    for (Combatant& c : combatants_) c = Combatant{};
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
        // Units in a fighting department, or queued, on the field or placed, are sent home. Units
        // in other departments keep their state, but every unit's tick flag and field timer is
        // cleared.
        if (fighting(unit.bumon) || unit.fieldState == FieldState::Queued ||
            unit.fieldState == FieldState::OnField || unit.fieldState == FieldState::Placed)
            unit.fieldState = FieldState::AtHome;
        unit.seenThisTick = 0;
        unit.fieldTimer = 0;
    }
    // The kill count is the only counter kept, held within 0..kCountCap; all support cooldowns and
    // effects restart at 0.
    g.killCount = std::clamp(g.killCount, 0, kCountCap);
    g.recallCooldown = g.healCooldown = g.healEffect = 0;
    g.boostCooldown = g.boostEffect = g.blastCooldown = g.blastEffect = 0;
    g.rivalEffect = g.rivalCooldown = g.skillDamageCooldown = g.skillDamageEffect = 0;
    g.curseEffect = g.curseCooldown = g.poisonEffect = 0;
    g.dispatchCooldown = 0;
    g.recountSoon = 0;
    g.cellReset = 0;
    // The entry and wave timers live in the gadget's wait block, so without a gadget they are left
    // alone.
    if (gadget) {
        gadget->wait.battleTimers[kUnitEntryTimer] = 0;
        gadget->wait.battleTimers[kEnemyEntryTimer] = 0;
        gadget->wait.battleTimers[kWaveTimer] = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers.

int InterfaceBattle::frameCounter() const {
    // Without scene parameters the battle counts its own frames in localFrame_.
    return sceneParam ? sceneParam->frameCount : localFrame_;
}

int InterfaceBattle::gameSpeed() const {
    // A stored speed outside 0..2 is clamped.
    return std::clamp(system().gameSpeed, 0, 2);
}

bool InterfaceBattle::hitSoundsOn() const {
    constexpr size_t kHitSoundsOff = 27825;
    // Any nonzero byte at kHitSoundsOff in the system data turns hit sounds off.
    return system().byteAt(kHitSoundsOff) == 0;
}

int InterfaceBattle::effectValue(const Combatant& c, int k) const {
    return calc.effect(c, k);
}

const BattleCell& InterfaceBattle::cell(int column, int row) const {
    // Out-of-range coordinates are clamped to the nearest edge cell, so any pair gives a valid
    // cell.
    column = std::clamp(column, 0, Field::kColumns - 1);
    row = std::clamp(row, 0, Field::kRows - 1);
    return cells_[static_cast<size_t>(row * Field::kColumns + column)];
}

BattleCell& InterfaceBattle::cell(int column, int row) {
    // The mutable overload reuses the const one's clamping through const_cast; this is sound
    // because the object itself is non-const here.
    return const_cast<BattleCell&>(std::as_const(*this).cell(column, row));
}

void InterfaceBattle::post(std::string_view text) {
    notices().addNavigationLine(text, 3);
}

void InterfaceBattle::postf(const char* format, ...) {
    char text[kLineBytes];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates longer text to kLineBytes - 1 bytes and always ends it with a
    // terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    post(text);
}

void InterfaceBattle::showEffect(int effect, double fieldX, double fieldY) {
    // Field y maps to screen x and field x to screen y, as in the drawing code.
    direct.effect.start(effect, 0, screenX(fieldY), screenY(fieldX), Field::kCell, nullptr, nullptr);
}

void InterfaceBattle::playSe(int se, double volume) {
    if (sound) sound->se.play(se, volume);
}

void InterfaceBattle::startEvent(int n) {
    if (event) event->startStory(n);
}

void InterfaceBattle::startEventIfNew(int n, bool& started) {
    // Nothing starts if this caller already started the story or the game has seen it. The flag
    // records whether startStory reported success.
    if (started || !event || game().seen(n)) return;
    started = event->startStory(n);
}

void InterfaceBattle::payWage(int unit, int32_t wage) {
    GameState& g = game();
    // The wage is clamped to 0..kMoneyCap before money is taken.
    wage = std::clamp(wage, 0, kMoneyCap);
    addMoney(-wage);
    const int b = g.units[unit].bumon;
    // Only bumon 1 to 10 have an expense slot. The sum is taken in 64 bits and kept within
    // ±kMoneyCap; for example, an expense of 999999990 plus a wage of 20 stays at 999999999.
    if (b >= 1 && b <= 10) {
        int64_t expense = static_cast<int64_t>(g.bumonExpense[b]) + wage;
        g.bumonExpense[b] = static_cast<int32_t>(std::clamp<int64_t>(expense, -kMoneyCap, kMoneyCap));
    }
}

// ---------------------------------------------------------------------------------------------
// Pools and cell lists.

int InterfaceBattle::allocateCombatant() {
    // A full pool returns -1, and callers must check for it.
    int id = combatantIds_.acquire();
    if (id < 0) return -1;
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c = Combatant{};
    c.alive = true;
    // Each new combatant takes the next serial, so a reused id still gets a new serial.
    c.serial = ++nextSerial_;
    // The random walk phase offsets this combatant's walk cycle from the others.
    c.walkPhase = Random::R(599);
    return id;
}

void InterfaceBattle::freeCombatant(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    unlinkCell(id);
    // Only units hold claims on targets. A claim is dropped only if it is still this combatant's.
    if (c.isUnit && c.targetId >= 0) {
        Combatant& t = combatants_[static_cast<size_t>(c.targetId)];
        if (t.claimedBy == id) t.claimedBy = -1;
    }
    // A drop claim is dropped only if the drop still names this combatant.
    if (c.itemTargetId >= 0 && c.itemTargetId < kDrops) {
        Drop& d = drops_[static_cast<size_t>(c.itemTargetId)];
        if (d.claimedBy == id) d.claimedBy = -1;
    }
    c.alive = false;
    // The id goes back once the active list has let go of it (see battleStep).
}

void InterfaceBattle::linkCell(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    c.cellX = cellOf(c.x, Field::kColumns - 1);
    c.cellY = cellOf(c.y, Field::kRows - 1);
    BattleCell& cl = cell(c.cellX, c.cellY);
    // Each side has its own list per cell. The combatant is pushed onto the front, so the list is
    // doubly linked through prevInCell and nextInCell.
    int& head = c.isUnit ? cl.unitHead : cl.enemyHead;
    c.prevInCell = -1;
    c.nextInCell = head;
    if (head >= 0) combatants_[static_cast<size_t>(head)].prevInCell = id;
    head = id;
    c.inCell = true;
    int& count = c.isUnit ? cl.unitCount : cl.enemyCount;
    ++count;
    // Crowding: a side packed into one cell pushes its members on; the other side holds them up.
    double crowd = std::min(0.6, 0.15 * (count - 1));
    (c.isUnit ? cl.unitCrowd : cl.enemyCrowd) = crowd;
    if (c.isUnit) {
        // Traffic counts entries and unlinkCell does not lower it. A cleaning unit entering clears
        // dirt; a fluff-ball entering once three enemy entries have been counted dirties the cell.
        ++cl.unitTraffic;
        if (c.bumon == Bumon::Cleaning) cl.dirty = 0;
    } else {
        ++cl.enemyTraffic;
        if (c.kind == CombatantKind::Fluff && cl.enemyTraffic >= 3) cl.dirty = 1;
    }
}

void InterfaceBattle::unlinkCell(int id) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    // Unlinking a combatant that is in no cell does nothing, so freeCombatant may call this
    // unconditionally.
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
    // The count is floored at 0, and the crowd is recomputed with the same formula as linkCell.
    count = std::max(0, count - 1);
    (c.isUnit ? cl.unitCrowd : cl.enemyCrowd) = std::min(0.6, 0.15 * std::max(0, count - 1));
}

void InterfaceBattle::placeAt(int id, double x, double y) {
    Combatant& c = combatants_[static_cast<size_t>(id)];
    // Non-finite coordinates become 0. x is held inside the field width, while y is only floored
    // at 0 because cellOf caps the row.
    c.x = std::clamp(finiteOr(x, 0), 0.0, Field::kWidth - 1);
    c.y = std::max(0.0, finiteOr(y, 0));
    int cx = cellOf(c.x, Field::kColumns - 1), cy = cellOf(c.y, Field::kRows - 1);
    // The combatant is relinked only when it enters a new cell. Traffic, crowding and dirt
    // therefore change only on a real cell change, not on every step.
    if (c.inCell && cx == c.cellX && cy == c.cellY) return;
    unlinkCell(id);
    linkCell(id);
}

// Drops share one list per cell, linked the same way as combatants, with the newest at the head.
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

void InterfaceBattle::freeDrop(int i) {
    // Ids out of range, including -1 from an empty creation list, and drops already dead are
    // ignored, so a second free does nothing.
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
    // The id goes back only after every list has let go of it.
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
        // If there was no oldest drop to evict, the second acquire still fails and no drop is
        // made.
        if (i < 0) return -1;
    }
    Drop& d = drops_[static_cast<size_t>(i)];
    d = Drop{};
    d.alive = true;
    // Positions are kept finite and within 0..kBound. A non-finite amount becomes 1, and the
    // multiplier is at least 1.
    d.x = std::clamp(finiteOr(x, 0), 0.0, kBound);
    d.y = std::clamp(finiteOr(y, 0), 0.0, kBound);
    d.velX = std::cos(angle) * speed;
    d.velY = std::sin(angle) * speed;
    // Every drop starts with kDropAge frames of flight, which the drawing uses for its lift and
    // fade.
    d.age = kDropAge;
    d.content = content;
    d.level = level;
    d.amount = finiteOr(amount, 1);
    d.goodsRow = goodsRow;
    d.multiplier = std::max(1, multiplier);
    // Append to the creation-order list.
    d.olderDrop = newestDrop_;
    d.newerDrop = -1;
    if (newestDrop_ >= 0) drops_[static_cast<size_t>(newestDrop_)].newerDrop = i;
    newestDrop_ = i;
    if (oldestDrop_ < 0) oldestDrop_ = i;
    linkDrop(i);
    ++liveDrops_;
    // The high-water mark only grows here, so loops over drops cover every slot handed out since
    // the last reset.
    dropHigh_ = std::max(dropHigh_, i + 1);
    return i;
}

void InterfaceBattle::removeFromActive(int id) {
    // Only the first match is removed. Later entries shift down one place, so active order, which
    // the digest and the drawing follow, is kept.
    for (int i = 0; i < activeCount_; ++i) {
        if (active_[static_cast<size_t>(i)] != id) continue;
        for (int j = i + 1; j < activeCount_; ++j)
            active_[static_cast<size_t>(j - 1)] = active_[static_cast<size_t>(j)];
        --activeCount_;
        return;
    }
}
