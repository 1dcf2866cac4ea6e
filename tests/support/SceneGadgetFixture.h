#pragma once
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "support/GraphicsFixture.h"

#include <memory>
#include <vector>

// The scene gadgets bound to a ManagerGraphics over empty tables and a recording platform.
// Tests give Image records fixed handles (positive handles are never cut again), so a draw
// shows which record it drew.
class SceneGadgetFixture : public GraphicsFixture {
  protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        save = std::make_unique<SaveDataBlock>();
        params = std::make_unique<SceneParamTable>();
        gadgets = std::make_unique<ManagerSceneGadget>();
        gadgets->bind(nullptr, nullptr, graphics.get(), nullptr, save.get(), tables.get(), params.get());
        platform.clearRecords();
    }

    static int handleOfImage(int k) { return 5000 + k; }

    // Image record k as a cut picture of the given size in group.
    void giveImage(int k, int width, int height, int group) {
        ImageRecord& image = tables->image[static_cast<size_t>(k)];
        image.valid = true;
        image.handle = handleOfImage(k);
        image.cellWidth = width;
        image.cellHeight = height;
        image.sheet = group;
    }

    // The draws of one image handle, in order.
    std::vector<RecordingPlatform::DrawCall> drawsOf(int handle) const {
        std::vector<RecordingPlatform::DrawCall> found;
        for (const auto& d : platform.draws)
            if (d.handle == handle) found.push_back(d);
        return found;
    }

    std::unique_ptr<SaveDataBlock> save;
    std::unique_ptr<SceneParamTable> params;
    std::unique_ptr<ManagerSceneGadget> gadgets;
};
