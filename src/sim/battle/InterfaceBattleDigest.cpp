// The digest of a battle, for replays.
#include "sim/battle/InterfaceBattle.h"
#include "sim/battle/InterfaceBattleDetail.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "data/TableRow.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"
#include "scene/SceneParam.h"
#include "sound/SoundSet.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <utility>

using namespace battle_detail;

// ---------------------------------------------------------------------------------------------
// The digest of a battle, for replays.

uint64_t InterfaceBattle::fieldDigest() const {
    // This is FNV-1a over raw bytes. It starts from the 64-bit offset basis, then XORs in each
    // byte and multiplies by the FNV prime, so every byte changes all later state.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    };
    // Each value is copied and its object bytes are hashed. Doubles must therefore match bit for
    // bit (0.0 and -0.0 differ), and the result depends on each member's type size.
    auto mixValue = [&](auto v) { mix(&v, sizeof v); };
    // Combatants go in in active-list order, each with its id. The same field reached in a
    // different order gives a different digest.
    for (int i = 0; i < activeCount_; ++i) {
        const Combatant& c = combatants_[static_cast<size_t>(active_[static_cast<size_t>(i)])];
        mixValue(active_[static_cast<size_t>(i)]);
        mixValue(c.x);
        mixValue(c.y);
        mixValue(c.hitPoints);
        mixValue(c.charge);
        mixValue(c.kind);
        mixValue(c.down);
        mixValue(c.targetId);
    }
    // Dead bullet and drop slots below the high-water marks are skipped, so data left in freed
    // slots never counts.
    for (int i = 0; i < bulletHigh_; ++i) {
        const Bullet& b = bullets_[static_cast<size_t>(i)];
        if (!b.alive) continue;
        mixValue(b.x);
        mixValue(b.y);
    }
    for (int i = 0; i < dropHigh_; ++i) {
        const Drop& d = drops_[static_cast<size_t>(i)];
        if (!d.alive) continue;
        mixValue(d.x);
        mixValue(d.y);
        mixValue(d.content);
    }
    const GameState& g = game();
    // Every byte of GameState from money up to, but not including, reserved279233 is hashed as one
    // block.
    mix(&g.money, offsetof(GameState, reserved279233) - offsetof(GameState, money));
    for (const UnitState& u : g.units) {
        mixValue(u.fieldState);
        mixValue(u.exp);
        mixValue(u.level);
        mixValue(u.hp().current);
    }
    return h;
}
