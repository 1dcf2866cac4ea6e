#pragma once
#include "gadget/ManagerSceneGadget.h"
#include "scene/SceneContext.h"
#include "scene/SceneParam.h"
#include "sim/progress/InterfaceEventSelecter.h"
#include "ui/SceneCoverCaution.h"
#include "ui/SceneCoverGameOver.h"
#include "ui/SceneCoverOpening.h"
#include "ui/SceneCoverSceneChange.h"
#include "ui/SceneCoverStageEnd.h"
#include "ui/SceneCoverStageStart.h"
#include "ui/SceneDialogHistory.h"
#include "ui/SceneDialogMemo.h"
#include "ui/SceneDialogOption.h"
#include "ui/SceneDialogReportSyuusi.h"
#include "ui/SceneDialogSaveFile.h"
#include "ui/SceneDialogSelecterFlex.h"
#include "ui/SceneDialogSelecterYesNo.h"
#include "ui/SceneDialogSelecterYesOnly.h"
#include "ui/SceneMessageLog.h"
#include "ui/SceneStaffRoll.h"
#include "ui/SceneStart.h"
#include "ui/SceneTitle.h"
#include "ui/SceneUpperCommonParam.h"
#include "ui/SceneUpperGuide.h"
#include "ui/message/SceneMessage.h"
#include "ui/shop/SceneMain.h"

// Owns every scene, their records and the shared scene gadgets, and runs the scene pass.
class ManagerScene {
  public:
    static constexpr int kSceneObjects = 24;
    // The image group the title draws from, cut at every reset.
    static constexpr int kTitleImageGroup = 4;

    void setUp(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics, SoundSet* sound,
               SaveDataBlock* save, const GadgetTableSet* tables);
    // Back to "only the title open" without running any scene's close.
    void reset();
    // One frame: event hand-over, update pass, draw pass, music fades.
    void frame();

    // The two passes, public so that tests can drive them one at a time.
    bool updatePass();
    void drawPass();

    SceneParamTable& params() { return params_; }
    ManagerSceneGadget& sceneGadget() { return sceneGadget_; }
    SceneBase* sceneById(int id);
    // Every scene, in no particular order.
    template <class Visit>
    void forEachScene(Visit visit) {
        for (SceneBase* s : allScenes()) visit(*s);
    }

    ManagerSceneGadget sceneGadget_;
    SceneParamTable params_;
    SceneStart start;
    SceneTitle title;
    SceneDialogOption option;
    SceneMessage message;
    SceneDialogSaveFile saveDialog;
    SceneDialogSaveFile loadDialog;
    SceneMessageLog messageLog;
    SceneMain main;
    SceneStaffRoll staffRoll;
    SceneDialogSelecterFlex selecterFlex24;
    SceneDialogSelecterFlex selecterFlex50;
    SceneDialogSelecterYesNo selecterYesNo;
    SceneDialogSelecterYesOnly selecterYesOnly;
    SceneDialogHistory history;
    SceneDialogMemo memo;
    SceneDialogReportSyuusi reportSyuusi;
    SceneCoverStageStart coverStageStart;
    SceneCoverStageEnd coverStageEnd;
    SceneCoverCaution coverCaution;
    SceneCoverSceneChange coverSceneChange;
    SceneCoverGameOver coverGameOver;
    SceneCoverOpening coverOpening;
    SceneUpperGuide upperGuide;
    SceneUpperCommonParam upperCommonParam;

    // The manager's own logic objects (bound without a scene record).
    InterfacePlayer player;
    InterfaceEventSelecter eventSelecter;

  private:
    std::array<SceneBase*, 24> allScenes();

    SceneContext ctx_;
};
