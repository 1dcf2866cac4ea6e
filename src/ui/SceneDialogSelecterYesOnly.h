#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>
#include <string>
#include <string_view>

// A notice with one OK button (id 55), opened by the scene that has something to tell.
class SceneDialogSelecterYesOnly : public SceneDialogBase {
  public:
    static constexpr int kOkButton = 1;
    static constexpr int kButtonX = 540, kButtonY = 350, kButtonWidth = 200, kButtonHeight = 60;

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    // Sets the notice and requests the dialog. For blockFrames frames the notice cannot be
    // dismissed, so that a click meant for something else does not close it unread.
    void showNotice(std::string_view text, int face, int blockFrames = 0);

    int cursor() const { return param_->menuSelection[0]; }
    int itemCount() const { return itemCount_; }
    const PartsOfMouseTarget& button(int i) const { return buttons_[static_cast<size_t>(i)]; }

    std::string notice;
    int portrait = 0;
    int blockingFrames = 0; // counted down on every tick

  private:
    void dismiss();

    std::array<PartsOfMouseTarget, 2> buttons_{}; // 0 has no button
    int itemCount_ = 0;
};
