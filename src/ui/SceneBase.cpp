/*
 * Runs each scene's life from its SceneParam record. update acts on the open and close requests,
 * counts the fade timer down, and finishes a fade-out through onClosed. It then hands the frame's
 * command list to handleCommand. bind resets the record and binds the player and navigation
 * objects before setUp; open makes the screen image that drawBlurredBackdrop fills and onClosed
 * deletes. drawScene turns the fade timer into the alpha every draw uses. Dialogs add a shared
 * backdrop, an entrance glow on their frame and a caption revealed a little more each frame;
 * covers count down three phase timers.
 */
#include "ui/SceneBase.h"

#include "data/GadgetTableSet.h"
#include "data/TextHelpers.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/PartsOfMouseTarget.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <algorithm>

namespace {

// Fade lengths are held to 1 to 15 frames: a table value of 0 gives 1, and 40 gives 15.
double clampFade(int frames) {
    return std::clamp(frames, 1, 15);
}

// The effect updateTargets plays when a target turns hovered.
constexpr int kHoverSe = 58;

} // namespace

// The flags are cleared so the scene starts closed and invisible. setUp runs last, so it can
// already use the context and the bound player and navigation objects.
void SceneBase::bind(int id, const SceneContext& context) {
    ctx_ = context;
    // The record is entry id of the shared params table; the scene keeps this pointer into it for
    // its whole life.
    param_ = &(*ctx_.params)[id];
    SceneParam& r = *param_;
    r.sceneId = id;
    r.closing = false;
    r.opening = false;
    r.fadeTimer = 0;
    r.visible = false;
    r.active = false;
    r.receivesInput = true;
    r.inputTaken = false;
    r.claimResult = false;
    r.listBuildCount = 0;
    handledAnyCommand_ = false;
    commandCount_ = 0;
    player.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                       ctx_.save, ctx_.params, ctx_.tables);
    navigation.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                           ctx_.save, ctx_.params, ctx_.tables);
    setUp();
}

// Groups past kMaxTargetGroups are dropped. Only a pointer to the targets is kept, so their arrays
// must outlive the registration; onClosed forgets every group.
void SceneBase::addTargetGroup(PartsOfMouseTarget* targets, int count, bool trackPress) {
    if (targetGroupCount_ < kMaxTargetGroups)
        targetGroups_[targetGroupCount_++] = {targets, count, trackPress};
}

// Plays at normal volume scale; with no sound set nothing happens.
void SceneBase::playSe(int number) {
    if (ctx_.sound) ctx_.sound->se.play(number, 1.0);
}

void SceneBase::open() {
    SceneParam& r = *param_;
    const SceneRecord& row = ctx_.tables->scene[r.sceneId];
    // A zero or negative table value still gives at least one frame.
    int fadeInFrames = std::max(row.fadeInFrames, 1);
    r.messageCounter = 0;

    // The screen image is made once and reused over later openings until onClosed deletes it.
    if (snapshotImage_ == 0 && ctx_.graphics && ctx_.graphics->platform())
        snapshotImage_ = ctx_.graphics->platform()->makeScreenImage(1280, 720);

    double fadeLength = clampFade(fadeInFrames);
    if (r.closing) {
        // Re-opened during its fade-out: fully visible at once.
        r.opening = true;
        r.closing = false;
        r.active = true;
        r.visible = true;
        r.fadeTimer = 0;
        // Length 1 with timer 0 makes the fade fraction 0, so drawScene draws at full alpha.
        // update also ends opening on the next frame, since 1 * 0.3 >= 0.
        r.fadeLength = 1;
    } else if (!r.active) {
        r.opening = true;
        r.closing = false;
        // The timer starts at the full length, and drawScene's alpha rises as it counts down: with
        // 15 frames, timer 15 gives alpha 0 and timer 0 gives alpha 1.
        r.fadeTimer = fadeLength;
        r.fadeLength = fadeLength;
        r.active = true;
        r.visible = true;
    }

    r.cursorState.fill(0.0f);
    r.menuSelection.fill(0);
    r.cursorCounter = 9;
    r.closedNotice = false;

    if (ctx_.graphics) ctx_.graphics->loadImageGroup(row.imageGroup);
}

// active drops at once, so update delivers no more commands. visible stays until the timer reaches
// zero; then update hides the scene and calls onClosed.
void SceneBase::close() {
    SceneParam& r = *param_;
    r.closedNotice = true;
    r.closing = true;
    r.active = false;
    r.fadeLength = clampFade(ctx_.tables->scene[r.sceneId].fadeOutFrames);
    r.fadeTimer = r.fadeLength;
}

