#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>

class SceneGadgetSelecterYesNo;

// A yes/no question (id 33). The question comes from the yes/no request holder, which also
// receives the answer.
class SceneDialogSelecterYesNo : public SceneDialogBase {
  public:
    static constexpr int kYesButton = 1;
    static constexpr int kNoButton = 2;
    static constexpr int kButtonY = 350, kButtonWidth = 200, kButtonHeight = 60;
    static constexpr int kYesX = 420, kNoX = 660;

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    int cursor() const { return param_->menuSelection[0]; }
    const PartsOfMouseTarget& button(int i) const { return buttons_[static_cast<size_t>(i)]; }

  private:
    SceneGadgetSelecterYesNo& request();
    void moveCursor(int button);
    void answer(int value, int se);

    std::array<PartsOfMouseTarget, 3> buttons_{}; // 0 has no button
    bool cursorChosen_ = false;                   // the wheel or the keys moved the cursor
};
