/*
 * Zeroes the grid, flag area and filled marker; skill-effect tables stay untouched.
 */
#include "save/WorkArea.h"

#include <cstring>

void resetWorkArea(WorkArea& work) {
    std::memset(work.cells, 0, sizeof work.cells);
    std::memset(work.flagArea, 0, sizeof work.flagArea);
    work.enemyEffectsFilled = 0;
}
