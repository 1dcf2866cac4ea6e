#pragma once
#include "gadget/SceneGadgetBase.h"

#include <string>

struct SceneParam;

// Request holder of a modal dialog. A scene asks from inside its command handler: the first
// call freezes the asking scene's command list and opens the dialog; later calls return 0
// while the dialog is open and, once it has closed, its result, unfreezing the asker.
class SceneGadgetSelecterBase : public SceneGadgetBase {
public:
    void reset() override {
        waiting_ = false;
        requester_ = nullptr;
    }
    int poll(SceneParam& requester, int dialogId);
    bool waiting() const { return waiting_; }

private:
    bool waiting_ = false;
    SceneParam* requester_ = nullptr;
};

class SceneGadgetSelecterFlex : public SceneGadgetSelecterBase {};

class SceneGadgetSelecterYesNo : public SceneGadgetSelecterBase {
public:
    void reset() override {
        SceneGadgetSelecterBase::reset();
        question.clear();
        resultA = resultB = -1;
        value = 44;
    }
    std::string question;
    int resultA = -1;
    int resultB = -1;
    int value = 44;
};
