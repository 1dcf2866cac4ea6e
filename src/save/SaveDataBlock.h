#pragma once
#include "save/GameState.h"
#include "save/ReadFlags.h"
#include "save/SystemSave.h"
#include "save/WorkArea.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// All persistent state of the game in one block: the logic's working area, then the three
// saved records. The app owns one zero-filled static instance; tests make their own.
struct SaveDataBlock {
    WorkArea work;
    SystemSave system;
    ReadFlags readFlags;
    uint8_t alignment[7];
    GameState game;
};

static_assert(std::is_trivially_copyable_v<SaveDataBlock> && std::is_standard_layout_v<SaveDataBlock>);
static_assert(offsetof(SaveDataBlock, system) == 641868);
static_assert(offsetof(SaveDataBlock, readFlags) == 641868 + 28796);
static_assert(offsetof(SaveDataBlock, game) == 641868 + 28796 + 801 + 7);
static_assert(sizeof(SaveDataBlock) == 641868 + 28796 + 801 + 7 + 332664);
