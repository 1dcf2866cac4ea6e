// The shop battle's drawing: the field's dirty cells, drops, bullets, combatants with their
// hit-point bars, the field effects, the placement window and the support buttons.
#include "sim/battle/InterfaceBattle.h"

#include "data/GadgetTableSet.h"
#include "data/TableRow.h"
#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"

#include <algorithm>
#include <cmath>

namespace {

// These are image-table rows: the bar background, then the fills for units, thieves and customers.
// drawField also loads the background's sheet.
constexpr int kBarBack = 380;
constexpr int kBarUnit = 381;
constexpr int kBarThief = 382;    // thieves and special visitors
constexpr int kBarCustomer = 383; // customers and fluff-balls
constexpr int kTurningRow = 37;   // this visitor turns on the spot, one direction every 10 frames
constexpr int kLabelFont = 5;

constexpr uint32_t kInk = 0x1E1A2E;
constexpr uint32_t kNight = 0x232B4A;
constexpr uint32_t kHoney = 0xF2C14E;
constexpr uint32_t kCoral = 0xF08A6C;
constexpr uint32_t kMint = 0x8FD9B6;
constexpr uint32_t kDust = 0x8A6A3A;

// Turns a field double into a screen int. It truncates toward zero and holds the result to
// ±100000; NaN and infinities come out as 0.
int toInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -100000.0, 100000.0));
}

// The dot-sheet row for a heading: the field's row axis runs to the right on the screen and its
// column axis downwards. Rows: front facing left, front facing right, back left, back right.
int directionOf(double headingX, double headingY) {
    // Heading X below -0.3 picks the back rows, and heading Y at or above zero picks the
    // right-facing row. For example, (0, 1) gives 1 and (-1, -0.5) gives 2.
    return (headingX < -0.3 ? 2 : 0) + (headingY >= 0 ? 1 : 0);
}

} // namespace

void InterfaceBattle::drawField() {
    // Nothing is drawn while unbound or without a graphics manager. drawCombatants, drawPlacement
    // and drawSupport dereference graphics without checking, so they rely on this guard.
    if (!isBound() || !graphics) return;
    ManagerGraphics& g = *graphics;
    // A missing bar-background record only skips the sheet load; drawing goes on.
    const ImageRecord* back = tableRow(tables->image, kBarBack);
    if (back) g.loadImageGroup(back->sheet);

    // Dirty cells: a dusty wash over the cell.
    g.setBlend(BlendMode::Alpha, 90);
    for (int row = 0; row < Field::kRows; ++row)
        for (int col = 0; col < Field::kColumns; ++col) {
            if (!cells_[static_cast<size_t>(row * Field::kColumns + col)].dirty) continue;
            // Field rows run across the screen and columns down it. Row picks x and column picks
            // y, while the cell index stays row-major, matching cell(column, row).
            const int x = row * Field::kCell + Field::kScreenLeft, y = col * Field::kCell + Field::kScreenTop;
            g.drawBox(x + 2, y + 2, x + Field::kCell - 2, y + Field::kCell - 2, kDust, true);
        }

    // Drops: purchases as coins, experience as pale sparks, bobbing while they fly.
    for (int i = 0; i < dropHigh_; ++i) {
        const Drop& d = drops_[static_cast<size_t>(i)];
        if (!d.alive) continue;
        // Field y gives screen x and field x gives screen y. A flying drop is lifted by age / 4
        // pixels: a fresh drop of age 40 sits 10 pixels up and settles as age falls.
        const int x = toInt(screenX(d.y)), y = toInt(screenY(d.x)) - (d.age > 0 ? d.age / 4 : 0);
        // A drop is translucent while it still has age left and opaque once landed.
        g.setBlend(BlendMode::Alpha, d.age > 0 ? 180 : 255);
        g.drawBox(x - 6, y - 6, x + 6, y + 6, kInk, true);
        g.drawBox(x - 5, y - 5, x + 5, y + 5, d.content == Drop::kPurchase ? kHoney : kMint, true);
    }

    // Combatants are drawn after drops, so sprites cover the coins under them, and before bullets,
    // which are added on top.
    drawCombatants();

    // Bullets and explosions, added light on top of the sprites.
    g.setBlend(BlendMode::Add, 255);
    for (int i = 0; i < bulletHigh_; ++i) {
        const Bullet& b = bullets_[static_cast<size_t>(i)];
        if (!b.alive) continue;
        // Each bullet is drawn 24 pixels above its field point.
        const int x = toInt(screenX(b.y)), y = toInt(screenY(b.x)) - 24;
        if (b.explosion) {
            // The explosion square's half-size cycles through 10 to 17 as explosionTimer advances.
            const int r = 10 + b.explosionTimer % 8;
            g.drawBox(x - r, y - r, x + r, y + r, kCoral, true);
        } else {
            g.drawBox(x - 3, y - 3, x + 3, y + 3, b.shooter.isUnit ? kHoney : kCoral, true);
        }
    }
    // The blend is reset before the effects so the additive mode does not carry over.
    g.setBlend(BlendMode::None, 255);

    direct.drawEffects(true);

    // The cell under the cursor while a unit waits for its cell.
    if (dispatchPending_ && mouseY_ >= 242 && mouseY_ <= 840 && mouseX_ >= 17 && mouseX_ <= 1263) {
        // The column comes from the cursor's y and the row from its x, matching the cell layout
        // above.
        const int column = (mouseY_ - Field::kScreenTop) / Field::kCell;
        const int row = (mouseX_ - Field::kScreenLeft) / Field::kCell;
        // Only columns up to kLastPlacementColumn get the outline, so the highlight shows only
        // where a unit may be placed.
        if (column <= Field::kLastPlacementColumn) {
            g.setBlend(BlendMode::Alpha, 255);
            // Two nested one-pixel outlines make a frame two pixels thick.
            g.drawBox(row * 48 + 16, column * 48 + 241, row * 48 + 64, column * 48 + 289, kHoney, false);
            g.drawBox(row * 48 + 17, column * 48 + 242, row * 48 + 63, column * 48 + 288, kHoney, false);
        }
    }
    drawPlacement();
    drawSupport();
    // Blend and brightness are restored so whatever draws next starts from plain settings.
    g.setBlend(BlendMode::None, 255);
    g.setBrightness(255, 255, 255);
}

