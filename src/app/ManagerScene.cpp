/*
 * Wires every scene to a shared context and drives one frame of them. setUp must run before frame:
 * it fills ctx_ and binds each scene to its SceneId, and the manager's two logic objects are bound
 * with no scene record. frame collects finished saves, runs the event selecter and its hand-over,
 * shows at most one queued speech line, then runs the update pass from the topmost scene down,
 * letting the first scene that claims the frame take the input. After that it draws from the
 * bottom up, reopens the two upper panels and advances the music.
 */
#include "app/ManagerScene.h"

#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gfx/ManagerGraphics.h"
#include "sound/SoundSet.h"

void ManagerScene::setUp(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics,
                         SoundSet* sound, SaveDataBlock* save, const GadgetTableSet* tables) {
    // ctx_ and sceneGadget_ are filled before the scenes are bound, because each bind below
    // receives ctx_.
    ctx_ = SceneContext{gadget, event, graphics, &sceneGadget_, sound, save, tables, &params_};
    sceneGadget_.bind(gadget, event, graphics, sound, save, tables, &params_);

    struct Binding {
        SceneBase* scene;
        int id;
    };
    // saveDialog and loadDialog share a type and differ only in the id given here. The table has
    // 24 entries, one per scene, the same as allScenes.
    const Binding bindings[] = {
        {&title, SceneId::Title},
        {&saveDialog, SceneId::SaveDialog},
        {&loadDialog, SceneId::LoadDialog},
        {&start, SceneId::Start},
        {&option, SceneId::Option},
        {&message, SceneId::Message},
        {&messageLog, SceneId::MessageLog},
        {&main, SceneId::Main},
        {&selecterYesOnly, SceneId::SelecterYesOnly},
        {&selecterYesNo, SceneId::SelecterYesNo},
        {&selecterFlex24, SceneId::SelecterFlex24},
        {&selecterFlex50, SceneId::SelecterFlex50},
        {&memo, SceneId::Memo},
        {&coverStageStart, SceneId::StageStart},
        {&coverStageEnd, SceneId::StageEnd},
        {&coverCaution, SceneId::Caution},
        {&coverGameOver, SceneId::GameOver},
        {&coverSceneChange, SceneId::SceneChange},
        {&coverOpening, SceneId::Opening},
        {&history, SceneId::History},
        {&reportSyuusi, SceneId::ReportSyuusi},
        {&upperGuide, SceneId::Guide},
        {&upperCommonParam, SceneId::CommonParam},
        {&staffRoll, SceneId::StaffRoll},
    };
    for (const Binding& b : bindings) b.scene->bind(b.id, ctx_);
    player.bindContext(nullptr, gadget, event, graphics, &sceneGadget_, sound, save, &params_, tables);
    eventSelecter.bindContext(nullptr, gadget, event, graphics, &sceneGadget_, sound, save, &params_, tables);
    // The message scene shows its notices through the yes-only selecter.
    message.setNoticeDialog(&selecterYesOnly);
    // Ends with the records cleared and the title open, which is the state a new run starts from.
    reset();
}

std::array<SceneBase*, 24> ManagerScene::allScenes() {
    return {&start,           &title,          &option,         &message,
            &saveDialog,      &loadDialog,     &messageLog,     &main,
            &staffRoll,       &selecterFlex24, &selecterFlex50, &selecterYesNo,
            &selecterYesOnly, &history,        &memo,           &reportSyuusi,
            &coverStageStart, &coverStageEnd,  &coverCaution,   &coverSceneChange,
            &coverGameOver,   &coverOpening,   &upperGuide,     &upperCommonParam};
}

// Linear search by the sceneId held in each scene's record; returns nullptr when no scene has that
// id.
SceneBase* ManagerScene::sceneById(int id) {
    for (SceneBase* s : allScenes())
        if (s->param().sceneId == id) return s;
    return nullptr;
}

