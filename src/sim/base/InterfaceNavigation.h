#pragma once
#include "sim/base/InterfaceBase.h"

#include <cstddef>
#include <string_view>

// A notification line: its text is a format whose only argument is the speaker's name.
struct NavigationLine {
    std::string_view text;
    int style = 3;    // colour style 1..6 of the scroll queue
    int speaker = -1; // character id, -1 = none
    int kind = 0;     // 1..6 can be switched off in the options; any other kind is always shown
};

// Notification lines spoken by characters, filtered by the message categories of the options.
class InterfaceNavigation : public InterfaceBase {
  public:
    static constexpr int kNavigationRecords = 50;
    static constexpr int kBoundCountdown = 200;
    // The kind of a unit's own messages; speak works only while it is on.
    static constexpr int kUnitMessageKind = 5;
    static constexpr int kVoiceGroup = 1;

    // Also restarts the countdown (column 3) of every Navigation record at 200.
    void onBound() override;

    void post(const NavigationLine& line);
    // A random Voice line of the character, posted as "【name】「line」".
    void speak(int style, int lineKind, int charaId);

    // System-save payload offset of the option byte of a notification kind; 0 for kinds that
    // cannot be switched off.
    static size_t optionOffsetOfKind(int kind);
    bool kindShown(int kind) const;
};
