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
};
