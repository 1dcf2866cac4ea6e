// The main scene's field view: the keyboard's pointer on the placement window, the buttons and
// the cells; the shop's own keys (pause, game speed); and the warnings a manager needs.
#include "ui/shop/SceneMain.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "input/GadgetController.h"
#include "platform/KeyCodes.h"
#include "save/SaveDataBlock.h"
#include "ui/shop/SceneMainLayout.h"

#include <algorithm>

using namespace SceneMainLayout;

void SceneMain::shopKeys() {
    if (!ctx_.gadget || param_->menuDepth > 0) return;
    const GadgetController& c = ctx_.gadget->controller;
    auto pressed = [&c](int key) {
        return c.keysNow[static_cast<size_t>(key)] && !c.keysPrev[static_cast<size_t>(key)];
    };
    if (pressed(KeyCode::Space) || pressed(KeyCode::P)) togglePause();
    if (pressed(KeyCode::F)) stepGameSpeed();
}

void SceneMain::togglePause() {
    paused_ = !paused_;
    playSe(paused_ ? kCancelSe : kOpenSe);
}

void SceneMain::stepGameSpeed() {
    SystemSave& system = ctx_.save->system;
    system.gameSpeed = (std::clamp(system.gameSpeed, 0, 2) + 1) % 3;
    playSe(kMoveSe);
    if (ctx_.sceneGadget) ctx_.sceneGadget->saveSystemNow();
}

// --- the field view ---

namespace {
// The centre of a field control, where the keyboard's virtual pointer rests.
int centreX(const FieldLayout::Rect& r) {
    return (r.x1 + r.x2) / 2;
}
int centreY(const FieldLayout::Rect& r) {
    return (r.y1 + r.y2) / 2;
}
} // namespace

void SceneMain::feedFieldMouse() {
    const GadgetController* controller = ctx_.gadget ? &ctx_.gadget->controller : nullptr;
    const int mx = controller ? controller->mouseX : 0, my = controller ? controller->mouseY : 0;
    if (mx != lastMouseX_ || my != lastMouseY_) {
        // A moved mouse takes the field back from the keyboard (but not on the first frame).
        if (lastMouseX_ >= 0) fieldFocus_.active = false;
        lastMouseX_ = mx;
        lastMouseY_ = my;
    }
    if (!fieldFocus_.active) {
        battle.setMouse(mx, my);
        return;
    }
    using namespace FieldLayout;
    if (battle.dispatchPending()) {
        battle.setMouse(Field::kScreenLeft + fieldFocus_.cellRow * Field::kCell + Field::kCell / 2,
                        Field::kScreenTop + fieldFocus_.cellColumn * Field::kCell + Field::kCell / 2);
    } else if (fieldFocus_.column == 0) {
        const Rect r = placementRow(fieldFocus_.row);
        battle.setMouse(centreX(r), centreY(r));
    } else {
        const Rect r = fieldFocus_.row == 0 ? autoButton() : supportButton(fieldFocus_.row - 1);
        battle.setMouse(centreX(r), centreY(r));
    }
}

void SceneMain::fieldArrow(int command) {
    const int dx = command == Command::KeyLeft ? -1 : command == Command::KeyRight ? 1 : 0;
    const int dy = command == Command::KeyUp ? -1 : command == Command::KeyDown ? 1 : 0;
    FieldFocus& f = fieldFocus_;
    if (!f.active) {
        // The first key only shows where the keyboard is.
        f.active = true;
    } else if (battle.dispatchPending()) {
        // The field's rows run across the screen and its columns down it.
        f.cellRow = std::clamp(f.cellRow + dx, 0, Field::kRows - 1);
        f.cellColumn = std::clamp(f.cellColumn + dy, 0, Field::kLastPlacementColumn);
    } else if (dx != 0) {
        f.column = std::clamp(f.column + dx, 0, 1);
        f.row = 0;
    } else if (f.column == 0) {
        // Past the last shown row the list scrolls, as the wheel does.
        const int shown = std::min(battle.placementCount(), FieldLayout::kPlacementRows);
        if (f.row + dy >= shown || f.row + dy < 0) {
            if (battle.placementCount() > shown)
                battle.fieldCommand(dy > 0 ? Command::WheelDown : Command::WheelUp);
        } else {
            f.row += dy;
        }
    } else {
        f.row = std::clamp(f.row + dy, 0, InterfaceBattle::kSupportButtons);
    }
    playSe(kMoveSe);
    feedFieldMouse();
}

