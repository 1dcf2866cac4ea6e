#pragma once
#include "sim/MenuPage.h"

class InterfaceUnitWork;

// The orders page (指示): the hired units with where they are and how they are, and the nine
// department boxes with their members, slots and level caps. A unit is chosen first, then the
// box it should move to; a click beside the boxes (or the standby plate) puts it on standby.
class PageOrders : public MenuPage {
  public:
    static constexpr int kVisibleRows = 14;
    static constexpr int kListRows = 48;
    static constexpr int kStandbyChoice = 10;

    void bindWork(InterfaceUnitWork* work) { work_ = work; }
    // Commands 3, 99, 25/26 and the arrows while the page is open.
    void command(int command);
    void draw();
    // The hired units in list order (rebuilt each frame it is drawn or used).
    int refreshList();
    int unitAt(int row) const { return row >= 0 && row < count_ ? list_[row] : 0; }
    int cursor() const { return cursor_; }
    int scroll() const { return scroll_; }
    int chosenUnit() const;

  private:
    void decide(bool byMouse);
    void drawUnitRow(int row, int top);
    void drawDepartment(int bumon, int left, int top, int right, int bottom, bool focused);
    const char* stateText(int unit) const;

    InterfaceUnitWork* work_ = nullptr;
    int list_[kListRows] = {};
    int count_ = 0;
    int cursor_ = 0; // row in the list
    int scroll_ = 0;
    int boxCursor_ = 1; // 1..9 department boxes, 10 standby
};
