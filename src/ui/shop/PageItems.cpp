/*
 * Shows the shop's known goods and materials with their priority switches, the unlocked purchasing
 * destinations with their switches, and the choice buttons of the goods under the item cursor.
 * command and draw both rebuild the lists through refreshLists first, so every cursor and scroll
 * fits the current counts. draw lays out the ItemRows, DestinationRows and ChoiceButtons targets,
 * and command reads them back as hovered. Keyboard input goes to the column held in focus_.
 */
#include "ui/shop/PageItems.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sim/economy/InterfaceSiire.h"
#include "ui/shop/SceneMain.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kListLeft = 60, kListRight = 640, kRowTop = MenuPage::kPageTop + 60, kRowHeight = 30;
constexpr int kSideLeft = 660, kSideRight = 1220;
constexpr int kDestinationTop = MenuPage::kPageTop + 300;
// Indexed by the goods category clamped to 0..9. Index 0 is empty, and every material uses index
// 9.
constexpr const char* kGoodsCategories[10] = {"",     "食品", "薬品", "飲料", "衣類",
                                              "装飾", "雑貨", "武具", "書籍", "素材"};

// Moves the cursor within 0..count-1 and drags the scroll window just enough to keep it visible;
// an empty list is left alone. Example: count 20, visible 12, scroll 0, cursor 11 and delta +1
// give cursor 12, so scroll becomes 1.
void scrollInto(int& cursor, int& scroll, int count, int visible, int delta) {
    if (count <= 0) return;
    cursor = std::clamp(cursor + delta, 0, count - 1);
    if (cursor < scroll) scroll = cursor;
    if (cursor >= scroll + visible) scroll = cursor - visible + 1;
}
} // namespace

// Row 0 of each table is skipped. Goods come first, then materials offset by kMaterialBase, so one
// int names either kind. A row appears only when its table entry is valid and the save has
// discovered it (or, for destinations, unlocked it).
int PageItems::refreshLists() {
    const GameState& g = ctx_.save->game;
    const GadgetTableSet& t = *ctx_.tables;
    itemCount_ = 0;
    for (int goods = 1; goods < GameState::kGoods; ++goods)
        if (t.shopGoods[static_cast<size_t>(goods)].valid && g.goods[goods].discovered)
            items_[itemCount_++] = goods;
    for (int m = 1; m < GameState::kMaterials; ++m)
        if (t.shopMaterial[static_cast<size_t>(m)].valid && g.materials[m].discovered)
            items_[itemCount_++] = kMaterialBase + m;
    destinationCount_ = 0;
    for (int s = 1; s < GameState::kSiire; ++s)
        if (t.shopSiire[static_cast<size_t>(s)].valid && g.siire[s].unlocked)
            destinations_[destinationCount_++] = s;
    // Example: 5 items with itemScroll_ 3 and 12 visible rows give a top of max(5-12, 0) = 0, so
    // the scroll returns to 0. An empty list puts every cursor and scroll at 0.
    itemCursor_ = std::clamp(itemCursor_, 0, std::max(itemCount_ - 1, 0));
    itemScroll_ = std::clamp(itemScroll_, 0, std::max(itemCount_ - kItemRows, 0));
    destinationCursor_ = std::clamp(destinationCursor_, 0, std::max(destinationCount_ - 1, 0));
    destinationScroll_ = std::clamp(destinationScroll_, 0, std::max(destinationCount_ - kDestinationRows, 0));
    return itemCount_;
}

void PageItems::toggleItem(int entry) {
    GameState& g = ctx_.save->game;
    // Materials are tested first since their entries lie above kMaterialBase: entry 1003 flips
    // materials[3]. Entry 0 from an empty row returns without a sound.
    if (entry >= kMaterialBase + 1 && entry < kMaterialBase + GameState::kMaterials) {
        uint8_t& p = g.materials[entry - kMaterialBase].priority;
        // Priority only toggles between 0 and 1. draw treats nonzero as lowered, dimming the row
        // and hiding its icon.
        p = p ? 0 : 1;
    } else if (entry >= 1 && entry < GameState::kGoods) {
        uint8_t& p = g.goods[entry].priority;
        p = p ? 0 : 1;
    } else {
        return;
    }
    playSe(kToggleSe);
}

