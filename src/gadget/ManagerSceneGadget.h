#pragma once
#include "gadget/NotificationSink.h"
#include "gadget/SceneGadgetAutoSaver.h"
#include "gadget/SceneGadgetFps.h"
#include "gadget/SceneGadgetSelecter.h"

#include <deque>
#include <string>

// The scene gadgets shared by all scenes, bound and reset together.
class ManagerSceneGadget : public NotificationSink {
public:
    void bind(ManagerGadget* gadget, ManagerEvent* event, ManagerGraphics* graphics, SoundSet* sound,
              SaveDataBlock* save, const GadgetTableSet* tables, SceneParamTable* params);
    void reset();

    // Notices of the shop logic. Until the popup and scroll-queue gadgets draw them, they are
    // kept in order (the oldest dropped beyond kKeptNotices) so that they can be read back.
    struct Popup {
        std::string text;
        int kind;
    };
    struct NavigationLine {
        std::string text;
        int style;
    };
    static constexpr size_t kKeptNotices = 256;

    void addPopup(std::string_view text, int kind) override;
    void addNavigationLine(std::string_view text, int style) override;
    void saveSystemNow() override;

    const std::deque<Popup>& popups() const { return popups_; }
    const std::deque<NavigationLine>& navigationLines() const { return navigationLines_; }
    int systemSaveRequests() const { return systemSaveRequests_; }
    void clearNotices();

    SceneGadgetFps fps;
    SceneGadgetAutoSaver autoSaver;
    SceneGadgetSelecterYesNo selecterYesNo;
    SceneGadgetSelecterFlex selecterFlex1; // message boxes of the event scripts
    SceneGadgetSelecterFlex selecterFlex2; // event choices
    SceneGadgetSelecterFlex selecterFlex3; // skip question and system menus

private:
    SceneGadgetBase* all_[6] = {&fps, &autoSaver, &selecterYesNo, &selecterFlex1, &selecterFlex2, &selecterFlex3};
    std::deque<Popup> popups_;
    std::deque<NavigationLine> navigationLines_;
    int systemSaveRequests_ = 0;
};
