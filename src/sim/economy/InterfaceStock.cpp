/*
 * Keeps the shop's per-play-through goods and material counts in the game state. A purchase takes
 * one goods item, and trips and production add materials and goods. The first addition of an item
 * in a play-through shows a popup naming it and sets its discovered byte. The first addition ever
 * also sets a byte in the system save, which is written at once. Indices outside the tables are
 * ignored.
 */
#include "sim/economy/InterfaceStock.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

#include <algorithm>

bool InterfaceStock::takeForPurchase(int goods) {
    // An out-of-range goods index fails the same way as an empty stock.
    if (goods < 0 || goods >= GameState::kGoods) return false;
    GoodsState& s = game().goods[goods];
    // Stock at zero or below refuses, so this path never takes stock below zero.
    if (s.stock <= 0) return false;
    --s.stock;
    return true;
}

void InterfaceStock::addFound(int material) {
    if (material < 0 || material >= GameState::kMaterials) return;
    MaterialState& m = game().materials[material];
    // The count saturates at 999999, so repeated finds stop growing it there.
    m.count = std::min(m.count + 1, 999999);
    if (!m.discovered) {
        char text[512];
        const std::string& name = tables->shopMaterial[static_cast<size_t>(material)].name;
        // The returned length bounds the view, so the popup gets only the formatted text.
        size_t n = SafeFormat::format(text, sizeof text, "新アイテム発見！<br>【%s】", {name});
        notices().addPopup(std::string_view(text, n), kNewItemPopupKind);
        m.discovered = 1;
    }
    // This byte sits in the system save rather than the play-through state. Saving only on its
    // first change from 0 to 1 means one write per material.
    uint8_t& ever = system().foundMaterial[material];
    if (!ever) {
        ever = 1;
        notices().saveSystemNow();
    }
}

void InterfaceStock::addMade(int goods, int32_t count) {
    if (goods < 0 || goods >= GameState::kGoods || count <= 0) return;
    GoodsState& s = game().goods[goods];
    // The sum is widened to 64 bits before the cap, so a large count cannot overflow int32 first.
    // For example, stock 999990 plus 20 gives 999999.
    s.stock = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(s.stock) + count, 999999));
    if (!s.discovered) {
        char text[512];
        const std::string& name = tables->shopGoods[static_cast<size_t>(goods)].name;
        size_t n = SafeFormat::format(text, sizeof text, "新アイテム発明！<br>【%s】", {name});
        notices().addPopup(std::string_view(text, n), kNewItemPopupKind);
        s.discovered = 1;
    }
    // For goods, the system-save byte is carriedFlagsB, indexed by the goods number.
    uint8_t& ever = system().carriedFlagsB[goods];
    if (!ever) {
        ever = 1;
        notices().saveSystemNow();
    }
}
