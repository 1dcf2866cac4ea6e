#pragma once
#include "platform/RawInput.h"

#include <cstdio>
#include <string>
#include <vector>

// Scripted input for runs without a player: one event per line, "#" starts a comment.
//   <frame> move <x> <y> | press left|right | release left|right | click left|right | wheel <n>
//   <frame> keydown <Name> | keyup <Name> | pad <hex bits>
// The events of frame k take effect at the input sample at the end of main-loop frame k. A click
// is a press and release that both came before that sample: the button reads as down in it and
// as up in the next one, as a touchpad tap does.
class InputScript {
  public:
    enum class Kind { Move, Press, Release, Click, Wheel, KeyDown, KeyUp, Pad };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Move;
        int a = 0;
        int b = 0;
    };

    // Parses a whole script. On a bad line returns false with a message naming the line.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Applies the events of one frame to the held state and returns the sample to feed. Frames
    // are applied in order: the release of a click comes with the next frame's sample.
    void apply(int frame, RawInput& state);
    const std::vector<Event>& events() const { return events_; }

  private:
    std::vector<Event> events_;
    int clicksToRelease_ = 0;
};

// Writes the input of a run in the script format, one line per change between samples.
class InputRecorder {
  public:
    bool open(const std::string& path);
    void record(int frame, const RawInput& sample);
    void close();
    ~InputRecorder() { close(); }

  private:
    std::FILE* file_ = nullptr;
    RawInput previous_{};
};
