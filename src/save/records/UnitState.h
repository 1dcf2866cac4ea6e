#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One of a unit's four skill slots. The runtime part belongs to the battle; clearing a slot's
// runtime means zeroing everything before skillId.
struct SkillSlot {
    int32_t runtimeValue;
    uint8_t runtimeBytes[10];
    uint8_t reserved14[2];
    int32_t skillProgress;    // how far the unit has trained the skill
    int32_t skillProgressMax; // UnitSkill column 37 x 20 + 20, written when progress is gained
    int32_t runtimeExtra;
    int32_t skillId; // UnitSkill row; 0 = empty

    void clearRuntime() {
        runtimeValue = 0;
        for (uint8_t& b : runtimeBytes) b = 0;
        reserved14[0] = reserved14[1] = 0;
        skillProgress = 0;
        skillProgressMax = 0;
        runtimeExtra = 0;
    }
};
static_assert(std::is_trivially_copyable_v<SkillSlot> && sizeof(SkillSlot) == 32);
static_assert(offsetof(SkillSlot, skillProgress) == 16);
static_assert(offsetof(SkillSlot, skillId) == 28);

// A unit's technique (ginou) in one department.
struct GinouEntry {
    int32_t base;  // UnitChara column 28 + department
    int32_t exp;   // technique experience
    int32_t rank;  // base + bonus, rebuilt by recalculation; the rank used everywhere
    int32_t bonus; // rank-ups earned; never below the carried-over best
};
static_assert(sizeof(GinouEntry) == 16);

// One stat of a unit. total = base + growth + extra + modifier, within 0..9999.
struct StatEntry {
    int32_t base;
    int32_t growth;
    int32_t growthBonus; // points the player allocated; each costs one unit of skill capacity
    int32_t spare;
    int32_t current;
    int32_t battle[4];
    int32_t modifier;
    int32_t total;
    int32_t extra;
};
static_assert(sizeof(StatEntry) == 48);
static_assert(offsetof(StatEntry, current) == 16);
static_assert(offsetof(StatEntry, modifier) == 36);

// The unit's department or contract state (UnitState::bumon).
namespace Bumon {
inline constexpr int None = 0;        // not available
inline constexpr int Cooking = 1;     // 料理
inline constexpr int Security = 2;    // 防犯
inline constexpr int Service = 3;     // 接客
inline constexpr int Production = 4;  // 生産
inline constexpr int Cleaning = 5;    // 清掃
inline constexpr int Transport = 6;   // 輸送
inline constexpr int Purchasing = 7;  // 仕入
inline constexpr int Command = 8;     // 指揮
inline constexpr int Development = 9; // 開発
inline constexpr int Standby = 10;    // 待機
inline constexpr int Offered = 11;    // contract offered, not signed

inline constexpr bool isHired(int bumon) {
    return bumon != None && bumon != Offered;
}
} // namespace Bumon

// Which stat entry is which.
namespace Stat {
inline constexpr int Count = 10;
inline constexpr int Sense = 5;     // 感性: its allocated points raise every other entry
inline constexpr int HitPoints = 7; // current = HP, total = maximum HP
inline constexpr int Charge = 8;    // shot energy, restored with HP
} // namespace Stat

// One of the 150 units of the game state (index 0..149; the per-turn loops run 1..149).
struct UnitState {
    static constexpr int kSlots = 4;
    static constexpr int kDepartments = 10;
    static constexpr int kUnitCount = 150;
    static constexpr int kNoItem = 100; // equippedItem of a fresh unit

    SkillSlot skillSlots[kSlots];
    int32_t battleValues[20];
    GinouEntry ginou[kDepartments]; // by department number 0..9
    StatEntry stats[Stat::Count];
    int32_t charaRow;     // UnitChara row of growth rates, class groups, technique bases and skill effects
    int32_t equippedItem; // 0..39 into the item instances; anything else = no item
    int32_t reserved856;
    int32_t level;
    int32_t exp; // towards the next level
    int32_t reserved868;
    int32_t skillCapacity;
    int32_t freeCapacity;
    int32_t battleExtra[2];
    int32_t fieldState; // dispatch state in the shop battle; 0 at home / 4 out for travelling and back office
    int32_t cellY;      // placement cell
    int32_t cellX;
    int32_t fieldTimer;
    int32_t bumon; // see namespace Bumon
    int32_t workTimer;
    int32_t waitCount;
    int32_t wagePaid;
    int32_t known; // 1 once offered a contract or hired
    // Values of the battle and work cycles.
    int32_t seenThisTick; // 1 when the unit's combatant reported itself since the last sweep
    int32_t fatigue;
    int32_t reservedGame[80];
    int32_t charaId;              // character whose name and face the unit shows
    int32_t selfIndex;            // the unit's own index
    int32_t affinity[kUnitCount]; // closeness to each other unit, 0..10000

    StatEntry& hp() { return stats[Stat::HitPoints]; }
    const StatEntry& hp() const { return stats[Stat::HitPoints]; }
    StatEntry& charge() { return stats[Stat::Charge]; }
    const StatEntry& charge() const { return stats[Stat::Charge]; }
};

static_assert(std::is_trivially_copyable_v<UnitState> && std::is_standard_layout_v<UnitState>);
static_assert(sizeof(UnitState) == 1860);
static_assert(offsetof(UnitState, battleValues) == 128);
static_assert(offsetof(UnitState, ginou) == 208);
static_assert(offsetof(UnitState, stats) == 368);
static_assert(offsetof(UnitState, charaRow) == 848);
static_assert(offsetof(UnitState, equippedItem) == 852);
static_assert(offsetof(UnitState, level) == 860);
static_assert(offsetof(UnitState, exp) == 864);
static_assert(offsetof(UnitState, skillCapacity) == 872);
static_assert(offsetof(UnitState, freeCapacity) == 876);
static_assert(offsetof(UnitState, fieldState) == 888);
static_assert(offsetof(UnitState, bumon) == 904);
static_assert(offsetof(UnitState, known) == 920);
static_assert(offsetof(UnitState, charaId) == 1252);
static_assert(offsetof(UnitState, selfIndex) == 1256);
static_assert(offsetof(UnitState, affinity) == 1260);
