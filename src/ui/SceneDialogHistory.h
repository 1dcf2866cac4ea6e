#pragma once
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <array>

// The shop's history (id 22): the achievements unlocked in any play-through, 24 to a page, with
// the sales bonus they give.
class SceneDialogHistory : public SceneDialogBase {
  public:
    static constexpr int kCapacity = 300;
    static constexpr int kPerPage = 24;

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    int listedCount() const { return listed_; }
    int unlockedCount() const { return unlocked_; }
    int page() const { return page_; }
    int lastPage() const { return lastPage_; }
    // The AchivementHistory record shown at position i of the list.
    int entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    bool isUnlocked(int record) const;

  private:
    std::array<int, kCapacity> entries_{};
    std::array<PartsOfMouseTarget, kPerPage> buttons_{};
    int listed_ = 0, unlocked_ = 0, page_ = 0, lastPage_ = 0;
};
