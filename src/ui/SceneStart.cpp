/*
 * Runs the start of a new game as a chain of steps, one per tick. Step -3 waits 10 frames and, for
 * a player who has seen the prologue, asks whether to carry over. Step -2 asks whether to skip the
 * prologue, and step -1 waits for the white fade before requesting the opening. Steps 0 to 2 start
 * the prologue event, raise the play counters and save. Step 3 closes the title and this scene and
 * opens the main scene. draw advances the fade only from step -1 on, and from step 0 it lays a
 * black box over the white.
 */
#include "ui/SceneStart.h"

#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"
#include "save/SystemSave.h"

#include <algorithm>

namespace {
constexpr const char* kCarryOverQuestion =
    "引き継ぎプレイをしますか？<br>(※いいえにすると実績以外が消えます！)";
constexpr const char* kPrologueQuestion = "プロローグをスキップしますか？";
constexpr int kFadeEnd = 260;
} // namespace

void SceneStart::open() {
    SceneBase::open();
    step = -3;
    fadeCount = 0;
    skipPrologue = false;
    player.newGame();
    waitFrames = 10;
}

bool SceneStart::askPrologue() {
    // A player who never saw the prologue is not asked and always plays it.
    if (!ctx_.save->system.prologueSeen()) {
        skipPrologue = false;
        return true;
    }
    int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, kPrologueQuestion, 0, 44);
    // While the question is unanswered the step stays as it is, and the question is asked again on
    // the next tick.
    if (answer != SceneGadgetSelecterYesNo::kYes && answer != SceneGadgetSelecterYesNo::kNo) return false;
    skipPrologue = answer == SceneGadgetSelecterYesNo::kYes;
    return true;
}

bool SceneStart::handleCommand(int command) {
    // Commands other than the tick are claimed and ignored; every tick returns false.
    if (command != 0) return true;
    SystemSave& system = ctx_.save->system;
    SceneParamTable& params = *ctx_.params;

    switch (step) {
    case -3:
        if (waitFrames > 0) {
            --waitFrames;
            return false;
        }
        fadeCount = 0;
        if (system.prologueSeen()) {
            int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, kCarryOverQuestion, 0, 44);
            if (answer == SceneGadgetSelecterYesNo::kNo) {
                declineCarryOver(system);
                // The units of the fresh game were made from the records just erased.
                player.newGame();
            } else if (answer != SceneGadgetSelecterYesNo::kYes) {
                // No answer yet: the step stays at -3 and the carry-over question is asked again
                // on the next tick.
                return false;
            }
        }
        step = -2;
        // The prologue question follows in the same frame.
        if (askPrologue()) step = -1;
        return false;
    case -2:
        if (askPrologue()) step = -1;
        return false;
    case -1:
        // fadeCount is raised only by draw. After 20 frames the white box is opaque, so the
        // opening is requested behind a fully white screen.
        if (fadeCount < 30) return false;
        if (!skipPrologue) params[SceneId::Opening].openRequest = true;
        step = 0;
        return false;
    case 0:
        // When the prologue is skipped, no story is started.
        if (!skipPrologue && ctx_.event) ctx_.event->startStory(kPrologueEvent);
        step = 1;
        return false;
    case 1:
        // A damaged system save may hold any count: stop at the cap without overflowing.
        system.gamesStarted =
            system.gamesStarted >= kMaxGamesStarted ? kMaxGamesStarted : system.gamesStarted + 1;
        ctx_.sceneGadget->saveSystemNow();
        step = 2;
        return false;
    case 2:
        // The first-game flag is written and saved once, on the first game ever started.
        if (system.firstGameStarted == 0) {
            system.firstGameStarted = 1;
            ctx_.sceneGadget->saveSystemNow();
        }
        step = 3;
        return false;
    case 3:
        close();
        params[SceneId::Start].closeRequest = true;
        params[SceneId::Title].closeRequest = true;
        params[SceneId::Main].openRequest = true;
        ctx_.sceneGadget->reset();
        step = 4;
        return false;
    // Step 4 idles until the scene is closed.
    default:
        return false;
    }
}

void SceneStart::draw() {
    if (step < -1) return;
    // fadeCount runs 1 … 260; at 260 nothing is drawn. At fadeCount 10 the white box gets alpha
    // 127 times the scene's fade.
    fadeCount = std::min(fadeCount + 1, kFadeEnd);
    if (fadeCount >= kFadeEnd) return;
    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    // The scene's own fade scales both boxes, so that the hand-over to the main scene is smooth.
    double fade = param_->drawAlpha;
    g.setBlend(BlendMode::Alpha, static_cast<int>(std::min(255, fadeCount * 255 / 20) * fade));
    g.drawBox(0, 0, 1280, 720, 0xFFFFFF, true);
    if (step >= 0) {
        g.setBlend(BlendMode::Alpha, static_cast<int>(255 * fade));
        g.drawBox(0, 0, 1280, 720, 0x000000, true);
    }
}
