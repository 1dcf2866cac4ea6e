#pragma once
#include "ui/shop/MenuPage.h"

class InterfaceSiire;

// The items page (アイテム): the goods and materials the shop knows with their stock and
// priority, the purchasing destinations with their ranks and switches, and the choice buttons
// of the chosen goods.
class PageItems : public MenuPage {
  public:
    static constexpr int kItemRows = 12;
    static constexpr int kDestinationRows = 8;
    static constexpr int kChoices = 7;
    static constexpr int kNoDestinationEvent = 360;
    // An entry of the item list: goods row g is g, material row m is kMaterialBase + m.
    static constexpr int kMaterialBase = 1000;

    void bindSiire(InterfaceSiire* siire) { siire_ = siire; }
    void command(int command);
    void draw();

    int refreshLists();
    int itemEntry(int row) const { return row >= 0 && row < itemCount_ ? items_[row] : 0; }
    int destinationEntry(int row) const {
        return row >= 0 && row < destinationCount_ ? destinations_[row] : 0;
    }
    int destinationCount() const { return destinationCount_; }
    int destinationScroll() const { return destinationScroll_; }
    // Decisions, shared by the mouse and the keyboard.
    void toggleItem(int entry);
    void toggleDestination(int destination);
    void choose(int choice);

  private:
    enum class Focus { Items, Destinations, Choices };

    int items_[450] = {};
    int itemCount_ = 0;
    int destinations_[50] = {};
    int destinationCount_ = 0;
    int itemCursor_ = 0, itemScroll_ = 0;
    int destinationCursor_ = 0, destinationScroll_ = 0;
    int choiceCursor_ = 0;
    Focus focus_ = Focus::Items;
    InterfaceSiire* siire_ = nullptr;
};