// Frees the screen image and forgets the target groups. Unless the table row sets keepImages, it
// also releases the scene's image group.
void SceneBase::onClosed() {
    if (snapshotImage_ != 0) {
        if (ctx_.graphics && ctx_.graphics->platform())
            ctx_.graphics->platform()->deleteImage(snapshotImage_);
        snapshotImage_ = 0;
    }
    targetGroupCount_ = 0;
    const SceneRecord& row = ctx_.tables->scene[param_->sceneId];
    if (!row.keepImages && ctx_.graphics) ctx_.graphics->releaseImageGroups(row.imageGroup);
}

// Entry 0 is always command 0, the tick, even while input is unavailable or the scene fades. The
// controller's commands follow only once the fade is over and opening has ended, and any beyond
// kMaxCommands are dropped.
void SceneBase::buildCommandList() {
    SceneParam& r = *param_;
    commandCount_ = 0;
    commandList_[commandCount_++] = 0;
    const GadgetController& controller = ctx_.gadget->controller;
    if (controller.inputAvailable && r.fadeTimer <= 0 && !r.opening) {
        for (int i = 0; i < controller.commandCount() && commandCount_ < kMaxCommands; ++i)
            commandList_[commandCount_++] = controller.commands()[i];
    }
    // The build count stops at 100.
    if (r.listBuildCount < 100) ++r.listBuildCount;
}

// Returns true when the scene claims the frame: when it is blocked, opening or still fading, or
// when handleCommand claims a command. It returns false once the scene has closed or is inactive.
bool SceneBase::update(bool blocked) {
    SceneParam& r = *param_;
    handledAnyCommand_ = false;

    // When both requests are set, open wins; the close request stays set and is acted on the next
    // frame.
    if (r.openRequest) {
        r.openRequest = false;
        open();
    } else if (r.closeRequest) {
        r.closeRequest = false;
        close();
    }

    // The clamp keeps a fractional timer from going below zero: 0.5 becomes 0, not -0.5.
    if (r.fadeTimer > 0) {
        r.fadeTimer -= 1;
        if (r.fadeTimer < 0) r.fadeTimer = 0;
    }

    if (r.opening) {
        // Opening ends once 70% of the fade has run. With length 15 the timer must fall to 4.5,
        // which takes 11 frames; commands still wait for the timer to reach 0.
        if (r.fadeLength * 0.3 >= r.fadeTimer) r.opening = false;
        blocked = true; // an opening scene takes no input and blocks those below
    }

    // This runs before the blocked check, so a fade-out finishes even while a scene above claims
    // the frame.
    if (r.closing && r.fadeTimer <= 0) {
        r.closing = false;
        r.visible = false;
        r.active = false;
        onClosed();
        return false;
    }

    // A blocked scene counts its fade but handles no commands.
    if (blocked) return true;
    if (!r.active) return false;

    if (r.receivesInput) buildCommandList();

    // Wraps to 0..599 and 0..5999.
    if (++r.frameCount >= 600) r.frameCount = 0;
    if (++r.longFrameCount >= 6000) r.longFrameCount = 0;

    bool claimed = false;
    for (int i = 0; i < commandCount_; ++i) {
        int command = commandList_[i];
        handledAnyCommand_ = true;
        // Hover testing runs on command 0, before handleCommand sees that command.
        if (command == 0 && r.receivesInput) updateTargets();
        if (handleCommand(command)) claimed = true;
    }

    // While the scene waits for a dialog its list stays frozen and is delivered again each frame.
    if (r.receivesInput) commandCount_ = 0;

    // After opening has ended, a scene whose fade timer is still running claims the frame even if
    // no command was claimed.
    if (r.fadeTimer > 0) return true;
    return claimed;
}

void SceneBase::updateTargets() {
    const GadgetController& controller = ctx_.gadget->controller;
    // With no save data the help delay is 0.
    int helpDelay = ctx_.save ? ctx_.save->system.helpTextDelay : 0;
    for (int g = 0; g < targetGroupCount_; ++g) {
        MouseTargetGroup& group = targetGroups_[g];
        for (int i = 0; i < group.count; ++i) {
            PartsOfMouseTarget& target = group.targets[i];
            bool wasHovered = target.hovered;
            // anyHovered is fresh for each target, so one target's result does not feed into the
            // next here.
            bool anyHovered = false;
            target.updateHover(controller, anyHovered, group.trackPress, helpDelay);
            // The sound plays only on the frame a target turns hovered, not while it stays
            // hovered.
            if (target.hovered && !wasHovered) playSe(kHoverSe);
        }
    }
}

