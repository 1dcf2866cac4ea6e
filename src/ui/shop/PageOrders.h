#pragma once
#include "ui/shop/MenuPage.h"
#include "ui/shop/MenuSkillPanel.h"

class InterfaceUnitGrowth;
class InterfaceUnitWork;

// The orders page (指示): the hired units with where they are and how they are, and the nine
// department boxes with their members, slots and level caps. A unit is chosen first, then the
// box it should move to; a click beside the boxes (or the standby plate) puts it on standby.
// The chosen unit's panel under the list shows its four skill slots; choosing one opens the
// skill list in place of the boxes (depth 4).
class PageOrders : public MenuPage {
  public:
    static constexpr int kVisibleRows = 14;
    static constexpr int kListRows = 48;
    static constexpr int kChosenRows = 7; // list rows above the unit panel once a unit is chosen
    static constexpr int kStandbyChoice = 10;
    static constexpr int kFirstSlotChoice = 11; // 11..14: the chosen unit's skill slots
    static constexpr int kPanelFrame = 4;       // target of the unit panel's frame (after the slots)

    void bindWork(InterfaceUnitWork* work, InterfaceUnitGrowth* growth) {
        work_ = work;
        // The panel belongs to the same scene as the page, which is attached first.
        skills.attach(scene_, ctx_, param_);
        skills.bind(growth);
    }
    // Commands 3, 99, 25/26 and the arrows while the page is open.
    void command(int command);
    void draw();
    // The hired units in list order (rebuilt each frame it is drawn or used).
    int refreshList();
    int unitAt(int row) const { return row >= 0 && row < count_ ? list_[row] : 0; }
    int cursor() const { return cursor_; }
    int scroll() const { return scroll_; }
    int chosenUnit() const;
    // Where the keyboard rests at depth 3: a department box 1..9, standby or a skill slot.
    int boxCursor() const { return boxCursor_; }
    // Whether the skill question waits for its answer.
    bool asking() const { return skills.asking(); }
    // The two help lines of department d (1..9); empty texts for anything else.
    static const char* const* bumonHelp(int bumon);

    // The skill list of the chosen slot.
    MenuSkillPanel skills;

  private:
    void decide(bool byMouse, int command);
    void moveBoxCursor(bool vertical, int delta);
    void drawUnitRow(int row, int top);
    void drawUnitPanel(int unit, int top);
    void drawDepartment(int bumon, int left, int top, int right, int bottom, bool focused);
    const char* stateText(int unit) const;

    InterfaceUnitWork* work_ = nullptr;
    int list_[kListRows] = {};
    int count_ = 0;
    int cursor_ = 0; // row in the list
    int scroll_ = 0;
    int boxCursor_ = 1; // 1..9 department boxes, 10 standby
};