void InterfaceBattle::drawCombatants() {
    ManagerGraphics& g = *graphics;
    const int frame = frameCounter();
    const ImageRecord* barBack = tableRow(tables->image, kBarBack);
    const ImageRecord* barUnit = tableRow(tables->image, kBarUnit);
    // The fill width is the unit bar's cell width, or 50 if that record is missing, and it is used
    // for every side's bar.
    const int barWidth = barUnit ? barUnit->cellWidth : 50;
    // Sprites first, then every bar, so that the bars of a crowd stay readable.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < activeCount_; ++i) {
            const Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
            // Dead records still in the active list are skipped in both passes.
            if (!c.alive) continue;
            if (pass == 0) {
                // The sprite is found in two steps: chara row, then event-chara dotSprite, then
                // dot record. A missing event row looks up record 0, and a missing dot record
                // draws nothing.
                const EventCharaRecord* ev = tableRow(tables->eventChara, c.charaRow);
                const int dotRecord = ev ? ev->dotSprite : 0;
                const ImageCharaDotRecord* dot = tableRow(tables->imageCharaDot, dotRecord);
                if (!dot) continue;
                // Combatants in a hurry (chasing, or a thief on the run) step twice as fast.
                const bool hurried = c.targetId >= 0 || c.kind == CombatantKind::Thief;
                const int divisor = hurried ? 5 : 10;
                // The walk frame cycles 0 to 3. For example, frame 123 with walkPhase 7 gives 130;
                // 130 / 10 % 4 is 1 at normal pace, and 130 / 5 % 4 is 2 when hurried. The random
                // walkPhase keeps a crowd from stepping in sync.
                const int walk = ((frame + c.walkPhase) % 600) / divisor % 4;
                int direction = directionOf(c.headingX, c.headingY);
                // The turning visitor ignores its heading. Its walk frame is fixed at 0 below, so
                // only the direction animates.
                if (c.charaRow == kTurningRow) direction = (frame / 10) % 4;
                // Sheets with shared direction rows draw only the right-facing rows: 0 becomes 1
                // and 2 becomes 3.
                if (dot->sharedDirectionRows) direction = direction == 0 ? 1 : direction == 2 ? 3 : direction;
                const int handle = g.dotHandle(dotRecord, direction, c.charaRow == kTurningRow ? 0 : walk);
                const int w = dot->drawWidth, h = dot->drawHeight;
                // The sprite is centred on field y, and its bottom edge sits at field x.
                const int left = toInt(c.y - std::trunc(w / 2.0)) + Field::kScreenLeft;
                const int top = toInt(c.x - h) + Field::kScreenTop;
                // A downed combatant fades with downTimer. At downTimer 15, alpha is 255 * 15 /
                // 30, which is 127.
                g.setBlend(BlendMode::Alpha, c.down ? 255 * c.downTimer / 30 : 255);
                g.drawStretched(left, top, left + w, top + h, handle, true);
                continue;
            }
            // No bar is drawn for downed combatants or without a bar background. A non-positive
            // maximum is skipped so the share below never divides by zero.
            if (c.down || c.maxHitPoints <= 0 || !barBack || barBack->handle <= 0) continue;
            const int x = toInt(c.y - 24) + 16, y = toInt(c.x - 64) + 251;
            g.setBlend(BlendMode::Alpha, 255);
            g.drawStretched(x, y, x + barBack->cellWidth, y + barBack->cellHeight, barBack->handle, true);
            // Units get the unit fill; thieves and special visitors get the thief fill; every
            // other kind gets the customer fill.
            const int barRecord = c.isUnit ? kBarUnit
                                  : c.kind == CombatantKind::Thief || c.kind == CombatantKind::Special
                                      ? kBarThief
                                      : kBarCustomer;
            const ImageRecord* bar = tableRow(tables->image, barRecord);
            // The share is clamped to 0..1 and then truncated. For example, 30 of 120 hit points
            // with a 50-pixel bar draws 12 pixels, and a zero width draws no fill.
            const double share = std::clamp(c.hitPoints / c.maxHitPoints, 0.0, 1.0);
            const int width = static_cast<int>(std::trunc(share * barWidth));
            if (bar && bar->handle > 0 && width > 0)
                g.drawStretched(x, y, x + width, y + 5, bar->handle, true);
        }
    }
}

