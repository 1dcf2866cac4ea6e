/*
 * Supplies the shared plumbing of the logic interfaces. bindContext stores the nine references and
 * then runs onBound, where composite interfaces pass the same set to their members. The save and
 * table accessors here check ranges, and notices fall back to a sink that drops everything when no
 * scene gadgets are bound. Skill-effect lookups mark the effect as seen in the tables' run-time
 * columns, and chanceRound turns fractional gains into whole ones by chance.
 */
#include "sim/base/InterfaceBase.h"

#include "data/GadgetTableSet.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "save/SaveDataBlock.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Receives the notices of an interface that was bound without scene gadgets.
class DiscardingSink : public NotificationSink {
  public:
    void addPopup(std::string_view, int) override {}
    void addNavigationLine(std::string_view, int) override {}
    void saveSystemNow() override {}
    void say(std::string_view, int) override {}
};
// g_discard holds no state, so one instance serves every interface bound without scene gadgets.
DiscardingSink g_discard;

} // namespace

void InterfaceBase::bindContext(SceneParam* sceneParam_, ManagerGadget* gadget_, ManagerEvent* event_,
                                ManagerGraphics* graphics_, ManagerSceneGadget* sceneGadget_,
                                SoundSet* sound_, SaveDataBlock* save_, SceneParamTable* sceneParams_,
                                const GadgetTableSet* tables_) {
    sceneParam = sceneParam_;
    gadget = gadget_;
    event = event_;
    graphics = graphics_;
    sceneGadget = sceneGadget_;
    sound = sound_;
    save = save_;
    sceneParams = sceneParams_;
    tables = tables_;
    // onBound runs only after all nine fields are set, so the bindMember calls inside it hand the
    // complete set on.
    onBound();
}

void InterfaceBase::bindMember(InterfaceBase& member) {
    member.bindContext(sceneParam, gadget, event, graphics, sceneGadget, sound, save, sceneParams, tables);
}

GameState& InterfaceBase::game() const {
    return save->game;
}

SystemSave& InterfaceBase::system() const {
    return save->system;
}

UnitState* InterfaceBase::unitAt(int u) const {
    if (u < 0 || u >= UnitState::kUnitCount) return nullptr;
    return &save->game.units[u];
}

NotificationSink& InterfaceBase::notices() const {
    if (sceneGadget) return *sceneGadget;
    return g_discard;
}

GadgetTableSet& InterfaceBase::runtimeTables() const {
    // The tables are held const, and this is the single place where that is cast away for the
    // run-time columns.
    return const_cast<GadgetTableSet&>(*tables);
}

int InterfaceBase::skillEffect(int row, int k) const {
    // The bounds are 150 rows and 200 effects. Out of range returns 0 and marks nothing.
    if (row < 0 || row >= 150 || k < 0 || k >= 200) return 0;
    int value = save->work.skillEffects[row][k];
    // Only a non-zero value marks the passive as seen, so looking up an absent effect leaves the
    // flag unchanged.
    if (value != 0) runtimeTables().unitSkillPassive[static_cast<size_t>(k)].seenAtWork = true;
    return value;
}

const char* InterfaceBase::unitName(int u) const {
    return gadget ? gadget->character.callName(u).c_str() : "";
}

bool InterfaceBase::unitHasContent(int u) const {
    if (!tables || u <= 0 || u >= UnitState::kUnitCount) return false;
    const size_t row = static_cast<size_t>(u);
    // The unit's row must exist in both UnitChara and EventChara.
    if (row >= tables->unitChara.size() || row >= tables->eventChara.size()) return false;
    const EventCharaRecord& chara = tables->eventChara[row];
    if (!tables->unitChara[row].valid || !chara.valid || chara.dotSprite <= 0) return false;
    const std::string& name = chara.callNames[0];
    // A first call name of "-" counts as no name.
    return !name.empty() && name != "-";
}

int32_t InterfaceBase::chanceRound(double x) {
    double whole = std::trunc(x);
    double fraction = x - whole;
    // For x = 2.3 the fraction gives 30, and the result is 3 whenever R(100) returns less than 30,
    // otherwise 2.
    if (fraction * 100.0 > Random::R(100)) whole += 1.0;
    // The clamp keeps the later cast from overflowing when x lies beyond the int32 range.
    whole = std::clamp(whole, static_cast<double>(std::numeric_limits<int32_t>::min()),
                       static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(whole);
}
