#pragma once
#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// ManagerGraphics over empty tables and a recording platform, initialised as at start-up; the
// start-up loads are forgotten so that each test sees only its own calls.
class GraphicsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tables = std::make_unique<GadgetTableSet>();
        graphics = std::make_unique<ManagerGraphics>();
        graphics->init(&platform, tables.get());
        platform.clearRecords();
    }

    // The path a handle was loaded from, following derived images back to their sheet.
    std::string sheetOf(int handle) const {
        const RecordingPlatform::ImageInfo* info = platform.image(handle);
        while (info && info->path.empty() && info->source > 0) info = platform.image(info->source);
        return info ? info->path : std::string();
    }

    // The rectangle a derived handle shows of its source: x, y, width, height.
    std::vector<int> cellOf(int handle) const {
        const RecordingPlatform::ImageInfo* info = platform.image(handle);
        if (!info) return {};
        return {info->x, info->y, info->width, info->height};
    }

    static std::vector<int> rect(const RecordingPlatform::DrawCall& call) {
        return {call.x1, call.y1, call.x2, call.y2};
    }

    RecordingPlatform platform;
    std::unique_ptr<GadgetTableSet> tables;
    std::unique_ptr<ManagerGraphics> graphics;
};
