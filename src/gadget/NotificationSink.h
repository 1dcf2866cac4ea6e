#pragma once
#include <string_view>

// Where the shop logic sends what it has to tell the player: popup notices and navigation
// lines, plus the request to write the system save at once when a best value was beaten.
// The scene gadgets implement it; the logic never draws anything itself.
class NotificationSink {
  public:
    virtual ~NotificationSink() = default;

    // A notice of kind 1..4; the text holds at most one "<br>".
    virtual void addPopup(std::string_view text, int kind) = 0;
    // A line of the navigation scroll queue, already formatted, in style 1..6.
    virtual void addNavigationLine(std::string_view text, int style) = 0;
    // The system save must be written now (a carried-over record changed).
    virtual void saveSystemNow() = 0;
    // A line spoken to the player by the character with small face `face`, shown as a notice that
    // waits for acknowledgement.
    virtual void say(std::string_view text, int face) = 0;
};
