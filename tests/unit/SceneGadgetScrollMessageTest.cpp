// The navigation lines: each waits for its turn, lives 300 frames on its strip, slides in from
// the left and moves up when the line above it has gone.
#include "support/SceneGadgetFixture.h"

#include <vector>

namespace {

class SceneGadgetScrollMessageTest : public SceneGadgetFixture {
  protected:
    void SetUp() override {
        SceneGadgetFixture::SetUp();
        giveImage(SceneGadgetScrollMessageQueue::kStripImage, 64, 23, 34);
    }
    SceneGadgetScrollMessageQueue& queue() { return gadgets->navigation; }

    std::vector<RecordingPlatform::DrawCall> stepFrame() {
        platform.clearRecords();
        queue().frameStep();
        return drawsOf(handleOfImage(SceneGadgetScrollMessageQueue::kStripImage));
    }
};

TEST_F(SceneGadgetScrollMessageTest, LinesWaitTheirDelayAndLive300Frames) {
    queue().addLine("AB", 1);
    queue().addLine("CDEF", 2);
    ASSERT_EQ(queue().entries().size(), 2u);
    EXPECT_EQ(queue().entries()[0].y, 100);
    EXPECT_EQ(queue().entries()[1].y, 123);
    EXPECT_EQ(queue().entries()[1].x, -500);

    struct Span {
        int first, last, lines;
    };
    const std::vector<Span> expected{{1, 20, 0}, {21, 40, 1}, {41, 320, 2}, {321, 340, 1}, {341, 345, 0}};
    int frame = 0;
    for (const Span& span : expected) {
        for (; frame < span.last;) {
            ++frame;
            size_t drawn = stepFrame().size();
            if (drawn != static_cast<size_t>(span.lines)) {
                ADD_FAILURE() << "frame " << frame << ": " << drawn << " lines, expected " << span.lines;
                return;
            }
        }
    }
    EXPECT_TRUE(queue().entries().empty());
}

TEST_F(SceneGadgetScrollMessageTest, LinesSlideInFadeAndMoveUpIntoTheFreePlace) {
    queue().addLine("AB", 1);
    queue().addLine("CDEF", 2);
    for (int frame = 1; frame < 21; ++frame) stepFrame();

    auto strips = stepFrame(); // frame 21: the first line appears
    ASSERT_EQ(strips.size(), 1u);
    // x: -500 a tenth of the way to 50 and one more; the strip starts 5 pixels left of the text,
    // 11.5 pixels per byte of text.
    EXPECT_EQ(rect(strips[0]), (std::vector<int>{-449, 100, -449 + 23, 123}));
    EXPECT_EQ(strips[0].blend, BlendMode::Alpha);
    EXPECT_EQ(strips[0].blendParam, 6);

    for (int frame = 22; frame < 100; ++frame) stepFrame();
    strips = stepFrame(); // frame 100
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].x1, 45) << "at rest";
    EXPECT_EQ(strips[0].blend, BlendMode::None) << "between the fades";
    EXPECT_EQ(strips[1].y1, 123);

    for (int frame = 101; frame < 340; ++frame) stepFrame();
    strips = stepFrame(); // frame 340: the second line alone, moved up, fading out
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(rect(strips[0]), (std::vector<int>{45, 100, 45 + 46, 123}));
    EXPECT_EQ(strips[0].blend, BlendMode::Alpha);
    EXPECT_EQ(strips[0].blendParam, 0);
}

TEST_F(SceneGadgetScrollMessageTest, EasingArrivesExactlyWithoutOvershooting) {
    for (int start : {-500, -3, 49, 51, 200}) {
        int x = start, steps = 0;
        while (x != 50 && steps < 100) {
            int next = SceneGadgetScrollMessageQueue::easeTowards(x, 50);
            EXPECT_TRUE((start < 50 && next > x && next <= 50) || (start > 50 && next < x && next >= 50));
            x = next;
            ++steps;
        }
        EXPECT_EQ(x, 50) << "from " << start;
    }
}

} // namespace
