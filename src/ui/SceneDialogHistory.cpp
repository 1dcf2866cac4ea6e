/*
 * Builds the history list from the achievement-history table on each prepare, keeping only valid
 * rows that have a title in col9, and counts those the system save marks unlocked. Each draw lays
 * out one page of 24 buttons in three columns. Unlocked entries show their title and locked ones
 * show question marks. The help line comes from the hovered entry. Commands only change the page
 * or close the dialog.
 */
#include "ui/SceneDialogHistory.h"

#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kUnlockedPicture = 330, kLockedPicture = 331;
constexpr int kEntryWidth = 292, kEntryHeight = 46;

const char* const kCaptions[] = {"ゆらみさまの歴史を書くニャー",
                                 "歴史が埋まっていくと、<br>店の売上にボーナスが付くニャー",
                                 "仕事したくないニャー", "歴史を埋めて、売上を上げていくニャー"};

} // namespace

// Returns false without a save or for an index outside 0 .. kCapacity - 1, so any table index may
// be passed.
bool SceneDialogHistory::isUnlocked(int record) const {
    return ctx_.save && record >= 0 && record < kCapacity && ctx_.save->system.historyUnlocked[record] != 0;
}

void SceneDialogHistory::open() {
    SceneDialogBase::open();
    clearTargetGroups();
    addTargetGroup(buttons_.data(), kPerPage);
}

void SceneDialogHistory::prepare() {
    for (PartsOfMouseTarget& b : buttons_) b = PartsOfMouseTarget{};
    listed_ = unlocked_ = 0;
    const auto& rows = ctx_.tables->achivementHistory;
    // The list stops at kCapacity entries even if more rows qualify; entries_ holds table indices,
    // not positions.
    for (int i = 0; i < static_cast<int>(rows.size()) && listed_ < kCapacity; ++i) {
        const AchivementHistoryRecord& row = rows[static_cast<size_t>(i)];
        if (!row.valid || row.col9 == "-" || row.col9.empty()) continue;
        entries_[static_cast<size_t>(listed_++)] = i;
        if (isUnlocked(i)) ++unlocked_;
    }
    // Pages count from 0; for example, 30 listed entries give lastPage_ 1.
    lastPage_ = listed_ / kPerPage;
    page_ = 0;
    setCaptionText(kCaptions[Random::R(3)]);
    restartReveal();
    frame_ = {177, 140, 23, 151, 141, 14, 181, 575, 60};
}

bool SceneDialogHistory::handleCommand(int c) {
    switch (c) {
    case Command::RightClick:
        playSe(29);
        close();
        break;
    case Command::WheelUp:
    case Command::KeyLeft:
        if (page_ > 0) {
            --page_;
            playSe(58);
        }
        break;
    case Command::WheelDown:
    case Command::KeyRight:
        // Paging forward stops at lastPage_, and paging back stops at 0.
        page_ = std::min(page_ + 1, lastPage_);
        playSe(58);
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogHistory::draw() {
    drawDialogFurniture();
    ManagerGraphics& g = *ctx_.graphics;
    const double alpha = param_->drawAlpha;
    char text[160];
    std::snprintf(text, sizeof text, "解放実績 : %d／%d　売上ボーナス:%d％", unlocked_, listed_,
                  ctx_.save ? ctx_.save->game.priceBonus : 0);
    setAlpha(alpha);
    g.textColor = 0xFFFFFF;
    g.x1 = 192;
    g.y1 = 95;
    g.drawText(5, text);

    const auto& rows = ctx_.tables->achivementHistory;
    setHelp("", "");
    for (int i = 0; i < kPerPage; ++i) {
        PartsOfMouseTarget& button = buttons_[static_cast<size_t>(i)];
        // This is the position in the whole list; slots at or past listed_ are hidden and skipped,
        // so the last page may be partly empty.
        const int position = page_ * kPerPage + i;
        button.visible = position < listed_;
        if (!button.visible) continue;
        const int record = entries_[static_cast<size_t>(position)];
        const AchivementHistoryRecord& row = rows[static_cast<size_t>(record)];
        const bool unlocked = isUnlocked(record);
        // Three columns 301 pixels apart from x 192 and rows 51 apart from y 133; for example,
        // slot 4 sits at (493, 184).
        const int x = (i % 3) * 301 + 192, y = (i / 3) * 51 + 133;
        button.layOut(x, y, x + kEntryWidth, y + kEntryHeight);
        button.image = pictureHandle(unlocked ? kUnlockedPicture : kLockedPicture);
        // Without the picture, the entry falls back to a coloured box.
        button.drawAsBox = button.image == 0;
        button.boxColour = unlocked ? 0x5A4628 : 0x282828;
        button.label = unlocked ? row.col9 : std::string("？？？？？？？");
        button.textColour = unlocked ? 0xFFFFFF : 0xA0A0A0;
        // Clear of the lock or ribbon at the entry picture's left end.
        button.labelOffsetX = 48;
        button.labelOffsetY = 11;
        button.drawFaded(g, 0, alpha);
        // Only the hovered entry sets help; setHelp was cleared before the loop, so the help stays
        // empty when nothing is hovered.
        if (!button.hovered) continue;
        // Kind 7 names a shop to buy. The name shows only when the index is 1 .. kShopBuyRows - 1,
        // the row is valid and the shop is open in this game's save; otherwise question marks
        // show.
        if (row.conditionKind == 7) {
            const auto& shops = ctx_.tables->shopBuy;
            const bool known = row.requiredShopBuy > 0 && row.requiredShopBuy < GameState::kShopBuyRows &&
                               shops[static_cast<size_t>(row.requiredShopBuy)].valid && ctx_.save &&
                               ctx_.save->game.shopBuyOpen[row.requiredShopBuy] != 0;
            std::snprintf(text, sizeof text, "【%s】を買収することが条件ですニャ",
                          known ? shops[static_cast<size_t>(row.requiredShopBuy)].name.c_str() : "？？？？");
            setHelp(text, "");
        } else {
            setHelp(row.col8[0], row.col8[1]);
        }
    }
    g.textColor = 0xFFFFFF;
}