void SceneBase::drawScene() {
    SceneParam& r = *param_;
    if (!r.visible) return;
    for (int g = 0; g < targetGroupCount_; ++g)
        for (int i = 0; i < targetGroups_[g].count; ++i) targetGroups_[g].targets[i].stale = true;

    // fraction is the share of the fade still to run. With length 10 and timer 4 it is 0.4: alpha
    // 0.6 while opening, 0.4 while closing.
    double fraction = r.fadeLength > 0 ? r.fadeTimer / r.fadeLength : 0.0;
    double alpha = r.closing ? fraction : 1.0 - fraction;
    r.drawAlpha = alpha;
    if (ctx_.graphics) {
        // setFade gets the frames elapsed and the total length.
        ctx_.graphics->setFade(r.fadeLength - r.fadeTimer, r.fadeLength);
        ctx_.graphics->setBlend(BlendMode::Alpha, static_cast<int>(alpha * 255));
    }
    draw();
    // The blend is reset after draw so the fade alpha set here does not stay in effect.
    if (ctx_.graphics) ctx_.graphics->resetBlend();
}

void SceneDialogBase::open() {
    SceneBase::open();
    if (!param_->closing) playSe(28);
    // prepare runs after the base open, so it sees the reset record. The entrance counter and the
    // -1 capture mark start the frame glow and a fresh backdrop capture on the next draws.
    prepare();
    playSe(48);
    param_->entranceCounter = kEntranceFrames;
    framesSinceCapture_ = -1;
}

void SceneDialogBase::setCaptionText(std::string_view text) {
    std::string lines[2];
    // The split fills two slots, which become the caption's two lines.
    splitTextLines(text, lines, 2);
    setCaption(lines[0], lines[1]);
}

// If there are no tables or k is out of range, it returns 0 and leaves width and height untouched.
// A record with a handle of 0 or less also returns 0 but still reports its cell size.
int SceneDialogBase::pictureHandle(int k, int* width, int* height) const {
    if (!ctx_.tables || k < 0 || k >= static_cast<int>(ctx_.tables->image.size())) return 0;
    const ImageRecord& record = ctx_.tables->image[static_cast<size_t>(k)];
    if (width) *width = record.cellWidth;
    if (height) *height = record.cellHeight;
    return record.handle > 0 ? record.handle : 0;
}

void SceneDialogBase::drawPicture(int k, int x, int y) {
    int width = 0, height = 0;
    int handle = pictureHandle(k, &width, &height);
    if (handle != 0 && ctx_.graphics) ctx_.graphics->drawStretched(x, y, x + width, y + height, handle, true);
}

void SceneDialogBase::drawPictureStretched(int k, int left, int top, int right, int bottom) {
    int handle = pictureHandle(k);
    if (handle != 0 && ctx_.graphics) ctx_.graphics->drawStretched(left, top, right, bottom, handle, true);
}

// Alpha is clamped to 0..1 and scaled to 0..255, so 0.5 gives 127.
void SceneDialogBase::setAlpha(double alpha) {
    if (ctx_.graphics)
        ctx_.graphics->setBlend(BlendMode::Alpha, static_cast<int>(std::clamp(alpha, 0.0, 1.0) * 255));
}

void SceneDialogBase::drawDialogFurniture() {
    drawDialogBackground();
    drawDialogFrame();
    drawCaptionPanel();
}

void SceneDialogBase::drawDialogBackground() {
    drawBlurredBackdrop(param_->drawAlpha);
}

// Without the screen image from open, nothing is drawn. Each call draws the snapshot opaque, then
// again at 30 * alpha out of 255.
void SceneBase::drawBlurredBackdrop(double alpha) {
    ManagerGraphics* g = ctx_.graphics;
    Platform* platform = g ? g->platform() : nullptr;
    if (!platform || snapshotImage_ == 0) return;
    // What lies below the scene is on the screen now: keep it as the scene's backdrop.
    if (framesSinceCapture_ < 0) {
        platform->captureScreen(snapshotImage_);
        framesSinceCapture_ = 0;
    }
    g->setBlend(BlendMode::None, 255);
    g->drawStretched(0, 0, 1280, 720, snapshotImage_, false);
    // alpha 1 gives 30 out of 255.
    g->setBlend(BlendMode::Alpha, static_cast<int>(30 * alpha));
    g->drawStretched(0, 0, 1280, 720, snapshotImage_, false);
    if (framesSinceCapture_ < 5) {
        // Faint shifted copies blur the backdrop a little more on each of the first frames.
        static constexpr int kShifts[2][4] = {{-10, -5, 0, 5}, {10, 5, 0, -5}};
        // Even and odd frames use mirrored offsets, so the blur spreads to both sides: frames 0, 2
        // and 4 use the first row, frames 1 and 3 the second.
        const int* shift = kShifts[framesSinceCapture_ % 2];
        for (int ix = 0; ix < 4; ++ix)
            for (int iy = 0; iy < 4; ++iy)
                g->drawStretched(shift[ix], shift[iy], shift[ix] + 1280, shift[iy] + 720, snapshotImage_,
                                 false);
        // The blurred result replaces the snapshot, so each of the five frames blurs the image
        // left by the one before. After that the snapshot is only redrawn.
        platform->captureScreen(snapshotImage_);
        ++framesSinceCapture_;
    }
}

