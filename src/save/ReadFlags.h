#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The read-flags record ("savesysReaded.dat"): one byte per thing the player has already seen,
// in four groups whose sizes are fixed by the file; the main game decides what each marks.
struct ReadFlags {
    uint8_t invalid; // 1 = no data
    uint8_t seenGroup1[250];
    uint8_t seenGroup2[200];
    uint8_t seenGroup3[50];
    uint8_t seenGroup4[300];
};

static_assert(std::is_trivially_copyable_v<ReadFlags> && std::is_standard_layout_v<ReadFlags>);
static_assert(sizeof(ReadFlags) == 801);
static_assert(offsetof(ReadFlags, seenGroup1) == 1);
static_assert(offsetof(ReadFlags, seenGroup2) == 251);
static_assert(offsetof(ReadFlags, seenGroup3) == 451);
static_assert(offsetof(ReadFlags, seenGroup4) == 501);
