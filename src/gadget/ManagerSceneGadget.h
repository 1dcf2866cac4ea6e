#pragma once
#include "gadget/NotificationSink.h"
#include "gadget/SceneGadgetAlert.h"
#include "gadget/SceneGadgetAutoSaver.h"
#include "gadget/SceneGadgetBackground.h"
#include "gadget/SceneGadgetBackgroundEventCg.h"
#include "gadget/SceneGadgetCharaGraph.h"
#include "gadget/SceneGadgetCommonUI_NM001.h"
#include "gadget/SceneGadgetDamage.h"
#include "gadget/SceneGadgetEffectGion.h"
#include "gadget/SceneGadgetEffectMood.h"
#include "gadget/SceneGadgetEffectSunShine.h"
#include "gadget/SceneGadgetEventTown.h"
#include "gadget/SceneGadgetFps.h"
#include "gadget/SceneGadgetHelp.h"
#include "gadget/SceneGadgetLog.h"
#include "gadget/SceneGadgetPopup.h"
#include "gadget/SceneGadgetScene.h"
#include "gadget/SceneGadgetScrollMessageGroup.h"
#include "gadget/SceneGadgetScrollMessageQueue.h"
#include "gadget/SceneGadgetSelecter.h"
#include "gadget/SceneGadgetVoicePartner.h"
#include "gadget/SceneGadgetVoiceUnitChara.h"
#include "gadget/SceneGadgetVoiceUnitEnemy.h"

#include <array>
#include <deque>
#include <string>

// The scene gadgets shared by all scenes, bound and reset together in member order. Scenes
// draw them inside their own draw; the shop logic posts its notices here.
class ManagerSceneGadget : public NotificationSink {
  public:
    void bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics, SoundSet* sound,
              SaveDataBlock* save, const GadgetTableSet* tables, SceneParamTable* params);
    void reset();

    // --- NotificationSink ---
    void addPopup(std::string_view text, int kind) override;           // → popups
    void addNavigationLine(std::string_view text, int style) override; // → navigationLines
    void saveSystemNow() override;
    void say(std::string_view text, int face) override; // → speech, shown one at a time

    struct Speech {
        std::string text;
        int face = 0;
    };
    // Spoken lines not yet shown, oldest first. The scene that shows them pops them.
    const std::deque<Speech>& speech() const { return speech_; }
    bool popSpeech(Speech& out);

    // What is waiting to be shown, oldest first (read back by the logic's tests).
    const std::deque<SceneGadgetPopup::Notice>& popups() const { return popup.notices(); }
    const std::deque<SceneGadgetScrollMessageBase::Entry>& navigationLines() const {
        return navigation.entries();
    }
    int systemSaveRequests() const { return systemSaveRequests_; }
    // Drops the waiting notices and lines.
    void clearNotices();

    SceneGadgetDamage damage;
    SceneGadgetPopup popup;
    SceneGadgetLog log;
    SceneGadgetAlert alert;
    SceneGadgetFps fps;
    SceneGadgetHelp help;
    SceneGadgetVoiceUnitEnemy voiceEnemy;
    SceneGadgetVoiceUnitChara voiceUnit;
    SceneGadgetVoicePartner voicePartner;
    SceneGadgetBackground background1;     // fallback backdrop for the portraits' tone
    SceneGadgetBackground background2;     // event background
    SceneGadgetBackgroundEventCg eventCg1; // no screen uses it
    SceneGadgetBackgroundEventCg eventCg2; // event picture
    SceneGadgetCharaGraph portraits;
    SceneGadgetAutoSaver autoSaver;
    SceneGadgetScene scene;
    SceneGadgetEffectMood effectMood;
    SceneGadgetEffectGion effectGion;
    SceneGadgetEffectSunShine effectSunShine;
    SceneGadgetCommonUI_NM001 commonUi;
    SceneGadgetScrollMessageGroup scrollGroup;
    SceneGadgetScrollMessageQueue navigation;
    SceneGadgetEventTown eventTown;
    SceneGadgetSelecterYesNo selecterYesNo;
    SceneGadgetSelecterFlex selecterFlex1; // message boxes of the event scripts
    SceneGadgetSelecterFlex selecterFlex2; // event choices
    SceneGadgetSelecterFlex selecterFlex3; // skip question and system menus

    static constexpr size_t kGadgetCount = 27;

  private:
    std::array<SceneGadgetBase*, kGadgetCount> all_{
        &damage,         &popup,         &log,          &alert,       &fps,         &help,
        &voiceEnemy,     &voiceUnit,     &voicePartner, &background1, &background2, &eventCg1,
        &eventCg2,       &portraits,     &autoSaver,    &scene,       &effectMood,  &effectGion,
        &effectSunShine, &commonUi,      &scrollGroup,  &navigation,  &eventTown,   &selecterYesNo,
        &selecterFlex1,  &selecterFlex2, &selecterFlex3};
    int systemSaveRequests_ = 0;
    std::deque<Speech> speech_;
};
