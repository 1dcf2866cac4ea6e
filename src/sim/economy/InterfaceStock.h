#pragma once
#include "sim/base/InterfaceUnitBase.h"

#include <cstdint>

// The shop's goods and materials: what customers take, what trips and production hand over,
// and the losses while a rival is about.
class InterfaceStock : public InterfaceUnitBase {
  public:
    static constexpr int32_t kStockCap = 999;
    static constexpr int kNewItemPopupKind = 2;

    // A customer buys goods g: true (one taken) while it is in stock, else the purchase fails
    // and the drop becomes an experience drop.
    bool takeForPurchase(int goods);
    // A trip hands over one of material m; the first find of a play-through is announced, the
    // first find ever is kept in the system save.
    void addFound(int material);
    // Production hands over `count` of goods g, announced the same way when newly invented.
    void addMade(int goods, int32_t count);
};
