#include "gadget/SceneGadgetSelecter.h"

#include "scene/SceneParam.h"

int SceneGadgetSelecterBase::poll(SceneParam& requester, int dialogId) {
    SceneParam& dialog = (*params_)[dialogId];
    if (!waiting_) {
        waiting_ = true;
        requester_ = &requester;
        requester.receivesInput = false;
        dialog.dialogResult = 0;
        dialog.openRequest = true;
        return 0;
    }
    // The notice of an earlier closing stays set until the dialog opens again: only a
    // dialog that has taken the request can have answered it.
    if (dialog.openRequest || !dialog.closedNotice) return 0;
    dialog.closedNotice = false;
    requester_->receivesInput = true;
    waiting_ = false;
    requester_ = nullptr;
    return dialog.dialogResult;
}
