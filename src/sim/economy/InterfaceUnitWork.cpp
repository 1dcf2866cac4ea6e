/*
 * Runs the departments: the orders page's moves of units between departments and standby, and each
 * unit's per-frame work chosen by its department kind. Travel and back-office units cycle between
 * home and work. Leaving home charges a wage up front, and coming home refunds part of it by the
 * hit points left, then hands the gathered work list to the stock. Fighting units only rest at
 * home here. Moves run recall and leaveDepartment before placing the unit, so these paths leave it
 * in one member list at most.
 */
#include "sim/economy/InterfaceUnitWork.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "platform/Random.h"
#include "save/SaturatingInt.h"
#include "save/SaveDataBlock.h"
#include "save/records/FieldState.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cmath>

namespace {
// Navigation kinds the options can switch off.
constexpr int kItemKind = 1;
constexpr int kTravelKind = 2;
} // namespace

void InterfaceUnitWork::onBound() {
    bindMember(economy);
    bindMember(stock);
    bindMember(production);
    bindMember(navigation);
}

// Text is formatted into a fixed 512-byte buffer, and the returned length bounds the posted line.
void InterfaceUnitWork::postLine(const char* format, std::initializer_list<FormatArg> args, int kind) {
    char text[512];
    size_t n = SafeFormat::format(text, sizeof text, format, args);
    navigation.post({std::string_view(text, n), 3, -1, kind});
}

// With a battle hook installed, the battle sends the unit home. Without one, the unit is only
// marked as at home.
void InterfaceUnitWork::recall(int unit) {
    if (hooks.recall)
        hooks.recall(hooks.context, unit);
    else if (UnitState* u = unitAt(unit))
        u->fieldState = FieldState::AtHome;
}

void InterfaceUnitWork::leaveDepartment(int unit) {
    // Every slot holding the unit in every department is cleared, so a duplicated entry goes too.
    if (unit <= 0 || unit >= UnitState::kUnitCount) return;
    for (BumonState& b : game().bumons)
        for (int32_t& member : b.members)
            if (member == unit) member = 0;
}

InterfaceUnitWork::Move InterfaceUnitWork::moveTo(int unit, int bumon) {
    UnitState* u = unitAt(unit);
    // Unit 0, units not hired and department numbers outside 1..9 are all rejected before anything
    // changes.
    if (!u || unit == 0 || !Bumon::isHired(u->bumon) || bumon < 1 || bumon > 9) return Move::Invalid;
    if (u->bumon == bumon) return Move::Same;
    InterfacePlayer& player = economy.player;
    // The doll trait refuses only the travelling departments 6 and 7.
    if (isTravelling(bumon) && player.unitChara.hasTrait(u->charaRow, kDollTrait)) {
        notices().say("人形は出張したくないみたいです", InterfaceEconomy::kHeroineFace);
        return Move::Doll;
    }
    BumonState& b = game().bumons[bumon];
    // The limit is clamped to 0..kMembers, so a bad limit cannot index past the member array. A
    // limit of 0 makes the department always full.
    const int limit = std::clamp(b.slotLimit, 0, BumonState::kMembers);
    int slot = -1;
    for (int i = 0; i < limit && slot < 0; ++i)
        if (b.members[i] == 0) slot = i;
    if (slot < 0) {
        notices().say("この指示はこれ以上出せませんね", InterfaceEconomy::kHeroineFace);
        return Move::Full;
    }
    // A unit above the cap is refused. For example, cap 20 and level 21 shows the cap and returns
    // LevelCap.
    if (b.levelCap < u->level) {
        char text[512];
        size_t n = SafeFormat::format(
            text, sizeof text,
            "この部門のレベル上限は【%d】ですね。<br>配置するには【『投資』】で上限を増やしましょう",
            {b.levelCap});
        notices().say(std::string_view(text, n), InterfaceEconomy::kHeroineFace);
        return Move::LevelCap;
    }
    // The unit leaves the battle and its old member list before it takes the new slot.
    recall(unit);
    leaveDepartment(unit);
    b.members[slot] = unit;
    u->bumon = bumon;
    postLine("%sは【%s】に移りました", {unitName(unit), InterfaceUnitBumon::bumonName(bumon)}, 0);
    if (event) event->startStory(kFirstOrderEvent);
    game().setFlag(kOrdersSeenFlag, true);
    // Zeroing the timer lets the new department's cycle act on the next workStep instead of
    // finishing the old countdown.
    u->workTimer = 0;
    game().unitsChanged = 1;
    if (sound) sound->se.play(kMoveSe, 1.0);
    return Move::Moved;
}

