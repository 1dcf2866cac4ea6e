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

void SceneGadgetSelecterFlex::reset() {
    SceneGadgetSelecterBase::reset();
    prepare(0, 0, 0, 0);
    allowCancel = true;
    portrait = 0;
    result = 0;
    openPending = false;
    savedDialogResult_ = 0;
}

void SceneGadgetSelecterFlex::prepare(int a, int b, int c, int d) {
    caption.clear();
    items.clear();
    messages.clear();
    displayFlags[0] = a;
    displayFlags[1] = b;
    displayFlags[2] = c;
    displayFlags[3] = d;
}

void SceneGadgetSelecterFlex::addOption(std::string_view label, int code, std::string_view help, int flags) {
    items.push_back({std::string(label), code, std::string(help), flags});
}

void SceneGadgetSelecterFlex::pushMessage(std::string_view text, int a, int b) {
    messages.push_back({std::string(text), a, b});
}

int SceneGadgetSelecterFlex::ask(SceneParam& caller, int portrait) {
    this->portrait = portrait;
    SceneParam& dialog = (*params_)[kDefaultDialog];
    // A notice is the answer only to a request the dialog has taken; one left over from an
    // earlier closing (nobody waiting, or the dialog not yet reopened) is dropped.
    if (dialog.closedNotice && waiting_ && !dialog.openRequest) {
        dialog.closedNotice = false;
        caller.receivesInput = true;
        caller.dialogResult = savedDialogResult_;
        waiting_ = false;
        requester_ = nullptr;
        return result;
    }
    dialog.closedNotice = false;
    dialog.openRequest = true;
    openPending = true;
    waiting_ = true;
    requester_ = &caller;
    caller.receivesInput = false;
    savedDialogResult_ = caller.dialogResult < 0 ? 0 : caller.dialogResult;
    result = 0;
    return 0;
}

int SceneGadgetSelecterYesNo::ask(SceneParam& caller, std::string_view text, int portrait, int value) {
    SceneParam& dialog = (*params_)[33];
    if (caller.receivesInput) {
        reset();
        question = text;
        this->portrait = portrait;
        this->value = value;
        dialog.openRequest = true;
        waiting_ = true;
        requester_ = &caller;
        caller.receivesInput = false;
        return kNoAnswer;
    }
    // Only a dialog that has taken the question can have answered it.
    if (dialog.closedNotice && waiting_ && !dialog.openRequest) {
        dialog.closedNotice = false;
        caller.receivesInput = true;
        waiting_ = false;
        requester_ = nullptr;
        return answer;
    }
    return kNoAnswer;
}
