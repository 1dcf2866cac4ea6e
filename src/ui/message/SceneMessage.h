#pragma once
#include "ui/message/SceneMessageBase.h"

#include <string>

// The message scene (id 13): the message window with the speaker's name, the revealed text and
// the page mark, over the event background, the event picture and the standing portraits.
class SceneMessage : public SceneMessageBase {
  public:
    static constexpr int kWindowImage = 113;
    static constexpr int kWindowTop = 470, kWindowBottom = 677, kWindowWidth = 1061;
    static constexpr int kNameFont = 5, kTextFont = 3, kAltTextFont = 7;
    static constexpr int kTextTop = 545;
    static constexpr uint32_t kReadColour = 0xFFFFDE;
    static constexpr uint32_t kSystemColour = 0xC8FFC8;

    void setUp() override {
        SceneMessageBase::setUp();
        param_->messageCounter = 0;
    }
    bool handleSpecialLine(const ManagerEventDetail&) override { return false; }
    void drawWindow() override;
    void drawSpeakerWindow() override { drawWindow(); }
    void drawText() override;
    void drawSpeakerText() override { drawText(); }
    void drawSpare() override {}
    void drawNarrationExtra() override {}

    // Where the window eases to for a side: 1 portrait left, 2 right, 3 none.
    static int windowTarget(int side);

  private:
    void layOutSkipButton();
    std::string revealed_;
};
