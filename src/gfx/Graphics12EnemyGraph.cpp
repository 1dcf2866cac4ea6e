/*
 * Releases enemy graphics on initialise. Each ImageEnemy record is reached through the image index
 * its UnitEnemy record names, and enemyImageOf rejects both bad numbers.
 */
#include "gfx/Graphics12EnemyGraph.h"

#include "data/GadgetTableSet.h"

void Graphics12EnemyGraph::initialise(GadgetTableSet* tables) {
    Graphics11CharaTatie::initialise(tables);
    releaseEnemyGraphs(-1);
}

void Graphics12EnemyGraph::resetDrawState() {
    Graphics11CharaTatie::resetDrawState();
}

int Graphics12EnemyGraph::enemyImageOf(int k) const {
    if (!tables_ || k < 0 || k >= kUnitEnemyCount) return -1;
    int image = tables_->unitEnemy[static_cast<size_t>(k)].image;
    return image >= 0 && image < static_cast<int>(tables_->imageEnemy.size()) ? image : -1;
}

void Graphics12EnemyGraph::releaseEnemyGraphs(int k) {
    if (!tables_) return;
    // UnitEnemy record 0 is never visited, so releaseEnemyGraphs(0) releases nothing.
    for (int e = 1; e < kUnitEnemyCount; ++e) {
        if (k != -1 && k != e) continue;
        int image = enemyImageOf(e);
        if (image < 0) continue;
        ImageEnemyRecord& graph = tables_->imageEnemy[static_cast<size_t>(image)];
        for (int32_t& slot : graph.handles) releaseSlot(slot);
    }
}
