#pragma once
#include "sim/base/InterfaceNavigation.h"
#include "sim/base/InterfaceUnitBase.h"
#include "sim/unit/InterfaceUnitBumon.h"
#include "sim/unit/InterfaceUnitExp.h"
#include "sim/unit/InterfaceUnitGinou.h"
#include "sim/unit/InterfaceUnitItem.h"
#include "sim/unit/InterfaceUnitSkill.h"

#include <cstdint>

struct UnitCharaRecord;
struct UnitState;

// One unit's derived values: stats, capacity, techniques, skills; creation, recovery, partners.
class InterfaceUnitChara : public InterfaceUnitBase {
  public:
    static constexpr int32_t kStatCap = 9999;
    static constexpr int32_t kMaxAffinity = 10000;
    static constexpr int32_t kPartnerAffinity = 2000;
    static constexpr int kCharaRows = 500;
    static constexpr int kDefaultShot = 90;
    static constexpr size_t kRestoreRememberedSkillsOption = 27824;

    void onBound() override;

    // Recomputes every derived value of unit u (0..149); restore also fills HP and charge.
    void recalculate(int unit, bool restore);
    // Announces the skills that unit u (once known) has newly become able to learn.
    void refreshLearnable(int unit);
    // Whether the UnitChara record charaRow lists the trait among its four.
    bool hasTrait(int charaRow, int traitId) const;
    // A fresh unit from its UnitChara record; nothing for a record that is not valid.
    void createUnit(int unit);
    // One resting step of hit points or charge, by the game speed.
    void recoverHp(UnitState& unit);
    void recoverCharge(UnitState& unit);
    // Whether unit b is close enough to unit a to fight as a partner; a listed partner's
    // affinity is raised to the maximum first.
    bool isPartner(int a, int b);

    const UnitCharaRecord* charaRecord(int row) const;

    InterfaceNavigation navigation;
    InterfaceUnitItem unitItem;
    InterfaceUnitSkill unitSkill;
    InterfaceUnitExp unitExp;
    InterfaceUnitBumon unitBumon;
    InterfaceUnitGinou unitGinou;

  private:
    void growStats(UnitState& u, int unit);
    void rebuildTechniques(UnitState& u, int unit);
};