void InterfaceBattle::drawPlacement() {
    ManagerGraphics& g = *graphics;
    using namespace FieldLayout;
    // The list is refilled every frame, before placementCount_ and placementUnit are read, so it
    // follows department and state changes.
    refillUnitList();
    const Rect w = placementWindow();
    g.setBlend(BlendMode::Alpha, 220);
    g.drawBox(w.x1, w.y1, w.x2, w.y2, kInk, true);
    g.drawBox(w.x1 + 2, w.y1 + 2, w.x2 - 2, w.y2 - 2, kNight, true);
    g.drawBox(w.x1 + 3, w.y1 + 3, w.x2 - 3, w.y2 - 3, kHoney, false);
    g.setBlend(BlendMode::Alpha, 255);
    g.textColor = 0xFFFFFF;
    g.x1 = w.x1 + 12;
    g.y1 = w.y1 + 6;
    // While a unit waits for its cell, the header asks for a cell to be clicked; otherwise it
    // titles the unit list.
    g.drawText(kLabelFont, dispatchPending_ ? "配置するマスをクリック" : "出店するユニット");
    if (placementCount_ == 0) {
        g.textColor = 0x9A9AB0;
        g.x1 = w.x1 + 12;
        g.y1 = w.y1 + 40;
        // Hired units outside the fighting departments are left out of the list: say where they go.
        bool anyHired = false;
        // Unit 0 is not checked, and the loop stops at the first hired unit.
        for (int u = 1; u < UnitState::kUnitCount && !anyHired; ++u)
            anyHired = Bumon::isHired(save->game.units[u].bumon);
        // With no hired unit, the empty list points to hiring from the unit menu. With hired
        // units, it points to assigning them to the security, service, cleaning or command
        // departments.
        g.drawText(kLabelFont, anyHired ? "出店できる仲間がいません" : "まだ仲間がいません");
        g.y1 = w.y1 + 64;
        g.drawText(kLabelFont, anyHired ? "『部門配置』で仲間を" : "『ユニット』で");
        if (!anyHired) {
            g.y1 = w.y1 + 88;
            g.drawText(kLabelFont, "仲間と契約しましょう");
        }
        if (anyHired) {
            g.y1 = w.y1 + 88;
            g.drawText(kLabelFont, "防犯・接客・清掃・指揮に");
            g.y1 = w.y1 + 112;
            g.drawText(kLabelFont, "配置しましょう");
        }
    }
    // There is one mark per field state, 0 to 5; state 3 shows nothing.
    static constexpr const char* kStateMarks[] = {"休憩", "待機", "出店", "", "準備", "配置"};
    const GameState& game = save->game;
    // The list shows at most kPlacementRows entries, starting at placementScroll_.
    for (int row = 0; row < kPlacementRows && row < placementCount_; ++row) {
        const int u = placementUnit(placementScroll_ + row);
        const Rect r = placementRow(row);
        const bool lit = mouseX_ >= r.x1 && mouseX_ < r.x2 && mouseY_ >= r.y1 && mouseY_ < r.y2;
        const bool pending = dispatchPending_ && u == pendingUnit_;
        if (lit || pending) {
            // The pending row wins over hover. It is coral at 200 alpha; a merely hovered row is
            // honey at 120.
            g.setBlend(BlendMode::Alpha, pending ? 200 : 120);
            g.drawBox(r.x1, r.y1, r.x2, r.y2, pending ? kCoral : kHoney, true);
            g.setBlend(BlendMode::Alpha, 255);
        }
        const UnitState& unit = game.units[u];
        // A field state outside 0..5 is shown as state 0, so the mark table is never indexed out
        // of range.
        const int state = unit.fieldState >= 0 && unit.fieldState <= 5 ? unit.fieldState : 0;
        // Units whose bumon is 2, 3, 5 or 8 are named in white; all others in grey.
        const bool fighter = unit.bumon == 2 || unit.bumon == 3 || unit.bumon == 5 || unit.bumon == 8;
        g.textColor = fighter ? 0xFFFFFF : 0x9A9AB0;
        g.x1 = r.x1 + 6;
        g.y1 = r.y1 + 1;
        g.drawText(kLabelFont, unitName(u), nullptr, true, false, r.x1 + 230);
        // State 4 is marked in green; the other states are marked in pale yellow.
        g.textColor = state == 4 ? 0x9BFF90 : 0xFFE7A0;
        g.x1 = r.x2 - 6;
        g.drawText(kLabelFont, kStateMarks[state], nullptr, true, true);
        // Hit points as a thin line under the name.
        const int total = std::max(1, unit.hp().total);
        const int width = static_cast<int>(230.0 * std::clamp(unit.hp().current, 0, total) / total);
        g.drawBox(r.x1 + 6, r.y2 - 3, r.x1 + 6 + width, r.y2 - 1, kMint, true);
    }
    g.textColor = 0xFFFFFF;
}

