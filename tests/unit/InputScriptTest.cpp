#include "app/InputScript.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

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

} // namespace
