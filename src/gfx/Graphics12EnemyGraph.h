#pragma once
#include "gfx/Graphics11CharaTatie.h"

// The enemy graphics: thirteen handle slots in each ImageEnemy record, reached through the
// UnitEnemy record that names it. Nothing fills them any more; they are only released.
class Graphics12EnemyGraph : public Graphics11CharaTatie {
  public:
    static constexpr int kUnitEnemyCount = 100;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Frees the graphics of UnitEnemy record k (1 … 99), or of all of them for -1.
    void releaseEnemyGraphs(int k);
    // The ImageEnemy record that UnitEnemy record k names (column 5), -1 when it names none.
    int enemyImageOf(int k) const;
};
