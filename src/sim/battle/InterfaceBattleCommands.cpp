// The shop battle's field controls: the placement window, dispatch, recall and the support buttons.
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
// Field controls: the placement window, dispatch, recall and the support buttons.

void InterfaceBattle::refillUnitList() const {
    // A byte of the system block at this offset is the placement filter; when set, only fighting
    // departments are listed.
    constexpr size_t kPlacementFilter = 27828;
    const bool filter = system().byteAt(kPlacementFilter) != 0;
    placementCount_ = 0;
    const GameState& g = game();
    // Every hired unit from index 1 is listed; unit 0 never appears.
    for (int u = 1; u < UnitState::kUnitCount; ++u) {
        const int b = g.units[u].bumon;
        if (!Bumon::isHired(b) || (filter && !fighting(b))) continue;
        placementList_[static_cast<size_t>(placementCount_++)] = u;
    }
    // The scroll is wrapped into 0..count-1 even when negative: -1 with 5 units becomes 4.
    if (placementCount_ == 0)
        placementScroll_ = 0;
    else
        placementScroll_ = ((placementScroll_ % placementCount_) + placementCount_) % placementCount_;
}

// Both accessors rebuild the list on each call, so they follow the current departments.
int InterfaceBattle::placementCount() const {
    refillUnitList();
    return placementCount_;
}

int InterfaceBattle::placementUnit(int i) const {
    refillUnitList();
    if (placementCount_ == 0 || i < 0) return -1;
    // i wraps modulo the count, so scroll plus row may run past the end.
    return placementList_[static_cast<size_t>(i % placementCount_)];
}

// Only marks the unit pending; the next click on the field in fieldCommand chooses its cell.
void InterfaceBattle::beginPlacement(int unit) {
    // Only the fighting departments go out on the field; the list may show the others (greyed),
    // and their own field state (out travelling, at work) must not be taken for "ready".
    const UnitState* u = unitAt(unit);
    if (!u || unit == 0 || !fighting(u->bumon)) return;
    startEvent(250);
    dispatchPending_ = true;
    pendingUnit_ = unit;
    playSe(16, 1.0);
}