void SceneMain::fieldDecide() {
    if (questionCommand_ == Command::KeyDecide && !fieldFocus_.active) {
        fieldFocus_.active = true; // Return first wakes the keyboard pointer on the placement list
        feedFieldMouse();
        return;
    }
    if (questionCommand_ == Command::KeyDecide) feedFieldMouse();
    const bool wasPending = battle.dispatchPending();
    battle.fieldCommand(Command::LeftRelease);
    // A unit chosen by keyboard: the cell cursor starts where the unit last stood, if it did.
    if (!wasPending && battle.dispatchPending()) {
        const UnitState* u = battle.pendingUnit() > 0 && battle.pendingUnit() < UnitState::kUnitCount
                                 ? &ctx_.save->game.units[battle.pendingUnit()]
                                 : nullptr;
        if (u && (u->cellX > 0 || u->cellY > 0)) {
            fieldFocus_.cellRow = std::clamp(static_cast<int>(u->cellY), 0, Field::kRows - 1);
            fieldFocus_.cellColumn = std::clamp(static_cast<int>(u->cellX), 0, Field::kLastPlacementColumn);
        }
        feedFieldMouse();
    }
}

// --- warnings ---

void SceneMain::warnings() {
    GameState& g = ctx_.save->game;
    if (!g.shopOpened || !ctx_.sceneGadget) return;
    // Each warning is said once a day, as a notice of its own beside the field.
    const int64_t day = static_cast<int64_t>(g.stage) * 1000 + g.turnsLeft; // any record, even a damaged one
    if (day != warnedDay_) {
        warnedDay_ = day;
        warned_ = 0;
    }
    auto warnOnce = [&](int bit, const char* text, int kind) {
        if (warned_ & bit) return;
        warned_ |= bit;
        ctx_.sceneGadget->addPopup(text, kind);
    };
    const int64_t stock = static_cast<int64_t>(g.foodStock) + g.goodsStock;
    if (stock <= 0)
        warnOnce(kWarnStockOut, "在庫が切れました！<br>『アイテム』で仕入れと生産を見直しましょう", 1);
    else if (stock <= kLowStock)
        warnOnce(kWarnStockLow, "在庫が残りわずかです<br>『アイテム』で仕入れと生産を見直しましょう", 1);
    int64_t spent = 0;
    for (int d = 1; d <= 10; ++d) spent += g.bumonExpense[d];
    if (g.money <= 0 || (spent > 0 && g.money < spent))
        warnOnce(kWarnMoney, "資金が底をつきそうです<br>人件費を払えないと、お店が回りません", 3);
    const int64_t collection = g.debt / 10;
    if (collection > 0 && g.money < collection) {
        char text[200];
        SafeFormat::format(text, sizeof text,
                           "取り立てが来ます：次回の徴収は【%d点】<br>今の資金では足りません",
                           {static_cast<int>(std::min<int64_t>(collection, 999999999))});
        warnOnce(kWarnCollector, text, 3);
    }
}

// --- the month's goal ---

bool SceneMain::setsOpenGoal(int event) const {
    return ctx_.event && ctx_.event->setsOpenStageGoal(event);
}

void SceneMain::updateGoal() {
    // The goal of the month is the support row on offer whose purchase reaches a stage goal not
    // yet reached; the header's hint names it.
    const GameState& g = ctx_.save->game;
    goalRow_ = 0;
    for (int row = 1; row < GameState::kShopBuyRows && goalRow_ == 0; ++row) {
        const ShopBuyRecord& r = ctx_.tables->shopBuy[static_cast<size_t>(row)];
        if (r.valid && g.shopBuyOpen[row] && !g.shopBuyOwned[row] && setsOpenGoal(r.event)) goalRow_ = row;
    }
}
