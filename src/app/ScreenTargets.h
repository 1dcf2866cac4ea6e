#pragma once
#include <array>
#include <cstddef>

class ManagerScene;

// The mouse targets a player could point at right now: laid out in the last draw, visible,
// enabled and clickable, in the scenes that are open. Filled without allocating.
class ScreenTargets {
  public:
    static constexpr int kMaxTargets = 256;

    struct Target {
        int sceneId = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        bool topmost = false; // belongs to the scene that took the last frame's input
        int centreX() const { return (left + right) / 2; }
        int centreY() const { return (top + bottom) / 2; }
    };

    void collect(ManagerScene& scenes);
    int count() const { return count_; }
    const Target& operator[](int i) const { return targets_[static_cast<size_t>(i)]; }

  private:
    std::array<Target, kMaxTargets> targets_{};
    int count_ = 0;
};
