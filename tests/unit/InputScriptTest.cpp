/*
 * Tests InputScript and InputRecorder. parse reads one event per line (a frame number, an event
 * word and its arguments) and rejects a bad line with a message that names its line number.
 * apply(frame, state) then changes a RawInput for that frame, keeping held buttons and keys from
 * frame to frame. InputRecorder writes sampled input back out as a script, and the last test
 * checks that replaying it reproduces the samples.
 */
#include "app/InputScript.h"
#include "platform/KeyCodes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0 move 1\n", "line 1: usage: <frame> move <x> <y>"},
        {"# c\n\n5 press middle\n", "line 3: usage: <frame> press left|right"},
        {"x move 1 2\n", "line 1: expected a frame number, got 'x'"},
        {"-1 wheel 1\n", "line 1: expected a frame number, got '-1'"},
        {"1 keydown Hyper\n", "line 1: unknown key name 'Hyper'"},
        {"1 pad zz\n", "line 1: usage: <frame> pad <hex bits>"},
        {"1 dance\n", "line 1: unknown event 'dance'"},
        {"1 click middle\n", "line 1: usage: <frame> click left|right"},
        {"1 click\n", "line 1: usage: <frame> click left|right"},
        {"1\n", "line 1: missing event after the frame number"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(InputScript, EventsApplyOnTheirFrameAndStatePersists) {
    InputScript script;
    std::string error;
    // The lines are out of frame order, with frame 2's keydown written first, yet each event still
    // takes effect on its own frame.
    ASSERT_TRUE(script.parse("2 keydown Space # comment\n0 move 10 20\n0 press left\n2 wheel -3\n"
                             "3 release left\n3 keyup Space\n4 pad 0x810\n",
                             error))
        << error;
    RawInput state{};
    script.apply(0, state);
    EXPECT_EQ(state.mouseX, 10);
    EXPECT_EQ(state.mouseButtons, 1);
    script.apply(1, state);
    EXPECT_EQ(state.mouseButtons, 1) << "a press is held until released";
    script.apply(2, state);
    EXPECT_EQ(state.keys[KeyCode::Space], 1);
    EXPECT_EQ(state.wheel, -3);
    script.apply(3, state);
    EXPECT_EQ(state.wheel, 0) << "the wheel moves only on its frame";
    EXPECT_EQ(state.mouseButtons, 0);
    EXPECT_EQ(state.keys[KeyCode::Space], 0);
    script.apply(4, state);
    EXPECT_EQ(state.padBits, 0x810);
}

TEST(InputScript, AClickIsDownInItsFrameAndUpInTheNext) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("1 click left\n3 press left\n4 click right\n6 release left\n", error)) << error;
    struct Expected {
        int buttons, clicked;
    };
    // Frame 1's click gives buttons 1 and clicked 1, and frame 2 sees it up again. At frame 4, the
    // left button held since frame 3 (bit 1) plus the right click (bit 2) give buttons 3 and
    // clicked 2. Frame 5 keeps only the held left.
    const Expected frames[] = {{0, 0}, {1, 1}, {0, 0}, {1, 0}, {3, 2}, {1, 0}, {0, 0}};
    RawInput state{};
    for (int f = 0; f < 7; ++f) {
        script.apply(f, state);
        EXPECT_EQ(state.mouseButtons, frames[f].buttons) << "frame " << f;
        EXPECT_EQ(state.mouseClicked, frames[f].clicked) << "frame " << f;
    }
}

TEST(InputRecorder, WritesClicksAndReplaysToTheSameSamples) {
    // Samples as the device layer gives them: a whole click at 2 (down, then up at 3), a press
    // held from 5 to 7, a right click at 9 while nothing else is held.
    struct Sample {
        int buttons, clicked;
    };
    const Sample samples[] = {{0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 0},
                              {1, 0}, {0, 0}, {0, 0}, {2, 2}, {0, 0}, {0, 0}};
    const int count = static_cast<int>(std::size(samples));
    TempFolder temp;
    const std::string path = temp.file("recorded.txt");
    {
        // The recorder lives only inside this block, so it is destroyed before the file is read
        // back below.
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        for (int f = 0; f < count; ++f) {
            RawInput s{};
            s.mouseButtons = samples[f].buttons;
            s.mouseClicked = samples[f].clicked;
            recorder.record(f, s);
        }
    }
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // Only changes are written. A down sample with clicked set becomes one click line, and its up
    // sample is not written. A press held over several frames gets a press line and a release
    // line, and quiet frames get nothing.
    EXPECT_EQ(text.str(), "# recorded input\n2 click left\n5 press left\n7 release left\n9 click right\n");

    InputScript replay;
    std::string error;
    ASSERT_TRUE(replay.parse(text.str(), error)) << error;
    RawInput state{};
    for (int f = 0; f < count; ++f) {
        // Applying the script frame by frame must rebuild every sample, including the frame after
        // each click, when clicked returns to 0.
        replay.apply(f, state);
        EXPECT_EQ(state.mouseButtons, samples[f].buttons) << "frame " << f;
        EXPECT_EQ(state.mouseClicked, samples[f].clicked) << "frame " << f;
    }
}

} // namespace