void PageItems::toggleDestination(int destination) {
    if (destination <= 0 || destination >= GameState::kSiire) return;
    GameState& g = ctx_.save->game;
    if (!g.siire[destination].unlocked) return;
    SystemSave& system = ctx_.save->system;
    // The switch is a byte of the system save, not the game save, at kDestinationSwitchBase plus
    // the destination. A zero byte means off, so it is turned on.
    const size_t offset = InterfaceSiire::kDestinationSwitchBase + static_cast<size_t>(destination);
    const bool on = system.byteAt(offset) == 0;
    system.setByteAt(offset, on ? 1 : 0);
    char text[512];
    const std::string& name = ctx_.tables->shopSiire[static_cast<size_t>(destination)].name;
    size_t n = SafeFormat::format(text, sizeof text,
                                  on ? "仕入部門の行き先に、<br>【%s】を追加しました。"
                                     : "仕入部門の行き先から、<br>【%s】を除外しました。",
                                  {name});
    if (ctx_.sceneGadget) ctx_.sceneGadget->addPopup(std::string_view(text, n), 4);
    // Every unlocked destination is then checked. When none is on any more, story event
    // kNoDestinationEvent starts, if an event manager is bound.
    bool any = false;
    for (int s = 1; s < GameState::kSiire; ++s)
        any = any || (g.siire[s].unlocked &&
                      system.byteAt(InterfaceSiire::kDestinationSwitchBase + static_cast<size_t>(s)));
    if (!any && ctx_.event) ctx_.event->startStory(kNoDestinationEvent);
    playSe(kToggleSe);
}

void PageItems::choose(int choice) {
    const int entry = itemEntry(itemCursor_);
    // Only goods take a choice. A material entry or the 0 of an empty list fails the kGoods test,
    // as does a choice outside 0..kChoices-1.
    if (entry < 1 || entry >= GameState::kGoods || choice < 0 || choice >= kChoices) return;
    ctx_.save->game.goodsChoice[entry] = choice;
    if (ctx_.sceneGadget) ctx_.sceneGadget->saveSystemNow();
    ctx_.save->game.listsValid = 0;
    playSe(kToggleSe);
}

