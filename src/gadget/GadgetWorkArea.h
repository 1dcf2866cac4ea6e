#pragma once
#include <cstdint>

// What decides whether a unit may learn a skill, copied out of the skill table so that the checks
// of a whole refresh run over a few kilobytes.
struct SkillRequirement {
    int32_t group;         // exclusive group (UnitSkill column 22)
    int32_t classGroup;    // column 19
    int32_t bumonA;        // column 20
    int32_t bumonB;        // column 21
    int32_t requirement;   // column 37
    int32_t reservedOwner; // the one unit that may hold it, 0 = anyone
    uint8_t valid;
    uint8_t ordinary; // kind 0 (column 25)
    uint8_t reserved[2];
};

// What one unit found on its current trip or made on its current shift, as runs of one row each
// (a trip step finds one material, a production step makes one goods). A trip ends after 31
// things and every step adds at least one, so the runs never fill up in play.
struct UnitWorkList {
    static constexpr int kRuns = 48;
    struct Run {
        int16_t row;
        int16_t count;
    };
    int32_t total = 0;
    int32_t runs = 0;
    Run run[kRuns] = {};

    void clear() {
        total = 0;
        runs = 0;
    }
    // Adds count of row; a full list keeps what it holds (only the count saturates).
    void add(int row, int32_t count) {
        if (count <= 0 || row < 0 || row > INT16_MAX) return;
        while (count > 0) {
            Run* last = runs > 0 ? &run[runs - 1] : nullptr;
            if (!last || last->row != row || last->count == INT16_MAX) {
                if (runs >= kRuns) return;
                run[runs++] = Run{static_cast<int16_t>(row), 0};
                last = &run[runs - 1];
            }
            const int32_t room = INT16_MAX - last->count;
            const int32_t put = count < room ? count : room;
            last->count = static_cast<int16_t>(last->count + put);
            total = total > INT32_MAX - put ? INT32_MAX : total + put;
            count -= put;
        }
    }
};

// Run-time work areas of the shop logic that ManagerGadget carries for it. Never saved.
struct GadgetWorkArea {
    static constexpr int kUnits = 150;
    static constexpr int kSkills = 300;
    static constexpr int kGoods = 250;

    // refreshLearnable's last answer per unit and skill, so that only a skill that newly became
    // learnable is announced.
    uint8_t learnableNotice[kUnits][kSkills] = {};
    // The goods customers buy from: ShopGoods rows with stock, rebuilt by the shop refresh.
    int32_t goodsOnSale[kGoods] = {};
    int32_t goodsOnSaleCount = 0;
    // The skill requirements while a refresh runs (the tables do not change meanwhile).
    SkillRequirement skillRequirements[kSkills] = {};
    bool skillRequirementsReady = false;
    // Per unit: the trip or shift list that the coming home hands over.
    UnitWorkList workLists[kUnits] = {};
};
