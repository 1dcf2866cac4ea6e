#pragma once
#include "ui/shop/MenuPage.h"
#include "ui/shop/MenuSkillPanel.h"

class InterfaceStoryOffer;
class InterfaceUnitGrowth;

// The units page (ユニット): every unit the shop knows, hired or offered; the chosen unit's
// figures, its name settings, its contract and its four skill slots with the list of skills it
// may learn into a slot.
class PageUnits : public MenuPage {
  public:
    static constexpr int kVisibleRows = 14;
    static constexpr int kSkillRows = 11;
    static constexpr int kEntries = 7; // epithet, call name, four slots, contract
    static constexpr int kContractEntry = 6;
    static constexpr int kContractFace = 59;

    void bind(InterfaceUnitGrowth* growth, InterfaceStoryOffer* offers) {
        growth_ = growth;
        offers_ = offers;
        // The panel belongs to the same scene as the page, which is attached first.
        skills.attach(scene_, ctx_, param_);
        skills.bind(growth);
    }
    void command(int command);
    void draw();

    int refreshList();
    int unitAt(int row) const { return row >= 0 && row < count_ ? list_[row] : 0; }
    int chosenUnit() const;
    // The unit whose details the page shows: the one under the cursor, chosen or not.
    int unitOnShow() const { return unitAt(cursor_); }
    // The first list row shown.
    int scroll() const { return scroll_; }
    // Whether a question of the page waits for its answer.
    bool asking() const { return question_ != Question::None || skills.asking(); }

    // The skill list of the slot chosen at depth 4.
    MenuSkillPanel skills;

  private:
    enum class Question { None, Contract };

    void decide(bool byMouse, int command);
    void activate(int entry, int command);
    void continueQuestion();
    void drawDetails(int unit);

    InterfaceUnitGrowth* growth_ = nullptr;
    InterfaceStoryOffer* offers_ = nullptr;
    int list_[150] = {};
    int count_ = 0;
    int cursor_ = 0, scroll_ = 0;
    int entry_ = 0;
    int slot_ = 0;
    Question question_ = Question::None;
    int questionCommand_ = 0;
};
