#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>

// The memo (id 8): the tips the player has unlocked in this game, 16 to a page with every memo
// group starting a page of its own; choosing one replays its event.
class SceneDialogMemo : public SceneDialogBase {
  public:
    static constexpr int kCapacity = 100;
    static constexpr int kPerPage = 16;
    static constexpr int kGroups = 19;

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    int page() const { return page_; }
    int lastPage() const { return lastPage_; }
    // The AchivementTips record at list position i, -1 for a gap before a new group's page.
    int entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    int listEnd() const { return listEnd_; }
    const PartsOfMouseTarget& button(int i) const { return buttons_[static_cast<size_t>(i)]; }

  private:
    void layOut();
    void choose(int record);

    std::array<int, kCapacity + kGroups * kPerPage> entries_{};
    std::array<PartsOfMouseTarget, kPerPage> buttons_{};
    int listEnd_ = 0, page_ = 0, lastPage_ = 0;
};