void SceneDialogBase::drawDialogFrame() {
    int& counter = param_->entranceCounter;
    if (counter > 0) {
        int width = 0, height = 0;
        // Only the size is wanted here; drawPictureStretched looks the handle up again.
        pictureHandle(frame_.imageA, &width, &height);
        // At counter 15, image A grows 40 pixels on each side and is added at 75; at counter 9 it
        // grows 28 pixels and is added at 45.
        const int grow = 2 * counter + 10;
        ctx_.graphics->setBlend(BlendMode::Add, std::min(5 * counter, 155));
        drawPictureStretched(frame_.imageA, frame_.ax - grow, frame_.ay - grow, frame_.ax + width + grow,
                             frame_.ay + height + grow);
        counter = counter - counter / 3 - 1; // 15, 9, 5, 3, 1, 0
        // Counter 9 gives 2 * (1 - 9/15) = 0.8. From counter 5 on the value is at least 1.33, so
        // the frame is opaque from the second entrance frame.
        setAlpha(std::min(1.0, 2.0 * (1.0 - counter / static_cast<double>(kEntranceFrames))));
    } else {
        setAlpha(param_->drawAlpha);
    }
    drawPicture(frame_.imageA, frame_.ax, frame_.ay);
    drawPicture(frame_.imageB, frame_.bx, frame_.by);
}

void SceneDialogBase::drawCaptionPanel() {
    ManagerGraphics* g = ctx_.graphics;
    g->setBlend(BlendMode::None, 255);
    g->textColor = 0xFFFFFF;
    g->highlightColor = 0x9BFF90;
    const int px = frame_.panelX, py = frame_.panelY, size = frame_.portraitSize;
    // The portrait fills a size-by-size square 5 pixels up and left of the panel point; a face
    // handle of 0 or less draws nothing.
    if (frame_.portrait != -1) {
        int face = g->faceHandle(frame_.portrait, 1);
        if (face > 0) g->drawStretched(px - 5, py - 5, px - 5 + size, py - 5 + size, face, true);
    }
    // Two lines of 27 pixels (the second one 22 high) centred on the portrait's square.
    const int textTop = py - 5 + (size - 49) / 2;
    // A help line that is neither empty nor "-" replaces both caption lines; any line that is
    // exactly "-" is skipped.
    const bool showHelp = !helpLine1_.empty() && helpLine1_ != "-";
    const std::string* lines[2] = {showHelp ? &helpLine1_ : &captionLine1_,
                                   showHelp ? &helpLine2_ : &captionLine2_};
    // The reveal runs on from the first line into the second.
    int weight = 0;
    for (int i = 0; i < 2; ++i) {
        if (*lines[i] == "-") continue;
        // Both lines share weight, bounded by revealLimit_. When textPrefix leaves weight
        // negative, the second line is not drawn.
        g->textPrefix(*lines[i], &weight, revealLimit_, true, nullptr, revealed_);
        g->x1 = px + size + 5;
        g->y1 = textTop + 27 * i;
        if (!revealed_.empty()) g->drawText(5, revealed_);
        if (weight < 0) break;
    }
    // The limit grows by 2 each frame up to kRevealLimitMax; restartReveal sets it back to 0.
    revealLimit_ = std::min(revealLimit_ + 2, kRevealLimitMax);
}

void SceneCoverBase::countDown() {
    // Only one timer counts per call: with in at 0 and hold at 3, hold becomes 2 and out is
    // untouched.
    for (double* timer : {&inLeft, &holdLeft, &outLeft}) {
        if (*timer > 0) {
            *timer -= 1;
            return;
        }
    }
}

// Each timer starts at its full length; the Length fields are the denominators of the phase
// ratios.
void SceneCoverBase::setPhases(double in, double hold, double out) {
    inLeft = inLength = in;
    holdLeft = holdLength = hold;
    outLeft = outLength = out;
}
