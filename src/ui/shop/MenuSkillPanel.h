#pragma once
#include "ui/shop/MenuPage.h"

class InterfaceUnitGrowth;

// The skills of one unit as the units page and the orders page show them: the four slots, and
// for a chosen slot the list of skills with what each costs and why one cannot be taken, ending
// in the learn, change or forget question. Both pages keep one panel each; only the page on
// screen draws its panel, so the two share the mouse targets of the list.
class MenuSkillPanel : public MenuPage {
  public:
    static constexpr int kRows = 9;
    static constexpr int kRowHeight = 34;
    static constexpr int kQuestionFace = 59;
    static constexpr int kQuestionValue = 44;

    void bind(InterfaceUnitGrowth* growth) { growth_ = growth; }

    // Starts the list of slot s of unit u at its top.
    void open(int unit, int slot);
    int unit() const { return unit_; }
    int slot() const { return slot_; }

    // The skills offered for the slot: 0 first (forget) when the slot holds a skill, then every
    // skill of the table. Rebuilt whenever it is used.
    int refresh();
    int skillAt(int row) const { return row >= 0 && row < count_ ? skills_[row] : -1; }
    int cursor() const { return cursor_; }

    // Arrows and the wheel over the list.
    void moveCursor(int delta);
    void scroll(int delta);
    // Return or a click on the list: asks about the skill under the cursor (or under the mouse).
    // A skill the unit cannot take is not asked about.
    void decide(bool byMouse, int command);
    // While the question waits, the command that asked it comes back through here until the
    // answer is in; the answer steps the menu back one depth.
    bool asking() const { return asking_; }
    int questionCommand() const { return questionCommand_; }
    void continueQuestion();

    // The list with its header and the help of the skill under the cursor, in the given box.
    void drawList(int left, int top, int right, int bottom);
    // The four slots of the unit as plates (targets of `group`); `focused` is the slot the
    // keyboard rests on, -1 none. Returns the bottom of the last plate.
    int drawSlots(int unit, int left, int top, int right, int group, int focused);
    // The slot whose plate of `group` is under the mouse, or -1.
    int hoveredSlot(int group) const;

  private:
    bool learnable(int skill, int* reason) const;

    InterfaceUnitGrowth* growth_ = nullptr;
    int unit_ = 0;
    int slot_ = 0;
    int skills_[301] = {};
    int count_ = 0;
    int cursor_ = 0, scroll_ = 0;
    bool asking_ = false;
    int questionCommand_ = 0;
    int questionSkill_ = 0;
};
