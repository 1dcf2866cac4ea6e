#pragma once
#include "gadget/SceneGadgetBase.h"

#include <string>
#include <string_view>
#include <vector>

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

  protected:
    bool waiting_ = false;
    SceneParam* requester_ = nullptr;
};

// A question with up to four choices, shown by the flexible selecter dialogs (24 and 50).
class SceneGadgetSelecterFlex : public SceneGadgetSelecterBase {
  public:
    static constexpr int kCancelled = -1;
    static constexpr int kMaxItems = 4; // the dialog shows rows 1 .. 4
    static constexpr int kDefaultDialog = 24;

    struct Item {
        std::string text;
        int code = 0;
        std::string help; // kept with the item; the dialog does not show it
        int flags = 0;
    };
    struct MessageLine {
        std::string text;
        int a = 0;
        int b = 0;
    };

    void reset() override;

    // Starts a new question: no caption, no items, no message lines, the four display flags.
    void prepare(int a, int b, int c, int d);
    void setMessage(std::string_view text) { caption = text; }
    void addOption(std::string_view label, int code, std::string_view help = {}, int flags = 0);
    void pushMessage(std::string_view text, int a, int b);

    // Asks the question with dialog 24. 0 while there is no answer yet; then the chosen item's
    // code, or kCancelled when the player cancelled. Call again, unchanged, until it answers.
    int ask(SceneParam& caller, int portrait);

    std::string caption;
    std::vector<Item> items;
    std::vector<MessageLine> messages;
    int displayFlags[4] = {};
    bool allowCancel = true;
    int portrait = 0; // 0: the dialog's default face
    int result = 0;
    // Set when a request was made; the dialog that shows the request clears it when it opens.
    bool openPending = false;

  private:
    int savedDialogResult_ = 0;
};

// A yes/no question, shown by dialog 33.
class SceneGadgetSelecterYesNo : public SceneGadgetSelecterBase {
  public:
    static constexpr int kNoAnswer = -1;
    static constexpr int kYes = 1;
    static constexpr int kNo = 0;

    void reset() override {
        SceneGadgetSelecterBase::reset();
        question.clear();
        resultA = resultB = -1;
        value = 44;
        portrait = 0;
        answer = kNoAnswer; // a dialog closed without a choice leaves the question unanswered
    }

    // 1 yes, 0 no, or kNoAnswer while the question waits (the first call opens the dialog).
    // A caller whose input is frozen by another question waits for that one to close first.
    int ask(SceneParam& caller, std::string_view text, int portrait, int value);

    std::string question;
    int resultA = -1;
    int resultB = -1;
    int value = 44;
    int portrait = 0;
    int answer = kNoAnswer;
};
