#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>
#include <string>

class SceneGadgetSelecterFlex;

// A list of up to four choices (rows 1 .. 4; row 0 is never an item). Two objects exist: id 24
// shows the system menus and the skip question, id 50 the choices of the event scripts.
class SceneDialogSelecterFlex : public SceneDialogBase {
  public:
    static constexpr int kRows = 5;
    static constexpr int kRowLeft = 252, kRowRight = 1011, kRowHeight = 54;
    static constexpr int kRowTop = 183, kRowStep = 74; // row i starts at kRowTop + kRowStep × i

    struct Item {
        std::string text;
        std::string help; // copied with the item, never shown
        int code = -1;
    };

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    int itemCount() const { return itemCount_; }
    const Item& item(int row) const { return items_[static_cast<size_t>(row)]; }
    const PartsOfMouseTarget& rowTarget(int row) const { return rows_[static_cast<size_t>(row)]; }
    int cursor() const { return param_->menuSelection[0]; }
    int chosenRow() const { return chosenRow_; }

  private:
    SceneGadgetSelecterFlex& request();
    void setCursor(int row) { param_->menuSelection[0] = row; }
    bool choosable(int row) const {
        return row >= 1 && row <= itemCount_ && items_[static_cast<size_t>(row)].code != -1;
    }
    void choose(int row);
    // The next choosable row from the cursor in direction step (+1 down, -1 up); the cursor when none.
    int nextChoosable(int step) const;
    // The choosable row drawn under the mouse, 0 when none.
    int rowUnderMouse() const;

    std::array<PartsOfMouseTarget, kRows> rows_{};
    std::array<Item, kRows> items_{};
    int itemCount_ = 0;
    int chosenRow_ = 0;
    // Set while the keyboard moved the cursor and the mouse has not moved since.
    bool keyboardCursor_ = false;
    int lastMouseX_ = -1, lastMouseY_ = -1;
};