bool InterfaceUnitWork::moveToStandby(int unit) {
    UnitState* u = unitAt(unit);
    // A unit already on standby returns false with no message or sound.
    if (!u || unit == 0 || !Bumon::isHired(u->bumon) || u->bumon == Bumon::Standby) return false;
    recall(unit);
    leaveDepartment(unit);
    u->bumon = Bumon::Standby;
    postLine("%sは【待機】します", {unitName(unit)}, 0);
    game().unitsChanged = 1;
    if (sound) sound->se.play(kMoveSe, 1.0);
    return true;
}

void InterfaceUnitWork::workAll() {
    // Unit 0 is skipped, and only units with a department from 1 up to Standby do work.
    for (int unit = 1; unit < UnitState::kUnitCount; ++unit) {
        const int b = game().units[unit].bumon;
        if (b >= 1 && b <= Bumon::Standby) workStep(unit);
    }
}

void InterfaceUnitWork::workStep(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    if (isTravelling(u->bumon))
        travelCycle(unit);
    else if (isBackOffice(u->bumon))
        backOfficeCycle(unit);
    else if (isFighting(u->bumon))
        restCycle(unit);
    // Standby units pay for every tick of the day clock; fighting units are made ready and
    // dispatched by the shop battle's own frame.
}

// A fighting unit back from the field rests at home until its hit points and charge are full
// again; only then does the battle call it ready. Without this it would stay spent all day.
void InterfaceUnitWork::restCycle(int unit) {
    // Each time the timer is at zero and hit points or charge are short, one recovery of both runs
    // and the timer restarts at kRestTimer. Recovery therefore comes once in every seven calls.
    UnitState& u = *unitAt(unit);
    if (u.fieldState != FieldState::AtHome) return;
    if (u.workTimer > 0) {
        --u.workTimer;
        return;
    }
    // A fully recovered unit keeps the timer at zero and is checked again on each call.
    if (u.hp().current >= u.hp().total && u.charge().current >= u.charge().total) return;
    u.workTimer = kRestTimer;
    economy.player.unitChara.recoverHp(u);
    economy.player.unitChara.recoverCharge(u);
}

// The tests run in order. A unit out and spent comes home, a unit out otherwise takes a trip step,
// a unit home and hurt recovers, and a unit home and healthy leaves again.
void InterfaceUnitWork::travelCycle(int unit) {
    UnitState& u = *unitAt(unit);
    if (u.workTimer > 0) {
        --u.workTimer;
        return;
    }
    // Without a gadget manager the finds count as zero, so a trip can end only on hit points.
    const int32_t found = gadget ? gadget->work.workLists[unit].total : 0;
    // The limit test is strict: a total of 30 finds goes on, and 31 ends the trip.
    if (u.fieldState != FieldState::AtHome && (u.hp().current < 1 || found > kTravelLimit)) {
        comeHome(unit, true);
    } else if (u.fieldState != FieldState::AtHome) {
        production.siire.tripStep(unit);
    } else if (u.hp().current < u.hp().total) {
        u.workTimer = kRestTimer;
        economy.player.unitChara.recoverHp(u);
    } else {
        leaveHome(unit, true);
    }
}

void InterfaceUnitWork::backOfficeCycle(int unit) {
    UnitState& u = *unitAt(unit);
    if (u.workTimer > 0) {
        --u.workTimer;
        return;
    }
    const int32_t made = gadget ? gadget->work.workLists[unit].total : 0;
    // Unlike the trip, the shift ends when the count made reaches kShiftLimit.
    if (u.fieldState != FieldState::AtHome && (u.hp().current < 1 || made >= kShiftLimit)) {
        comeHome(unit, false);
    } else if (u.fieldState != FieldState::AtHome) {
        production.productionStep(unit);
    } else if (u.hp().current < u.hp().total) {
        u.workTimer = kRestTimer;
        economy.player.unitChara.recoverHp(u);
    } else {
        leaveHome(unit, false);
        // A back-office unit waits kShiftTimer calls before its first production step, while a
        // trip's first step comes at once.
        u.workTimer = kShiftTimer;
    }
}

