#pragma once
#include "gadget/SceneGadgetBase.h"

#include <array>
#include <string>

// A fixed page of text entries, kept empty; the message log is a scene of its own.
class SceneGadgetLog : public SceneGadgetBase {
  public:
    static constexpr int kEntryCount = 300;

    void reset() override {
        for (std::string& entry : entries) entry.clear();
    }

    std::array<std::string, kEntryCount> entries;
};