// Only the state flags and counters are cleared, and no scene's close runs. The graphics guard
// lets reset work when no graphics manager was given.
void ManagerScene::reset() {
    for (SceneParam& r : params_.records) {
        r.fadeTimer = 0;
        r.closing = false;
        r.opening = false;
        r.visible = false;
        r.active = false;
        r.resetCounters.fill(0);
        r.receivesInput = true;
        r.listBuildCount = 0;
    }
    if (ctx_.graphics) ctx_.graphics->loadImageGroup(kTitleImageGroup);
    title.open();
}

// The order runs from the topmost layer down. incoming tells each scene whether a scene above it
// already claimed the frame. inputTaken is true only for the first scene to claim: if
// selecterYesNo claims, message sees incoming true and gets inputTaken false even when it returns
// true.
bool ManagerScene::updatePass() {
    GadgetController& controller = ctx_.gadget->controller;
    controller.buildCommands();
    controller.inputAvailable = true;

    SceneBase* const order[] = {
        &coverStageStart,
        &coverStageEnd,
        &coverCaution,
        &coverGameOver,
        &coverSceneChange,
        &coverOpening,
        &upperGuide,
        &selecterYesOnly,
        &selecterYesNo,
        &selecterFlex24,
        &selecterFlex50,
        &messageLog,
        &message,
        &staffRoll,
        &reportSyuusi,
        &memo,
        &history,
        &option,
        &saveDialog,
        &loadDialog,
        &start,
        &main,
        &title,
    };
    bool incoming = false;
    bool result = false;
    for (SceneBase* scene : order) {
        result = scene->update(incoming);
        SceneParam& r = scene->param();
        r.claimResult = result;
        r.inputTaken = incoming ? false : result;
        incoming = result || incoming;
    }
    // The title is last in the chain, so what it passes on tells whether any scene claimed. Its
    // own result is not enough: on the frame its fade-out ends it returns false even when the
    // main scene above it claims the frame, and starting a game would end the program.
    ctx_.gadget->noSceneClaimed = !incoming;
    // Returns the title's own result, since the title is last in the order.
    return result;
}

// The reverse of the update order: the title is drawn first and the covers last, so the covers end
// up on top.
void ManagerScene::drawPass() {
    SceneBase* const order[] = {
        &title,          &start,           &main,           &loadDialog,   &saveDialog,    &memo,
        &history,        &selecterFlex24,  &selecterFlex50, &reportSyuusi, &selecterYesNo, &selecterYesOnly,
        &selecterFlex50, &staffRoll,       &message,        &messageLog,   &option,        &upperCommonParam,
        &upperGuide,     &coverStageStart, &coverStageEnd,  &coverCaution, &coverGameOver, &coverSceneChange,
        &coverOpening,
    };
    for (SceneBase* scene : order) scene->drawScene();
}

void ManagerScene::frame() {
    // Saves finished on the writer's thread take effect at the same point of every frame.
    sceneGadget_.autoSaver.collectFinishedSaves();
    // The frame cycles run whatever scene is on top: the message scene blinks its page mark on them.
    if (ctx_.gadget) ctx_.gadget->wait.update();
    if (ctx_.event) {
        // The selecter runs only when no detail is already queued, so a pending event is handed
        // over before a new one is chosen.
        if (!ctx_.event->hasQueuedDetail()) eventSelecter.run();
        ctx_.event->handOver(params_);
    }
    // Lines the shop logic speaks are shown one at a time as notices.
    const SceneParam& notice = params_[SceneId::SelecterYesOnly];
    // At most one line per frame, and only while the yes-only notice is neither active nor asked
    // to open, so lines never replace one another.
    if (!notice.active && !notice.openRequest && !sceneGadget_.speech().empty()) {
        ManagerSceneGadget::Speech line;
        sceneGadget_.popSpeech(line);
        selecterYesOnly.showNotice(line.text, line.face);
    }
    updatePass();
    drawPass();
    // Reopened after the passes, so the guide and the common-param panel come back the frame after
    // either one closes.
    if (!params_[SceneId::Guide].active) upperGuide.open();
    if (!params_[SceneId::CommonParam].active) upperCommonParam.open();
    if (ctx_.sound) {
        ctx_.sound->bgm.frame();
        ctx_.sound->me.frame();
    }
}
