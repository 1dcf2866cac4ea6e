#pragma once
#include "ui/SceneBase.h"

#include <array>
#include <string>

class GadgetCharacter;

// The lines of the message log as the log screen shows them: one column that scrolls a page of
// 25 lines per turn of the wheel, each line easing to its place.
class MenuMessageLog {
  public:
    static constexpr int kCapacity = 300;
    static constexpr int kPageRows = 25;
    static constexpr int kLineHeight = 42;
    static constexpr int kVisibleRows = 16;

    struct Line {
        std::string text;
        int speakerKind = 0;
        double y = 0;
        double targetY = 0;
        int alpha = 255;
    };

    // Takes the used entries of the event log, oldest first; the newest line ends the view.
    void refresh(const ManagerEvent& events, const GadgetCharacter& names);
    // Moves the first line of the view by delta lines, clamped to the log; true only when the whole
    // move fitted (a clamped move is made but reported false, so it makes no sound).
    bool scroll(int delta);
    // Eases every line towards its place for the current view.
    void ease();

    int count() const { return count_; }
    int cursor() const { return cursor_; }
    const Line& line(int i) const { return lines_[static_cast<size_t>(i)]; }

  private:
    std::array<Line, kCapacity> lines_{};
    int count_ = 0;
    int cursor_ = 0;
};

// The message log (id 23): the text of the last messages, opened from the message scene with
// the wheel and closed with the right button.
class SceneMessageLog : public SceneBase {
  public:
    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;

    MenuMessageLog& menu() { return menu_; }
    int zoomX = 0, zoomY = 0;

  private:
    MenuMessageLog menu_;
};
