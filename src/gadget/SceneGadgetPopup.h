#pragma once
#include "gadget/SceneGadgetBase.h"

#include <deque>
#include <string>
#include <string_view>

// The notices that slide in at the top right, one at a time, each for 210 frames.
class SceneGadgetPopup : public SceneGadgetBase {
  public:
    static constexpr int kImageGroup = 18;
    static constexpr double kShowLength = 180;
    static constexpr double kHideLength = 30;
    static constexpr int kWidth = 386;
    static constexpr int kHeight = 115;
    static constexpr int kShownX = 864;
    static constexpr int kHiddenX = 1280;
    static constexpr int kTop = 30;
    static constexpr int kSlideIn = 486;
    static constexpr int kSlideOut = -386;
    static constexpr int kFont = 2;
    // Notices nobody draws would pile up without end; the oldest go beyond this many.
    static constexpr size_t kMaxNotices = 256;

    struct Notice {
        std::string text; // as posted
        std::string firstLine;
        std::string secondLine; // "-" when there is none
        int kind = 0;
        double showTimer = kShowLength;
        double hideTimer = kHideLength;
        double showLength = kShowLength;
        double hideLength = kHideLength;
    };

    void reset() override;

    // text holds at most one "<br>"; kind 1 … 4 picks the frame picture.
    void addPopup(std::string_view text, int kind);
    // Advances the first notice by one frame and draws it.
    void drawPopups();

    const std::deque<Notice>& notices() const { return notices_; }

    // The frame picture (Image record) of a kind, 0 for none.
    static int frameImage(int kind);

  private:
    std::deque<Notice> notices_;
};
