// The set of scene gadgets: what the shop logic posts reaches the gadgets that show it, reset
// empties them, and the frame-rate meter measures and shows itself when asked to.
#include "support/SceneGadgetFixture.h"

#include <algorithm>
#include <vector>

namespace {

using SceneGadgetSetTest = SceneGadgetFixture;

TEST_F(SceneGadgetSetTest, NoticesOfTheLogicGoToThePopupAndNavigationGadgets) {
    // Posting through the NotificationSink interface lands in the popup and navigation gadgets,
    // which keep the raw text and the kind.
    NotificationSink& sink = *gadgets;
    sink.addPopup("A<br>B", 2);
    sink.addNavigationLine("line", 4);
    ASSERT_EQ(gadgets->popup.notices().size(), 1u);
    EXPECT_EQ(gadgets->popups()[0].text, "A<br>B");
    EXPECT_EQ(gadgets->popups()[0].kind, 2);
    ASSERT_EQ(gadgets->navigation.entries().size(), 1u);
    EXPECT_EQ(gadgets->navigationLines()[0].style, 4);

    gadgets->background2.show(3, 1);
    gadgets->portraits.showPortrait(10, 1, 0);
    gadgets->damage.addNumber(0, 0, 1, 0, 0, 1);
    // A reset empties the popup, navigation, portrait and number gadgets and the second
    // background, while the image groups 14 and 18 stay.
    gadgets->reset();
    EXPECT_TRUE(gadgets->popups().empty());
    EXPECT_TRUE(gadgets->navigationLines().empty());
    EXPECT_EQ(gadgets->background2.current(), 0);
    EXPECT_TRUE(gadgets->portraits.portraits().empty());
    EXPECT_TRUE(gadgets->damage.entries().empty());
    EXPECT_EQ(gadgets->background1.imageGroup, 14);
    EXPECT_EQ(gadgets->popup.imageGroup, 18);
}

TEST_F(SceneGadgetSetTest, TheFestivalEffectHoldsAScreenSizedImageFromBinding) {
    // Binding gives the festival effect an image the size of the 1280 by 720 screen.
    int image = gadgets->effectGion.screenImage();
    ASSERT_GT(image, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(platform.imageSize(image, width, height));
    EXPECT_EQ(std::vector<int>({width, height}), std::vector<int>({1280, 720}));
}

TEST_F(SceneGadgetSetTest, FrameRateIsMeasuredOverFiftyFramesAndShownOnlyWhenAsked) {
    // Font 3 is set up so that the meter's digits can be drawn.
    FontNumberRecord& font = tables->fontNumber[3];
    font.valid = true;
    font.digitHeight = 20;
    font.digitWidth = 12;
    font.digitAdvance = 12;

    struct Case {
        int showByte, offSwitch;
        bool shown;
    };
    // The meter is shown only when showFrameRate is nonzero and option switch 9 is zero.
    for (const Case& c : std::vector<Case>{{0, 0, false}, {0, 1, false}, {1, 1, false}, {1, 0, true}}) {
        save->system.showFrameRate = static_cast<uint8_t>(c.showByte);
        save->system.optionSwitches[9] = static_cast<uint8_t>(c.offSwitch);
        EXPECT_EQ(gadgets->fps.shown(), c.shown) << c.showByte << " " << c.offSwitch;
    }

    SceneGadgetFps& fps = gadgets->fps;
    // Fifty samples 20 ms apart span 980 ms; divided by 50 that is 19.6 ms a frame, about 51.02
    // frames per second.
    for (int frame = 0; frame < 50; ++frame) fps.measure(1000 + 20 * frame);
    EXPECT_DOUBLE_EQ(fps.fps, 1000 / (980 / 50.0));

    platform.clearRecords();
    // The next sample draws 51 as two digits, with the leftmost at x 1233 on the top row.
    fps.measure(5000);
    ASSERT_EQ(platform.draws.size(), 2u) << "51 drawn as two digits";
    EXPECT_EQ(std::min(platform.draws[0].x1, platform.draws[1].x1), 1233);
    EXPECT_EQ(platform.draws[0].y1, 0);

    // Clearing the show byte alone is enough to stop the drawing.
    save->system.showFrameRate = 0;
    platform.clearRecords();
    fps.measure(5020);
    EXPECT_TRUE(platform.draws.empty());
}

} // namespace