void InterfaceUnitWork::leaveHome(int unit, bool travel) {
    UnitState& u = *unitAt(unit);
    postLine(travel ? "%sがアイテムを探しに行きました" : "%sが裏方に行きました", {unitName(unit)},
             kTravelKind);
    // The wage is the unit's work power, charged now and kept in wagePaid so comeHome can refund
    // part of it.
    const int32_t wage = economy.player.workPower(unit);
    // The wage is negated in 64 bits and saturated, so the negation cannot overflow int32.
    economy.player.addMoney(SaturatingInt::fromWide(-int64_t{wage}));
    economy.recordExpense(u.bumon, wage);
    u.wagePaid = wage;
    u.fieldState = FieldState::AtWork;
    // The work list is emptied so that finds count from this departure.
    if (gadget) gadget->work.workLists[unit].clear();
}

void InterfaceUnitWork::comeHome(int unit, bool travel) {
    UnitState& u = *unitAt(unit);
    u.fieldState = FieldState::AtHome;
    const double maximum = u.hp().total;
    // This is the share of hit points left, clamped to 0..1. A zero total counts as 0, which gives
    // the worn-out message and no refund.
    const double r = maximum > 0 ? std::clamp(u.hp().current / maximum, 0.0, 1.0) : 0.0;
    if (r > 0)
        postLine(travel ? "【%s】が出張から戻りました" : "【%s】が裏方から戻りました", {unitName(unit)},
                 kTravelKind);
    else
        postLine(travel ? "【%s】がボロボロになって戻りました" : "【%s】が疲れて仕事を止めてしまいました",
                 {unitName(unit)}, kTravelKind);
    // The refund is truncated. For example, 30 of 40 hit points with a wage of 1000 gives 750
    // back. The expense is recorded as negative, so the department's net cost is 250.
    const int32_t refund = SaturatingInt::fromWide(static_cast<int64_t>(std::trunc(r * u.wagePaid)));
    economy.player.addMoney(refund);
    economy.recordExpense(u.bumon, -int64_t{refund});

    UnitWorkList empty;
    // Without a gadget manager, a local empty list stands in and nothing is handed over.
    UnitWorkList& list = gadget ? gadget->work.workLists[unit] : empty;
    if (list.total > 0) {
        postLine(travel ? "%sが【%d個】のアイテムを発見しました！" : "%sが【%d個】のアイテムを作りました！",
                 {unitName(unit), list.total}, kItemKind);
        // With the pocket trait, each item has a 10 in 100 chance of being announced as pocketed
        // instead of added.
        const bool pockets = economy.player.unitChara.hasTrait(u.charaRow, kPocketTrait);
        for (int i = 0; i < list.runs; ++i) {
            const UnitWorkList::Run run = list.run[i];
            for (int k = 0; k < run.count; ++k) {
                if (pockets && Random::R(100) < 10) {
                    const std::string& name =
                        travel
                            ? tables->shopMaterial[static_cast<size_t>(run.row) % GameState::kMaterials].name
                            : tables->shopGoods[static_cast<size_t>(run.row) % GameState::kGoods].name;
                    postLine("%sが【%s】をネコババした！", {unitName(unit), name}, kItemKind);
                } else if (travel) {
                    stock.addFound(run.row);
                } else {
                    stock.addMade(run.row, 1);
                }
            }
        }
        if (sound) sound->se.play(kFoundSe, 1.0);
        // The shop stock view is refreshed once after all items, not per item.
        economy.player.unitShop.refreshShopStock();
    } else {
        postLine("何の成果も得られませんでした！", {}, kItemKind);
        // When the unit is not the player character, the player character adds a line of
        // complaint.
        if (u.charaRow != kPlayerCharacter)
            postLine("【%s】「役たたず～っ！！」", {unitName(kPlayerCharacter)}, 0);
    }
    // The list is emptied after the hand-over so the same finds are never added twice.
    list.clear();
}
