#pragma once
#include "scene/SceneContext.h"
#include "scene/SceneParam.h"
#include "sim/InterfaceNavigation.h"
#include "sim/InterfacePlayer.h"

#include <array>

class PartsOfMouseTarget;

// A group of mouse targets a scene registers; the targets live in the scene's own arrays.
struct MouseTargetGroup {
    PartsOfMouseTarget* targets = nullptr;
    int count = 0;
    bool trackPress = true;
};

// Every screen of the game. Scenes exist for the whole run; they are only opened and closed,
// through the request flags of their SceneParam record.
class SceneBase {
public:
    static constexpr int kMaxTargetGroups = 24;
    static constexpr int kMaxCommands = 40;

    virtual ~SceneBase() = default;

    // Virtual operations in slot order.
    virtual void setUp() = 0;
    virtual bool handleCommand(int command) = 0;
    virtual void draw() {}
    virtual void close();
    virtual void open();
    virtual void onClosed();

    void bind(int id, const SceneContext& context);
    // One update of the scene pass; blocked is true when a scene above claimed the frame.
    bool update(bool blocked);
    // One draw of the draw pass.
    void drawScene();

    SceneParam& param() { return *param_; }
    const SceneParam& param() const { return *param_; }
    int snapshotImage() const { return snapshotImage_; }
    bool handledAnyCommand() const { return handledAnyCommand_; }
    int commandCount() const { return commandCount_; }
    const int* commandList() const { return commandList_.data(); }

    void addTargetGroup(PartsOfMouseTarget* targets, int count, bool trackPress = true);
    void clearTargetGroups() { targetGroupCount_ = 0; }

    // The scene's own logic objects, bound with its record before setUp.
    InterfacePlayer player;
    InterfaceNavigation navigation;

protected:
    // Hover test of every target; plays the hover sound for targets that became hovered.
    void updateTargets();
    void playSe(int number);

    SceneContext ctx_;
    SceneParam* param_ = nullptr;
    int snapshotImage_ = 0;
    std::array<MouseTargetGroup, kMaxTargetGroups> targetGroups_{};
    int targetGroupCount_ = 0;
    std::array<int, kMaxCommands> commandList_{};
    int commandCount_ = 0;
    bool handledAnyCommand_ = false;

private:
    void buildCommandList();
};

// Dialogs: open fills their content through prepare and animates the entrance.
class SceneDialogBase : public SceneBase {
public:
    void open() override;
    virtual void prepare() = 0;

protected:
    std::string captionA_, captionB_;
    std::string captionC_, captionD_;
};

// Full-screen covers run three phases, each on its own timer.
class SceneCoverBase : public SceneBase {
public:
    // Decreases the first phase timer that is still above zero.
    virtual void countDown();

protected:
    std::array<int, 3> phaseTimers_{};
};

// The base of the scenes that play event scripts.
class SceneMessageBase : public SceneBase {};
