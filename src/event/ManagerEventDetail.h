#pragma once
#include <array>
#include <memory>
#include <string>

// One line of an event script, or one line queued by game code: a command word with its
// arguments. A fresh line has empty texts, every number 0 and every flag false.
class ManagerEventDetail {
  public:
    static constexpr int kTextLines = 3;

    virtual ~ManagerEventDetail() = default;
    ManagerEventDetail() = default;
    ManagerEventDetail(const ManagerEventDetail&) = default;
    ManagerEventDetail& operator=(const ManagerEventDetail&) = default;

    virtual std::unique_ptr<ManagerEventDetail> clone() const {
        return std::make_unique<ManagerEventDetail>(*this);
    }

    bool isMessage() const { return command == "MSG" || command == "MSG_LARGE" || command == "SYSTEM"; }

    std::string command;
    std::string argument; // for messages: the name shown in the name box
    int lineTag = 0;      // running line number within its script file
    int flagId = 0;
    bool flagValue = false;
    int chara = 0; // portrait shown with a message, and the speaker when argument is empty
    int face = 0;
    std::array<std::string, kTextLines> textLines;
    bool readBefore = false; // the event had been read before this line was queued
    bool large = false;
    bool thought = false;
    int nextEvent = 0; // for EVENT
    bool altFont = false;
};

// A message built by game code: pages separated by "<p>", lines by "<br>".
struct MessageRequest {
    std::string text;
    int speaker = 0; // character number; 0 narration; -1 a system message
    int face = 0;
    std::string name; // empty: the speaker's own name
    bool thought = false;
    bool quoted = false;
    bool altFont = false;
};
