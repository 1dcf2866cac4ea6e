/*
 * Looks up a unit's equipped item instance to check its UnitItem row's keys.
 */
#include "sim/unit/InterfaceUnitItem.h"

#include "data/GadgetTableSet.h"
#include "save/SaveDataBlock.h"

#include <algorithm>

void InterfaceUnitItem::onBound() {
    bindMember(unitSkill);
    bindMember(navigation);
}

bool InterfaceUnitItem::hasItemKey(int key, const UnitState& unit) const {
    int instance = unit.equippedItem;
    // An unequipped or out-of-range instance, or an item row outside 0..999, is treated as having
    // no keys.
    if (instance < 0 || instance >= static_cast<int>(GameState::kItemInstanceCount)) return false;
    int row = game().itemInstances[instance].itemRow;
    if (row < 0 || row >= kItemRows) return false;
    const UnitItemRecord& item = tables->unitItem[static_cast<size_t>(row)];
    return std::ranges::find(item.keys, key) != item.keys.end();
}
