#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>

// The settings dialog (id 3): volumes, game speed, whether menus pause the game, the feature
// and message-category switches and a reset to defaults. Changes act at once in memory; the
// system save is written only when the dialog is closed with the right button. Beyond the
// original it also sets the jingle volume and window or full screen.
class SceneDialogOption : public SceneDialogBase {
  public:
    static constexpr int kMainTargets = 15;
    static constexpr int kCategoryTargets = 6;
    static constexpr int kExtraTargets = 2;

    // Main targets.
    enum Main {
        BgmSlider = 0,
        SeSlider = 1,
        SpeedSlow = 2,
        SpeedMedium = 3,
        SpeedFast = 4,
        MenusPause = 5,
        MenusRunOn = 6,
        ResetDefaults = 9,
        AutoPoints = 10,
        AutoSkills = 11,
        HitSoundsOff = 12,
        FrameRateOff = 13,
        PlacementFilter = 14,
    };
    // Targets added later (full screen, jingle volume), in a group of their own.
    enum Extra { JingleSlider = 0, FullScreen = 1 };
    enum Group { MainGroup = 0, CategoryGroup = 1, ExtraGroup = 2 };

    // A slider's rectangle; the bar runs from left + 50 over right - left - 100 pixels.
    struct SliderBox {
        int left, top, right, bottom;
    };
    static constexpr SliderBox kBgmSlider{384, 113, 1132, 156};
    static constexpr SliderBox kSeSlider{384, 173, 1132, 216};
    static constexpr SliderBox kJingleSlider{330, 294, 690, 337};
    // The volume a click at x gives on a slider, 0 .. 100.
    static int sliderValue(const SliderBox& box, int x);

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    int shownBgmVolume = 0;
    int shownSeVolume = 0;
    int shownJingleVolume = 0;

    const PartsOfMouseTarget& target(int group, int i) const;
    // The keyboard cursor: a position in the reading order of the targets, -1 when the keys
    // have not been used since the dialog opened.
    int focus() const { return param_->menuSelection[0] - 1; }
    static constexpr int kFocusCount = 21;

  private:
    struct FocusEntry {
        int group;
        int index;
    };
    static const FocusEntry kFocusOrder[kFocusCount];

    PartsOfMouseTarget& targetAt(int group, int i);
    void setFocus(int position) { param_->menuSelection[0] = position + 1; }
    void moveFocus(int step);
    // A click (or Return) on one target; x is the mouse position for the sliders.
    void activateMain(int j, int x);
    void activateCategory(int i);
    void activateExtra(int e, int x);
    // The keys move a slider by this much.
    void nudgeSlider(const FocusEntry& entry, int delta);
    void setVolume(int which, int value); // 0 BGM, 1 SE, 2 jingles
    void resetToDefaults();
    void drawSlider(const SliderBox& box, PartsOfMouseTarget& target, int& shown, int setting, bool lit);
    void drawButton(PartsOfMouseTarget& target, int image, int x, int y, bool on, bool lit);
    bool isFocused(int group, int i) const;

    std::array<PartsOfMouseTarget, kMainTargets> main_{};
    std::array<PartsOfMouseTarget, kCategoryTargets> categories_{};
    std::array<PartsOfMouseTarget, kExtraTargets> extras_{};
    int lastMouseX_ = -1, lastMouseY_ = -1;
};
