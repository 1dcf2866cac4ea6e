#pragma once
#include "scene/SceneContext.h"
#include "scene/SceneParam.h"
#include "sim/base/InterfaceNavigation.h"
#include "sim/unit/InterfacePlayer.h"

#include <array>
#include <string>
#include <string_view>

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
    int targetGroupCount() const { return targetGroupCount_; }
    const MouseTargetGroup& targetGroup(int i) const { return targetGroups_[static_cast<size_t>(i)]; }
    void clearTargetGroups() { targetGroupCount_ = 0; }

    // The scene's own logic objects, bound with its record before setUp.
    InterfacePlayer player;
    InterfaceNavigation navigation;

  protected:
    // Hover test of every target; plays the hover sound for targets that became hovered.
    void updateTargets();
    void playSe(int number);
    // The common backdrop of dialogs and reading screens: the screen as it was when the scene
    // opened, blurred over the first frames; `alpha` weighs the soft copy drawn over it.
    void drawBlurredBackdrop(double alpha);

    SceneContext ctx_;
    SceneParam* param_ = nullptr;
    int snapshotImage_ = 0;
    int framesSinceCapture_ = -1; // -1: the screen is captured at the next draw
    std::array<MouseTargetGroup, kMaxTargetGroups> targetGroups_{};
    int targetGroupCount_ = 0;
    std::array<int, kMaxCommands> commandList_{};
    int commandCount_ = 0;
    bool handledAnyCommand_ = false;

  private:
    void buildCommandList();
};

// Dialogs: open fills their content through prepare and animates the entrance. Every dialog
// draws the same furniture first: the blurred picture of what was on screen when it opened,
// its two frame images, and the caption panel with a portrait and two revealed text lines.
class SceneDialogBase : public SceneBase {
  public:
    static constexpr int kEntranceFrames = 15;
    static constexpr double kRevealLimitMax = 1000;

    void open() override;
    virtual void prepare() = 0;

    // What prepare chooses: frame images A and B with their top-left corners, the caption panel
    // position, the portrait's face (-1: none) and the side of the square the portrait fills; the
    // caption's two lines stand beside the portrait, centred on it.
    struct Frame {
        int imageA = 0, ax = 0, ay = 0;
        int imageB = 0, bx = 0, by = 0;
        int panelX = 0, panelY = 0;
        int portrait = -1;
        int portraitSize = 100;
    };
    const Frame& frame() const { return frame_; }
    const std::string& captionLine(int i) const { return i == 0 ? captionLine1_ : captionLine2_; }
    const std::string& helpLine(int i) const { return i == 0 ? helpLine1_ : helpLine2_; }
    double revealLimit() const { return revealLimit_; }

  protected:
    // Background, frame and caption panel, in this order.
    void drawDialogFurniture();
    void drawDialogBackground();
    void drawDialogFrame();
    void drawCaptionPanel();
    void setCaption(std::string_view first, std::string_view second) {
        captionLine1_ = first;
        captionLine2_ = second;
    }
    // A caption of up to two lines separated by "<br>".
    void setCaptionText(std::string_view text);
    void setHelp(std::string_view first, std::string_view second) {
        helpLine1_ = first;
        helpLine2_ = second;
    }
    // The reveal of the caption starts again (the questions do this for every new caption).
    void restartReveal() { revealLimit_ = 0; }

    // Image record k drawn at (x, y) in its own size, or stretched over a rectangle.
    void drawPicture(int k, int x, int y);
    void drawPictureStretched(int k, int left, int top, int right, int bottom);
    // The platform handle of image record k (0 when there is none) and its size.
    int pictureHandle(int k, int* width = nullptr, int* height = nullptr) const;
    void setAlpha(double alpha);

    Frame frame_;
    std::string captionLine1_, captionLine2_;
    std::string helpLine1_, helpLine2_;
    double revealLimit_ = 0;

  private:
    std::string revealed_;
};

// Full-screen covers run three phases, each on its own timer: coming in, holding, going away.
class SceneCoverBase : public SceneBase {
  public:
    // Decreases the first phase timer that is still above zero.
    virtual void countDown();
    // Starts the three phases with the given lengths in frames.
    void setPhases(double in, double hold, double out);

    double inLeft = 0, inLength = 1;
    double holdLeft = 0, holdLength = 1;
    double outLeft = 0, outLength = 1;
    int scroll = 0; // text offset; grows once the cover has come in
};
