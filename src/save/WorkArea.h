#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One cell of the 100 x 100 field grid; its fields belong to the battle and are laid out there.
struct FieldCell {
    uint8_t bytes[44];
};
static_assert(sizeof(FieldCell) == 44);

// The working area of the game logic, first in the save data block. Never saved.
struct WorkArea {
    int32_t skillEffects[150][200]; // per unit index, per skill effect number
    int32_t enemyEffects[100][200]; // per enemy record, per skill effect number
    FieldCell cells[100][100];
    uint8_t flagArea[100];
    uint8_t reserved640100[1767];
    uint8_t enemyEffectsFilled; // the last byte before the system save
};

static_assert(std::is_trivially_copyable_v<WorkArea> && std::is_standard_layout_v<WorkArea>);
static_assert(sizeof(WorkArea) == 641868);
static_assert(offsetof(WorkArea, enemyEffects) == 120000);
static_assert(offsetof(WorkArea, cells) == 200000);
static_assert(offsetof(WorkArea, flagArea) == 640000);
static_assert(offsetof(WorkArea, enemyEffectsFilled) == sizeof(WorkArea) - 1);

// The soft reset's part of the working area: the grid, the flag area and the filled marker.
// The two skill-effect tables stay; they are rebuilt before use.
void resetWorkArea(WorkArea& work);