void InterfaceBattle::drawSupport() {
    ManagerGraphics& g = *graphics;
    using namespace FieldLayout;
    const GameState& game = save->game;
    static constexpr const char* kAutoLabels[] = {"自動出店：しない", "自動出店：ゆっくり", "自動出店：すぐ"};
    static constexpr const char* kLabels[] = {"全員帰還", "全員回復", "全員強化", "マップ兵器"};
    // This order must match kLabels and kSupportCooldowns: recall, heal, boost, then the map
    // weapon.
    const int32_t cooldowns[kSupportButtons] = {game.recallCooldown, game.healCooldown, game.boostCooldown,
                                                game.blastCooldown};
    auto button = [&](const Rect& r, uint32_t face, const char* label, int32_t cooldown, int32_t full) {
        const bool lit = mouseX_ >= r.x1 && mouseX_ < r.x2 && mouseY_ >= r.y1 && mouseY_ < r.y2;
        g.setBlend(BlendMode::Alpha, 255);
        g.drawBox(r.x1, r.y1, r.x2, r.y2, kInk, true);
        // A cooling button is drawn faint, a hovered one fully opaque and an idle one slightly
        // translucent.
        g.setBlend(BlendMode::Alpha, cooldown > 0 ? 120 : lit ? 255 : 220);
        g.drawBox(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2, face, true);
        g.setBlend(BlendMode::Alpha, 255);
        g.textColor = kInk;
        g.x1 = r.x1 + 10;
        // The label is centred vertically on the assumption that a text line is 21 pixels tall.
        g.y1 = r.y1 + (r.y2 - r.y1 - 21) / 2;
        g.drawText(kLabelFont, label);
        // The bar shows the remaining share of the full cooldown. A cooldown above full is capped
        // so the bar never overruns, and the product is taken in 64 bits. For example, a cooldown
        // of half the full time draws half of kCooldownBarWidth.
        if (cooldown > 0 && full > 0) {
            const int width =
                static_cast<int>(static_cast<int64_t>(kCooldownBarWidth) * std::min(cooldown, full) / full);
            g.drawBox(r.x1 + 9, r.y2 - 7, r.x1 + 9 + width, r.y2 - 3, kCoral, true);
        }
    };
    // The mode is clamped to 0..2 before it indexes the labels. The auto button passes zero
    // cooldowns, so it never shows a bar.
    const int mode = std::clamp(game.autoDispatchMode, 0, 2);
    button(autoButton(), mode == 0 ? kHoney : kMint, kAutoLabels[mode], 0, 0);
    for (int b = 0; b < kSupportButtons; ++b)
        button(supportButton(b), b == 3 ? kCoral : kHoney, kLabels[b], cooldowns[b],
               kSupportCooldowns[static_cast<size_t>(b)]);
    g.textColor = 0xFFFFFF;
}