// Posts the message, writes back and drops its combatants, and refunds half its work power only
// when the unit was queued, on the field or placed; the refund is also taken off the department's
// expense for departments 1..10, clamped to plus or minus kMoneyCap.
void InterfaceBattle::recallUnit(int unit) {
    UnitState* u = unitAt(unit);
    if (!u) return;
    if (u->fieldState == FieldState::Queued || u->fieldState == FieldState::OnField ||
        u->fieldState == FieldState::Placed) {
        char text[kLineBytes];
        size_t n = SafeFormat::format(text, sizeof text, "%sを帰還させました！", {unitName(unit)});
        post(std::string_view(text, n));
        navigation.speak(3, u->bumon == Bumon::Security ? 4 : 2, u->charaId);
        for (int id = 0; id < kCombatants; ++id) {
            Combatant& c = combatants_[static_cast<size_t>(id)];
            if (!c.alive || !c.isUnit || c.unitIndex != unit) continue;
            writeBack(c);
            // A queued combatant also leaves its queue so its id cannot clog it; one already on
            // the field goes through freeCombatant.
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
    // The state becomes AtHome in every case, even for a unit that was not out.
    u->fieldState = FieldState::AtHome;
    // Any pending dispatch is cancelled here, not only this unit's.
    if (pendingUnit_ == unit || dispatchPending_) {
        dispatchPending_ = false;
        pendingUnit_ = -1;
    }
}

void InterfaceBattle::toggleAutoDispatch() {
    GameState& g = game();
    // Cycles 0, 1, 2 and back to 0; a value outside 0..2 resets to 0.
    g.autoDispatchMode = g.autoDispatchMode >= 2 || g.autoDispatchMode < 0 ? 0 : g.autoDispatchMode + 1;
    playSe(16, 1.0);
}

bool InterfaceBattle::supportAction(int button) {
    if (button < 0 || button >= kSupportButtons) return false;
    GameState& g = game();
    int32_t* cooldowns[kSupportButtons] = {&g.recallCooldown, &g.healCooldown, &g.boostCooldown,
                                           &g.blastCooldown};
    // A button runs only when its cooldown is exactly 0; the result tells whether it ran.
    if (*cooldowns[button] != 0) return false;
    playSe(16, 1.0);
    playSe(1, 1.0);
    const std::string_view speaker =
        gadget ? std::string_view(gadget->character.charaName(kPlayerChara)) : "";
    char text[kLineBytes];
    // Button 0 recalls every fighting unit at no cost.
    if (button == 0) {
        size_t n =
            SafeFormat::format(text, sizeof text, "【%s】「みんなー！　帰ってきてくださーい！」", {speaker});
        post(std::string_view(text, n));
        for (int u = 1; u < UnitState::kUnitCount; ++u)
            if (fighting(g.units[u].bumon)) recallUnit(u);
        g.recallCooldown = kSupportCooldowns[0];
        return true;
    }
    // The other buttons cost a share of the money, truncated: 15% for button 3, else 10%, so 1234
    // points give 185 or 123. Under 1 point the action is refused and no cooldown starts.
    const double share = button == 3 ? 0.15 : 0.1;
    const int32_t cost = static_cast<int32_t>(std::trunc(g.money * share));
    if (cost < 1) {
        post("点がない！");
        return false;
    }
    // Index 0 is empty because button 0 has returned above.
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
        // Healing fills every unit's stored hit points and those of the living, not-down unit
        // combatants on the active list.
        for (int u = 1; u < UnitState::kUnitCount; ++u) g.units[u].hp().current = g.units[u].hp().total;
        for (int i = 0; i < activeCount_; ++i) {
            Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
            if (c.alive && c.isUnit && !c.down) c.hitPoints = c.maxHitPoints;
        }
        g.healEffect = 60;
        g.healCooldown = kSupportCooldowns[1];
        break;
    case 2:
        // boostEffect is what halves enemy attack in damage().
        g.boostEffect = 600;
        g.boostCooldown = kSupportCooldowns[2];
        break;
    default:
        g.blastEffect = 180;
        g.blastCooldown = kSupportCooldowns[3];
        // Clearing rivalEffect lets scriptedVisitors answer the blast against the rival.
        g.rivalEffect = 0;
        break;
    }
    return true;
}

// 25 and 26 scroll the list by -1 or +1, or cancel a pending dispatch; 3 is a click, tested in
// order against the support buttons, the auto button, the placement rows and then the field.
// Returns whether the input was taken.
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
        // A click on an empty row is taken but does nothing.
        if (row >= placementCount_) return true;
        beginPlacement(placementUnit(placementScroll_ + row));
        return true;
    }
    const bool inField = mx >= Field::kScreenLeft && my >= Field::kScreenTop && mx < 1280 && my < 720;
    // Without a pending dispatch a click counts as taken only inside the field; with one, a click
    // outside cancels it through recallUnit.
    if (!dispatchPending_) return inField;
    if (!inField) {
        recallUnit(pendingUnit_);
        return true;
    }
    // The index from the horizontal position is checked against kRows and stored as cellY; the one
    // from the vertical position is limited by kLastPlacementColumn and stored as cellX.
    const int row = (mx - Field::kScreenLeft) / Field::kCell;
    const int column = (my - Field::kScreenTop) / Field::kCell;
    if (column > Field::kLastPlacementColumn || row >= Field::kRows) return true;
    UnitState* u = unitAt(pendingUnit_);
    if (!u || !fighting(u->bumon)) { // it left its department while it waited for its cell
        dispatchPending_ = false;
        pendingUnit_ = -1;
        return true;
    }
    u->cellX = column;
    u->cellY = row;
    u->fieldTimer = 180;
    playSe(27, 1.0);
    game().shopOpened = 1;
    // Only a Ready unit is paid and placed, which clears the pending dispatch; otherwise the cell
    // and timer are set but the dispatch stays pending.
    if (u->fieldState == FieldState::Ready) {
        payWage(pendingUnit_, workPower(pendingUnit_));
        u->fieldState = FieldState::Placed;
        startEvent(9);
        dispatchPending_ = false;
        pendingUnit_ = -1;
    }
    return true;
}
