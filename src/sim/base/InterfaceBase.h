#pragma once
#include <cstdint>

class ManagerGadget;
class ManagerEvent;
class ManagerGraphics;
class ManagerSceneGadget;
class NotificationSink;
class SoundSet;
struct SaveDataBlock;
struct SceneParam;
struct SceneParamTable;
class GadgetTableSet;
struct GameState;
struct SystemSave;
struct UnitState;

// The base of every logic object of the shop. An interface keeps no game state: it holds the
// nine references it was bound with and works on the save data block and the tables. Composite
// interfaces embed their own copies of the interfaces they call and bind them in onBound.
class InterfaceBase {
  public:
    virtual ~InterfaceBase() = default;

    // Stores the nine references, then calls onBound. sceneParam is null for the interfaces that
    // ManagerScene owns itself.
    void bindContext(SceneParam* sceneParam, ManagerGadget* gadget, ManagerEvent* event,
                     ManagerGraphics* graphics, ManagerSceneGadget* sceneGadget, SoundSet* sound,
                     SaveDataBlock* save, SceneParamTable* sceneParams, const GadgetTableSet* tables);
    virtual void onBound() {}

    bool isBound() const { return save != nullptr && tables != nullptr; }

    // Chance rounding of x: trunc(x), plus 1 when the fractional part x 100 is above R(100).
    static int32_t chanceRound(double x);

    SceneParam* sceneParam = nullptr;
    ManagerGadget* gadget = nullptr;
    ManagerEvent* event = nullptr;
    ManagerGraphics* graphics = nullptr;
    ManagerSceneGadget* sceneGadget = nullptr;
    SoundSet* sound = nullptr;
    SaveDataBlock* save = nullptr;
    SceneParamTable* sceneParams = nullptr;
    const GadgetTableSet* tables = nullptr;

    // Whether unit u is content the pages can show: valid unit and character rows with a name and
    // a dot sprite. A unit without is never offered, listed or placed.
    bool unitHasContent(int u) const;

  protected:
    // Binds a member interface with this object's own nine references.
    void bindMember(InterfaceBase& member);

    GameState& game() const;
    SystemSave& system() const;
    // Unit u, or nullptr outside 0..149.
    UnitState* unitAt(int u) const;
    NotificationSink& notices() const;
    // The tables' run-time columns (seen flags, countdowns) are the only part the logic writes.
    GadgetTableSet& runtimeTables() const;
    // Skill-effect value k of row `row` of the units' skill-effect table; a non-zero value marks
    // the effect as seen at work (UnitSkillPassive column 1). 0 outside the table.
    int skillEffect(int row, int k) const;
    // The unit's display name (its call name).
    const char* unitName(int u) const;
};
