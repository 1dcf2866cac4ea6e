#pragma once
#include "gadget/SceneGadgetBase.h"

#include <array>
#include <vector>

// Town events: a fixed set of records and three lists, all kept empty; no screen uses them.
class SceneGadgetEventTownBase : public SceneGadgetBase {
  public:
    static constexpr int kRecordCount = 80;

    struct Record {
        int event = 0;
        int place = 0;
        int state = 0;
    };

    void reset() override {
        records.fill(Record{});
        waiting.clear();
        running.clear();
        finished.clear();
    }
    virtual bool available() const = 0;

    std::array<Record, kRecordCount> records{};
    std::vector<int> waiting;
    std::vector<int> running;
    std::vector<int> finished;
};
