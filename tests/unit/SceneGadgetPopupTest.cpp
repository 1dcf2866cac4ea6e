// The popup notices: one at a time, 210 frames each, sliding in at the top right.
#include "support/SceneGadgetFixture.h"

#include <map>
#include <vector>

namespace {

class SceneGadgetPopupTest : public SceneGadgetFixture {
  protected:
    // Each of the four frame pictures is 386 by 115, and the slide rectangles below follow these
    // sizes.
    void SetUp() override {
        SceneGadgetFixture::SetUp();
        for (int k : {152, 153, 154, 267}) giveImage(k, 386, 115, 18);
    }
    SceneGadgetPopup& popups() { return gadgets->popup; }

    // The frame picture drawn in one frame (0: none), with its rectangle.
    int drawFrame(std::vector<int>* where = nullptr) {
        platform.clearRecords();
        popups().drawPopups();
        for (const auto& d : platform.draws) {
            for (int k : {152, 153, 154, 267}) {
                if (d.handle != handleOfImage(k)) continue;
                if (where) *where = rect(d);
                return k;
            }
        }
        return 0;
    }
};

TEST_F(SceneGadgetPopupTest, NoticesAddedTogetherAreShownOneAfterTheOtherFor210FramesEach) {
    // A <br> splits the text into two lines; with none, the second line becomes a dash.
    popups().addPopup("A<br>B", 1);
    popups().addPopup("C", 2);
    ASSERT_EQ(popups().notices().size(), 2u);
    EXPECT_EQ(popups().notices()[0].firstLine, "A");
    EXPECT_EQ(popups().notices()[0].secondLine, "B");
    EXPECT_EQ(popups().notices()[1].secondLine, "-");

    std::map<int, int> framesShown;
    // Kinds 1 and 2 show pictures 152 and 153. The first notice owns frames 1 to 210, the second
    // starts at 211, and nothing is left by frame 421.
    for (int frame = 1; frame <= 420; ++frame) {
        int shown = drawFrame();
        ++framesShown[shown];
        if (frame == 210) {
            EXPECT_EQ(shown, 152);
        }
        if (frame == 211) {
            EXPECT_EQ(shown, 153);
        }
    }
    EXPECT_EQ(framesShown, (std::map<int, int>{{152, 210}, {153, 210}}));
    EXPECT_EQ(drawFrame(), 0);
    EXPECT_TRUE(popups().notices().empty());
}

TEST_F(SceneGadgetPopupTest, TheFrameSlidesInFromTheRightAndOutAgain) {
    // Kind 3 uses picture 154. It enters at x 1350, rests at 864 on frame 179, moves to 894 on
    // frame 180 as hiding begins, and reaches 1280 on frame 210.
    popups().addPopup("A", 3);
    std::vector<int> where;
    ASSERT_EQ(drawFrame(&where), 154);
    EXPECT_EQ(where, (std::vector<int>{864 + 486, 30, 864 + 486 + 386, 145})) << "first frame: far right";
    for (int frame = 2; frame < 179; ++frame) drawFrame();
    drawFrame(&where);
    EXPECT_EQ(where[0], 864) << "in place";
    drawFrame(&where);
    EXPECT_EQ(where[0], 1280 - 386) << "hiding starts";
    for (int frame = 181; frame < 210; ++frame) drawFrame();
    drawFrame(&where);
    EXPECT_EQ(where[0], 1280) << "gone at the right edge";
}

TEST_F(SceneGadgetPopupTest, OnlyKindsOneToFourHaveAFramePicture) {
    for (int kind = 1; kind <= 4; ++kind) EXPECT_NE(SceneGadgetPopup::frameImage(kind), 0);
    // Kind 5 has no frame picture but still keeps its place in the queue.
    popups().addPopup("A", 5);
    EXPECT_EQ(drawFrame(), 0);
    EXPECT_EQ(popups().notices().size(), 1u) << "it is shown all the same, without a frame";
}

} // namespace
