/*
 * Rebuilds the fixed array of pointable targets on each call to collect. It walks the scenes that
 * forEachScene hands it, skips any scene that is inactive or hidden, and copies each usable target
 * after clipping it to the 1280 by 720 picture.
 */
#include "app/ScreenTargets.h"

#include "app/ManagerScene.h"
#include "input/PartsOfMouseTarget.h"

#include <algorithm>

void ScreenTargets::collect(ManagerScene& scenes) {
    // Resetting first makes each collect replace the previous frame's list instead of adding to
    // it.
    count_ = 0;
    scenes.forEachScene([this](SceneBase& scene) {
        const SceneParam& r = scene.param();
        if (!r.active || !r.visible) return;
        for (int g = 0; g < scene.targetGroupCount(); ++g) {
            const MouseTargetGroup& group = scene.targetGroup(g);
            // Once kMaxTargets entries are stored, every later target is dropped without notice,
            // though the loops keep running.
            for (int i = 0; i < group.count && count_ < kMaxTargets; ++i) {
                const PartsOfMouseTarget& t = group.targets[i];
                if (t.stale || !t.visible || !t.enabled || !t.clickable) continue;
                // Only what lies on the picture can be pointed at.
                int left = std::max(t.left, 0), right = std::min(t.right, 1279);
                int top = std::max(t.top, 0), bottom = std::min(t.bottom, 719);
                // A target lying wholly off the picture clamps to an empty box and is skipped; for
                // example left 1300 clamps right to 1279, which is less than left.
                if (left > right || top > bottom) continue;
                // The scene's inputTaken flag is stored as the target's topmost field.
                targets_[static_cast<size_t>(count_++)] = {r.sceneId, left, top, right, bottom, r.inputTaken};
            }
        }
    });
}
