#pragma once
#include "ui/SceneBase.h"

#include <string_view>

// The staff roll: the title picture and the credits of this game scroll up over a black screen
// and end on "おしまい". Holding the left button speeds it up, holding the right one stops it.
class SceneStaffRoll : public SceneBase {
  public:
    static constexpr int kTitleImage = 390;
    static constexpr int kFinishFrames = 600;

    enum class LineKind { Role, Name, Plain, Gap };
    struct CreditLine {
        LineKind kind;
        std::string_view text;
    };

    void setUp() override {}
    void open() override;
    bool handleCommand(int command) override;
    void draw() override;

    double scrollPosition = 0;
    double speed = 1;
    bool finished = false;
    int endFrames = 0; // frames "おしまい" has been on screen

    // The y of "おしまい" for a roll whose picture stands at pictureY.
    static int endTextY(int pictureY);
};