void PageItems::command(int command) {
    refreshLists();
    switch (command) {
    case Command::WheelUp:
    case Command::WheelDown: {
        const int delta = command == Command::WheelUp ? -1 : 1;
        // The wheel scrolls the destinations when any of their rows is under the mouse, otherwise
        // the items. Cursors stay put and may leave view, and the sound plays even when the clamp
        // stops the move.
        bool overDestinations = false;
        for (int i = 0; i < kDestinationRows; ++i)
            overDestinations = overDestinations || scene_->target(SceneMain::DestinationRows, i).hovered;
        if (overDestinations)
            destinationScroll_ =
                std::clamp(destinationScroll_ + delta, 0, std::max(destinationCount_ - kDestinationRows, 0));
        else
            itemScroll_ = std::clamp(itemScroll_ + delta, 0, std::max(itemCount_ - kItemRows, 0));
        playSe(kScrollSe);
        return;
    }
    case Command::KeyUp:
    case Command::KeyDown: {
        const int delta = command == Command::KeyUp ? -1 : 1;
        // On the choice buttons, up and down move nothing but still play the move sound.
        if (focus_ == Focus::Items)
            scrollInto(itemCursor_, itemScroll_, itemCount_, kItemRows, delta);
        else if (focus_ == Focus::Destinations)
            scrollInto(destinationCursor_, destinationScroll_, destinationCount_, kDestinationRows, delta);
        playSe(kMoveSe);
        return;
    }
    case Command::KeyLeft:
    case Command::KeyRight: {
        // Items, destinations, choice buttons from left to right; inside the buttons the keys step
        // from one button to the next.
        const int delta = command == Command::KeyLeft ? -1 : 1;
        if (focus_ == Focus::Choices && choiceCursor_ + delta >= 0 && choiceCursor_ + delta < kChoices) {
            choiceCursor_ += delta;
        } else {
            // Focus follows the enum order Items 0, Destinations 1, Choices 2, clamped at both
            // ends. Example: on Choices with choiceCursor_ 0, KeyLeft would give -1, so focus
            // falls back to Destinations; KeyRight then re-enters Choices on the button last used.
            focus_ = static_cast<Focus>(std::clamp(static_cast<int>(focus_) + delta, 0, 2));
        }
        playSe(kMoveSe);
        return;
    }
    case Command::KeyDecide:
        if (focus_ == Focus::Items)
            toggleItem(itemEntry(itemCursor_));
        else if (focus_ == Focus::Destinations)
            toggleDestination(destinationEntry(destinationCursor_));
        else
            choose(choiceCursor_);
        return;
    case Command::LeftRelease:
        // Targets are numbered by visible position, so scroll plus i is the list row, and rows
        // past the end of the list are ignored. All three groups read the hovered state the last
        // draw left.
        for (int i = 0; i < kItemRows; ++i)
            if (scene_->target(SceneMain::ItemRows, i).hovered && itemScroll_ + i < itemCount_) {
                itemCursor_ = itemScroll_ + i;
                focus_ = Focus::Items;
                toggleItem(itemEntry(itemCursor_));
            }
        for (int i = 0; i < kDestinationRows; ++i)
            if (scene_->target(SceneMain::DestinationRows, i).hovered &&
                destinationScroll_ + i < destinationCount_) {
                destinationCursor_ = destinationScroll_ + i;
                focus_ = Focus::Destinations;
                toggleDestination(destinationEntry(destinationCursor_));
            }
        for (int j = 0; j < kChoices; ++j)
            if (scene_->target(SceneMain::ChoiceButtons, j).hovered) {
                choiceCursor_ = j;
                focus_ = Focus::Choices;
                choose(j);
            }
        return;
    default:
        return;
    }
}

