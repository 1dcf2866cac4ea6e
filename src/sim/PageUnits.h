#pragma once
#include "sim/MenuPage.h"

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
    }
    void command(int command);
    void draw();

    int refreshList();
    int unitAt(int row) const { return row >= 0 && row < count_ ? list_[row] : 0; }
    int chosenUnit() const;
    // The first list row shown.
    int scroll() const { return scroll_; }
    // The skills shown for slot s of the chosen unit: 0 first (forget) when the slot holds one.
    int refreshSkills();
    // Whether a question of the page waits for its answer.
    bool asking() const { return question_ != Question::None; }

  private:
    enum class Question { None, Skill, Contract };

    void decide(bool byMouse, int command);
    void activate(int entry, int command);
    void continueQuestion();
    void drawDetails(int unit);
    void drawSkillList(int unit);

    InterfaceUnitGrowth* growth_ = nullptr;
    InterfaceStoryOffer* offers_ = nullptr;
    int list_[150] = {};
    int count_ = 0;
    int cursor_ = 0, scroll_ = 0;
    int entry_ = 0;
    int slot_ = 0;
    int skills_[301] = {};
    int skillCount_ = 0;
    int skillCursor_ = 0, skillScroll_ = 0;
    Question question_ = Question::None;
    int questionCommand_ = 0;
    int questionSkill_ = 0;
};
