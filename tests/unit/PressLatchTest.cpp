#include "platform/PressLatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a latch through a script of steps: 'p' press event, 'r' release event, 'D' / 'U' a sample
// with the device down / up. Returns what the samples showed: 'd' or 'u', with '*' after a sample
// shown at its event's position and '!' after one that is a whole click.
std::string run(const char* steps) {
    PressLatch latch;
    int eventNumber = 0;
    std::string shown;
    for (const char* c = steps; *c; ++c) {
        switch (*c) {
        case 'p':
            latch.press(++eventNumber, 0);
            break;
        case 'r':
            latch.release(++eventNumber, 0);
            break;
        case 'D':
        case 'U': {
            PressLatch::Reading reading = latch.sample(*c == 'D');
            shown += reading.down ? 'd' : 'u';
            if (reading.atEvent) shown += '*';
            if (latch.lastWasClick()) shown += '!';
            break;
        }
        default:
            break;
        }
    }
    return shown;
}

TEST(PressLatch, EveryPressAndReleaseIsShownForAtLeastOneSample) {
    const struct {
        const char* steps;
        const char* shown;
        const char* what;
    } cases[] = {
        {"UUU", "uuu", "nothing happens"},
        {"U pD D D rU U", "uddduu", "a held press reads as the device, not at its event"},
        {"U prU U", "ud*!u*", "a tap between two samples: down, then up, both where they happened"},
        {"U prprU U U U", "ud*!u*d*!u*", "two taps between two samples are shown one after the other"},
        {"U pD rpD D", "udu*d*", "a release and a new press between two samples: up, then down again"},
        {"U pD pD rU", "uddu", "a repeated press (a key repeat) changes nothing"},
        {"U rU", "uu", "a release without a press changes nothing"},
        {"D D", "dd", "a device already down without an event reads as down"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.steps), c.shown) << c.what;
}

TEST(PressLatch, AStormOfEventsKeepsTheLatestAndEndsInTheDeviceState) {
    std::string steps = "U";
    for (int i = 0; i < 50; ++i) steps += "pr";
    steps += "UUUUUUUUUUU";
    std::string shown = run(steps.c_str());
    // At most four whole clicks are kept; then the device state.
    EXPECT_EQ(shown, "ud*!u*d*!u*d*!u*d*!u*uuu");
}

TEST(PressLatch, PositionsAreThoseOfTheShownEvents) {
    PressLatch latch;
    latch.press(10, 20);
    latch.release(30, 40);
    PressLatch::Reading down = latch.sample(false);
    PressLatch::Reading up = latch.sample(false);
    EXPECT_EQ(down.x, 10);
    EXPECT_EQ(down.y, 20);
    EXPECT_EQ(up.x, 30);
    EXPECT_EQ(up.y, 40);
}

} // namespace
