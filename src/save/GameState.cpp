/*
 * Empties a game-state record for a new game while keeping its unit records.
 */
#include "save/GameState.h"

#include <cstring>

void resetGameState(GameState& record) {
    record.invalid = 0;
    constexpr size_t kFirstAfterUnits = offsetof(GameState, money);
    std::memset(reinterpret_cast<unsigned char*>(&record) + kFirstAfterUnits, 0,
                sizeof(GameState) - kFirstAfterUnits);
    // Needed after the memset, because a zeroed itemRow is row 0, not empty.
    for (ItemInstance& item : record.itemInstances) item.itemRow = -1;
}
