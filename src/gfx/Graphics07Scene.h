#pragma once
#include "gfx/Graphics06EventCg.h"

#include <array>
#include <string>

// The image groups: one sheet "resource\cg\imagearchive_NN.png" per group, cut into the Image
// records that name the group. Scenes load their group when they open.
class Graphics07Scene : public Graphics06EventCg {
  public:
    static constexpr int kGroupCount = 70;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Cuts every image of group s once; nothing for a group outside 0 … 69 or one already cut.
    void loadImageGroup(int s);
    // The sheet of group s, as a game path.
    static std::string imageGroupPath(int s);
    // Frees the images of group s, or of groups 1 … 69 for -1 (group 0 stays).
    void releaseImageGroups(int s);
    bool imageGroupLoaded(int s) const {
        return s >= 0 && s < kGroupCount && groupLoaded_[static_cast<size_t>(s)];
    }
    int loadedGroupCount() const;

  private:
    void releaseOneGroup(int s);

    std::array<bool, kGroupCount> groupLoaded_{};
};