void PageItems::draw() {
    refreshLists();
    const GameState& g = ctx_.save->game;
    const GadgetTableSet& t = *ctx_.tables;
    ManagerGraphics& gfx = *ctx_.graphics;
    drawLabel(kPageLeft, kPageTop, "アイテムを無色にすると、優先度を下げられます。");
    drawLabel(kPageLeft, kPageTop + 26, "不要なものは解除しておくと効率的ですね", kHoney);
    char text[96];
    for (int i = 0; i < kItemRows && itemScroll_ + i < itemCount_; ++i) {
        const int row = itemScroll_ + i;
        const int entry = items_[row];
        const int top = kRowTop + i * kRowHeight;
        const bool material = entry >= kMaterialBase;
        const int index = material ? entry - kMaterialBase : entry;
        PartsOfMouseTarget& target = scene_->target(SceneMain::ItemRows, i);
        const bool focused = focus_ == Focus::Items && row == itemCursor_;
        plate(target, kListLeft, top, kListRight, top + kRowHeight - 3, focused);
        const bool lowered = material ? g.materials[index].priority : g.goods[index].priority;
        // Focus or hover takes the dark ink of the lit plate; otherwise lowered rows are dim.
        const uint32_t ink = focused || target.hovered ? kInk : lowered ? kDim : kWhite;
        const int icon = material ? t.shopMaterial[static_cast<size_t>(index)].icon
                                  : t.shopGoods[static_cast<size_t>(index)].icon;
        // The icon position is passed through the graphics manager's x1 and y1, so they are set
        // before drawIcon.
        if (!lowered && icon > 0) {
            gfx.x1 = kListLeft + 4;
            gfx.y1 = top + 1;
            gfx.drawIcon(icon, 1.0, false);
        }
        drawLabel(kListLeft + 34, top + 4,
                  material ? t.shopMaterial[static_cast<size_t>(index)].name.c_str()
                           : t.shopGoods[static_cast<size_t>(index)].name.c_str(),
                  ink);
        const int category =
            material ? 9 : std::clamp(t.shopGoods[static_cast<size_t>(index)].category, 0, 9);
        drawLabel(kListLeft + 300, top + 4, kGoodsCategories[category], ink);
        std::snprintf(text, sizeof text, "R%d",
                      material ? t.shopMaterial[static_cast<size_t>(index)].rank
                               : t.shopGoods[static_cast<size_t>(index)].rank);
        drawLabel(kListLeft + 370, top + 4, text, ink);
        std::snprintf(text, sizeof text, "%5d個", material ? g.materials[index].count : g.goods[index].stock);
        drawLabel(kListLeft + 440, top + 4, text, ink);
    }
    if (itemCount_ == 0) drawLabel(kListLeft + 12, kRowTop + 8, "まだ知っているアイテムがありません", kDim);

    // The chosen goods: its description and its choice buttons.
    const int entry = itemEntry(itemCursor_);
    drawBox(kSideLeft, kRowTop, kSideRight, kRowTop + 220, kNightLight, true);
    if (entry > 0) {
        const bool material = entry >= kMaterialBase;
        const auto& lines = material ? t.shopMaterial[static_cast<size_t>(entry - kMaterialBase)].description
                                     : t.shopGoods[static_cast<size_t>(entry)].description;
        // A line holding just "-" is skipped but keeps its place, so later lines stay at their
        // heights.
        for (size_t line = 0; line < 3; ++line)
            if (lines[line] != "-")
                drawLabel(kSideLeft + 12, kRowTop + 12 + static_cast<int>(line) * 26, lines[line].c_str());
        if (!material) {
            drawLabel(kSideLeft + 12, kRowTop + 100, "選択", kHoney);
            for (int j = 0; j < kChoices; ++j) {
                PartsOfMouseTarget& b = scene_->target(SceneMain::ChoiceButtons, j);
                // Buttons sit 76 pixels apart and are 68 wide. The goods' current choice gets a
                // mark before its number and coral ink.
                const int left = kSideLeft + 12 + j * 76;
                const bool on = g.goodsChoice[entry] == j;
                plate(b, left, kRowTop + 130, left + 68, kRowTop + 166,
                      focus_ == Focus::Choices && choiceCursor_ == j);
                std::snprintf(text, sizeof text, "%s%d", on ? "●" : "", j);
                drawLabel(left + 14, kRowTop + 138, text, on ? kCoral : kInk);
            }
        }
    }

    // Purchasing destinations.
    drawLabel(kSideLeft, kDestinationTop - 30, "仕入れ先（出張部門の行き先）", kHoney);
    for (int i = 0; i < kDestinationRows && destinationScroll_ + i < destinationCount_; ++i) {
        const int row = destinationScroll_ + i;
        const int s = destinations_[row];
        const int top = kDestinationTop + i * 28;
        PartsOfMouseTarget& target = scene_->target(SceneMain::DestinationRows, i);
        const bool focused = focus_ == Focus::Destinations && row == destinationCursor_;
        plate(target, kSideLeft, top, kSideRight, top + 25, focused);
        // The switch shown comes from siire_, not from the save byte toggleDestination flips.
        // Without a bound siire_, every destination shows off with rank 0.
        const bool on = siire_ && siire_->destinationOpen(s);
        const uint32_t ink = focused || target.hovered ? kInk : on ? kWhite : kDim;
        drawLabel(kSideLeft + 10, top + 2, on ? "○" : "×", on ? kMint : kCoral);
        drawLabel(kSideLeft + 40, top + 2, t.shopSiire[static_cast<size_t>(s)].name.c_str(), ink);
        std::snprintf(text, sizeof text, "ランク%d  Lv%d", siire_ ? siire_->siireRank(s) : 0,
                      g.siire[s].siireLevel);
        drawLabel(kSideLeft + 330, top + 2, text, ink);
    }
    if (destinationCount_ == 0)
        drawLabel(kSideLeft + 12, kDestinationTop + 4, "まだ仕入れ先がありません", kDim);
}
