// The shared draw state of ManagerGraphics: the slide-in easing, the draw operations built on it
// and the icons, checked as rectangles and blend states on the recording platform.
#include "support/GraphicsFixture.h"

#include <cstdio>
#include <vector>

namespace {

using DrawKind = RecordingPlatform::DrawKind;

// Adds a helper that plants an already cut image record. Its handle comes from the recording
// platform and its cell is 120 by 40.
class GraphicsDrawTest : public GraphicsFixture {
  protected:
    // An Image record 120 wide and 40 high, already cut.
    int cutImage(int k) {
        ImageRecord& image = tables->image[static_cast<size_t>(k)];
        image.handle = platform.loadImage("picture.png");
        image.cellWidth = 120;
        image.cellHeight = 40;
        // Clearing the records drops the load just made, so the test sees only the draws it
        // triggers.
        platform.clearRecords();
        return image.handle;
    }
};

// Each case sets the edge offsets and curves, then draws image 7 at (300, 200) and reads back the
// left edge. On the fast curve the offset stays whole at steps 0 and 1 and is halved at each
// further whole step: -50 at step 2, -25 at step 3. The slow curve multiplies it by 0.8 per step
// instead: -80, then -64. Step 2.9 counts as 2, and large steps leave no offset.
TEST_F(GraphicsDrawTest, EasingDisplacesTheEdgesByTheShrinkingOffset) {
    struct Case {
        double easeStep;
        bool fast;
        int expectedX1;
    };
    // Offsets (-100, 0, -100, 0): the picture slides in from 100 px to the left of (300, 200).
    const Case cases[] = {
        {0, true, 200},  {1, true, 200},  {2, true, 250},  {3, true, 275},    {2.9, true, 250},
        {2, false, 220}, {3, false, 236}, {40, true, 300}, {100, false, 300}, {500, false, 300},
    };
    int image = cutImage(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "easeStep " << c.easeStep << (c.fast ? " fast" : " slow"));
        platform.clearRecords();
        // Each case starts from the default draw state, so no easing or blend carries over from
        // the previous case.
        graphics->resetDrawState();
        graphics->edgeOffset = {-100, 0, -100, 0};
        graphics->edgeFastCurve = {c.fast, c.fast, c.fast, c.fast};
        graphics->easeStep = c.easeStep;
        graphics->x1 = 300;
        graphics->y1 = 200;
        graphics->drawImage(7);
        ASSERT_EQ(platform.draws.size(), 1u);
        const auto& draw = platform.draws[0];
        EXPECT_EQ(draw.kind, DrawKind::Stretched);
        EXPECT_EQ(draw.handle, image);
        EXPECT_TRUE(draw.transparent);
        // Only the left edge moves here, because the right edge carries the same -100 offset and
        // the width stays 120.
        EXPECT_EQ(rect(draw), (std::vector<int>{c.expectedX1, 200, c.expectedX1 + 120, 240}));
    }
}

TEST_F(GraphicsDrawTest, EachEdgeFollowsItsOwnCurveAndTheOriginMovesEverything) {
    cutImage(3);
    graphics->originX = 1000;
    graphics->originY = 500;
    graphics->edgeOffset = {0, 40, 0, 100};
    graphics->edgeFastCurve = {true, true, true, false};
    graphics->easeStep = 2;
    graphics->x1 = 10;
    graphics->y1 = 20;
    graphics->drawImage(3);
    ASSERT_EQ(platform.draws.size(), 1u);
    // y1: 40 × 0.5 = 20 (fast); y2: 100 × 0.8 = 80 (slow).
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{1010, 540, 1130, 640}));
}

TEST_F(GraphicsDrawTest, ImageNumbersOutsideTheTableDrawNothing) {
    cutImage(5);
    graphics->handle = 77;
    // Numbers below 0 or past the table draw nothing and leave the current handle at 77.
    for (int k : {-1, -2, 1000, 5000}) graphics->drawImage(k);
    EXPECT_TRUE(platform.draws.empty());
    EXPECT_EQ(graphics->handle, 77);
}

// The flash draw is an additive copy placed where the easing stood three steps earlier, drawn
// before the normal copy. The normal copy is then drawn with blending off. From step 30 there is
// no flash, and the scene's own blend is left as it was.
TEST_F(GraphicsDrawTest, FlashDrawsAnAdditiveCopyFirstWhileTheSlideIsYoung) {
    struct Case {
        double easeStep;
        int flashParam; // -1: no flash draw
        int flashX1;    // x1 of the flash draw: the easing three steps back
        double easeAfter;
    };
    // Offset -64 on x1 and x2, fast curve; the picture's place is x = 100.
    const Case cases[] = {
        {1, 255, 36, 1},     // lowered to 0 (not below): full offset
        {4, 244, 36, 4},     // lowered to 1: (25 - 1) × 255 / 25 = 244.8
        {10.7, 176, 99, 10}, // lowered to 7.7: 176.46; the fraction is not put back
        {28, 0, 100, 28},    // lowered to 25: parameter 0
        {29, 0, 100, 29},    // lowered to 26: the parameter would be -10, clamped to 0
        {30, -1, 0, 30},
    };
    int image = cutImage(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "easeStep " << c.easeStep);
        platform.clearRecords();
        platform.setBlend(BlendMode::Alpha, 128); // the scene's fade
        graphics->edgeOffset = {-64, 0, -64, 0};
        graphics->easeStep = c.easeStep;
        graphics->x1 = 100;
        graphics->y1 = 0;
        // Besides drawing, drawImageFlash drops the fraction of easeStep, as the 10.7 case shows.
        graphics->drawImageFlash(9);
        EXPECT_DOUBLE_EQ(graphics->easeStep, c.easeAfter);
        if (c.flashParam < 0) {
            ASSERT_EQ(platform.draws.size(), 1u);
            EXPECT_EQ(platform.draws[0].blend, BlendMode::Alpha);
            continue;
        }
        ASSERT_EQ(platform.draws.size(), 2u);
        EXPECT_EQ(platform.draws[0].blend, BlendMode::Add);
        EXPECT_EQ(platform.draws[0].blendParam, c.flashParam);
        EXPECT_EQ(platform.draws[0].x1, c.flashX1);
        EXPECT_EQ(platform.draws[1].blend, BlendMode::None);
        EXPECT_EQ(platform.draws[1].handle, image);
        // The normal copy sits at the place eased by the whole-step value of easeStep.
        EXPECT_EQ(platform.draws[1].x1, 100 + graphics->easedDisplacement(0));
    }
}

TEST_F(GraphicsDrawTest, FlashOfTheCurrentHandleKeepsTheRectangle) {
    graphics->handle = 42;
    graphics->x1 = 5;
    graphics->y1 = 6;
    graphics->x2 = 55;
    graphics->y2 = 66;
    graphics->easeStep = 40;
    // Record -1 draws the current handle. At step 40 with no edge offsets, its rectangle is the
    // one already set.
    graphics->drawImageFlash(-1);
    ASSERT_EQ(platform.draws.size(), 1u);
    EXPECT_EQ(platform.draws[0].handle, 42);
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{5, 6, 55, 66}));
}

TEST_F(GraphicsDrawTest, ClippedDrawShowsOnlyTheCutInsideTheClipRectangle) {
    graphics->handle = 11;
    graphics->originX = 10;
    graphics->x1 = 0;
    graphics->y1 = 10;
    graphics->x2 = 100;
    graphics->y2 = 60;
    graphics->clipLeft = 40;
    graphics->clipTop = 0;
    graphics->clipRight = 70;
    graphics->clipBottom = 40;
    // The clip rectangle is given before the origin is added. X spans 40 to 70 plus origin 10, so
    // 50 to 80. Y spans the larger top, 10, to the smaller bottom, 40.
    graphics->drawClipped();
    ASSERT_EQ(platform.draws.size(), 1u);
    const auto& draw = platform.draws[0];
    EXPECT_EQ(draw.kind, DrawKind::Part);
    EXPECT_EQ(rect(draw), (std::vector<int>{50, 10, 80, 40}));
    // The source offset is the clipped corner less the picture's corner: 40 - 0 and 10 - 10.
    EXPECT_EQ(draw.srcX, 40);
    EXPECT_EQ(draw.srcY, 0);
    EXPECT_TRUE(draw.transparent);

    // Wholly outside the clip rectangle: nothing, not a part of negative size.
    platform.clearRecords();
    graphics->clipLeft = 200;
    graphics->clipRight = 300;
    // With a clip left of 200, the cut would have negative width, so nothing is drawn.
    graphics->drawClipped();
    EXPECT_TRUE(platform.draws.empty());
}

TEST_F(GraphicsDrawTest, EasedBoxIgnoresTheOrigin) {
    graphics->originX = 300;
    graphics->originY = 300;
    graphics->x1 = 10;
    graphics->y1 = 20;
    graphics->x2 = 30;
    graphics->y2 = 40;
    graphics->edgeOffset = {0, 0, 50, 0};
    graphics->easeStep = 2;
    // The right edge eases from offset 50 at fast step 2 to 25, giving 30 + 25 = 55. The origin of
    // 300 is not added.
    graphics->drawEasedBox(0x102030, true);
    ASSERT_EQ(platform.draws.size(), 1u);
    EXPECT_EQ(platform.draws[0].kind, DrawKind::Box);
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{10, 20, 55, 40}));
    EXPECT_EQ(platform.draws[0].colour, 0x102030u);
    EXPECT_TRUE(platform.draws[0].filled);
}

// Each case checks the additive blend parameter. With blinking on, the parameter climbs from 0 to
// 200 over frames 0 to 60 and falls back to 0 at 120, scaled by alpha. Frame 250 lands 10 frames
// into a cycle: 10 × 200 / 60 = 33. Frame -30 gives the 100 of frames 30 and 90. With blinking
// off, the parameter is simply 100 × alpha whatever the frame.
TEST_F(GraphicsDrawTest, BlinkRisesOverSixtyFramesAndFallsOverTheNextSixty) {
    struct Case {
        bool blink;
        double alpha;
        int frame;
        int param;
    };
    const Case cases[] = {
        {true, 1, 0, 0},     {true, 1, 30, 100},   {true, 1, 60, 200}, {true, 1, 90, 100},
        {true, 1, 120, 0},   {true, 0.5, 60, 100}, {true, 1, 250, 33}, {true, 1, -30, 100},
        {false, 1, 60, 100}, {false, 0.3, 7, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << " alpha " << c.alpha << " blink " << c.blink);
        graphics->setBlinkAlpha(c.blink, c.alpha, c.frame);
        EXPECT_EQ(platform.blend(), BlendMode::Add);
        EXPECT_EQ(platform.blendParam(), c.param);
    }
}

TEST_F(GraphicsDrawTest, GlowDrawsAlphaThenAdditiveAndSwitchesBlendingOff) {
    graphics->handle = 8;
    // At strength 0.5, the alpha pass uses 100 and the additive pass 50, after which blending is
    // off.
    graphics->drawGlow(0.5);
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(platform.draws[0].blend, BlendMode::Alpha);
    EXPECT_EQ(platform.draws[0].blendParam, 100);
    EXPECT_EQ(platform.draws[1].blend, BlendMode::Add);
    EXPECT_EQ(platform.draws[1].blendParam, 50);
    EXPECT_EQ(platform.blend(), BlendMode::None);
}

TEST_F(GraphicsDrawTest, ResetDrawStateClearsEasingBlendAndColours) {
    graphics->easeStep = 12;
    graphics->edgeOffset = {1, 2, 3, 4};
    graphics->edgeFastCurve = {false, false, true, false};
    graphics->textColor = 0x123456;
    graphics->drawScale = 2;
    graphics->textScale = 3;
    graphics->originX = 9;
    graphics->setBlend(BlendMode::Add, 90);
    graphics->setBrightness(10, 20, 30);
    // The easing, draw scale, text colours, blend and brightness return to their defaults. The
    // origin and text scale are kept.
    graphics->resetDrawState();
    EXPECT_EQ(graphics->easeStep, 0);
    EXPECT_EQ(graphics->edgeOffset, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(graphics->edgeFastCurve, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(graphics->textColor, 0xFFFFFFu);
    EXPECT_EQ(graphics->highlightColor, 0x9BFF90u);
    EXPECT_EQ(graphics->drawScale, 1.0);
    EXPECT_EQ(graphics->textScale, 3.0); // only the draw scale is reset
    EXPECT_EQ(graphics->originX, 9);
    EXPECT_EQ(platform.blend(), BlendMode::None);
    EXPECT_EQ(platform.blendParam(), 0);
    // Brightness is back at full, so a box drawn afterwards records red and blue at 255 instead of
    // the 10 and 30 set above.
    graphics->drawBox(0, 0, 1, 1, 0, true);
    EXPECT_EQ(platform.draws.back().red, 255);
    EXPECT_EQ(platform.draws.back().blue, 255);
}

// Records with sheet 1 to 20 are cut from that sheet and from its grey twin. Records with sheet 0,
// 21 or -3 get -1 for both handles. Record 999, the last checked, is still cut.
TEST_F(GraphicsDrawTest, IconsAreCutFromSheetsOneToTwentyAndTheirGreyTwins) {
    struct Case {
        int record;
        int sheet; // column 2
        bool cut;
    };
    const Case cases[] = {{1, 1, true},   {2, 20, true},  {3, 0, false},
                          {4, 21, false}, {5, -3, false}, {999, 7, true}};
    for (const Case& c : cases) {
        ImageIconRecord& icon = tables->imageIcon[static_cast<size_t>(c.record)];
        icon.sheet = c.sheet;
        icon.cellX = 48 * c.record % 480;
        icon.cellY = 96;
        icon.cellWidth = 48;
        icon.cellHeight = 32;
    }
    // initialise loads all 20 sheets and their 20 grey twins, cuts the icons and then deletes the
    // sheets.
    graphics->initialise(tables.get());

    EXPECT_EQ(platform.imageLoads.size(), 40u);
    EXPECT_EQ(platform.imageLoads.front(), "resource\\icon\\iconlist_01.png");
    EXPECT_EQ(platform.imageLoads.back(), "resource\\icon\\iconlist_20m.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon " << c.record << " sheet " << c.sheet);
        const ImageIconRecord& icon = tables->imageIcon[static_cast<size_t>(c.record)];
        if (!c.cut) {
            EXPECT_EQ(icon.handle, -1);
            EXPECT_EQ(icon.mSheetHandle, -1);
            EXPECT_EQ(graphics->iconHandle(c.record), -1);
            continue;
        }
        char normal[64], grey[64];
        std::snprintf(normal, sizeof normal, "resource\\icon\\iconlist_%02d.png", c.sheet);
        std::snprintf(grey, sizeof grey, "resource\\icon\\iconlist_%02dm.png", c.sheet);
        EXPECT_EQ(sheetOf(icon.handle), normal);
        EXPECT_EQ(sheetOf(icon.mSheetHandle), grey);
        // The cell position and size come from the record: record 2 has x 96, y 96 and is 48 by
        // 32.
        EXPECT_EQ(cellOf(icon.handle), (std::vector<int>{48 * c.record % 480, 96, 48, 32}));
        EXPECT_EQ(graphics->iconHandle(c.record), icon.handle);
    }
    // The sheets are gone once cut; the icons live on.
    for (int h = 1; h <= 40 * 2 + 2000; ++h) {
        const auto* info = platform.image(h);
        // Pictures without a path are skipped. Every picture loaded from a file must have been
        // deleted by now.
        if (info && !info->path.empty()) {
            EXPECT_TRUE(info->deleted) << info->path;
        }
    }
    EXPECT_EQ(graphics->iconHandle(1000), -1);
    EXPECT_EQ(graphics->iconHandle(-1), -1);
}

TEST_F(GraphicsDrawTest, IconDrawScalesTheCellAndPicksTheTwin) {
    ImageIconRecord& icon = tables->imageIcon[12];
    icon.handle = 301;
    icon.mSheetHandle = 302;
    icon.cellWidth = 48;
    icon.cellHeight = 33;
    graphics->originX = 2;
    graphics->x1 = 100;
    graphics->y1 = 50;
    // The cell size is multiplied by the scale and truncated. The last argument selects the grey
    // twin's handle instead of the normal one.
    graphics->drawIcon(12, 1.5, false);
    graphics->drawIcon(12, 0.5, true);
    // Records 0, -4, 1000 and 70000 draw nothing.
    for (int k : {0, -4, 1000, 70000}) graphics->drawIcon(k, 1, false);
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(platform.draws[0].handle, 301);
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{102, 50, 174, 99})); // 49.5 truncated
    EXPECT_EQ(platform.draws[1].handle, 302);
    // At 0.5 the 48 by 33 cell becomes 24 by 16 (16.5 truncated), placed at x1 100 plus origin 2.
    EXPECT_EQ(rect(platform.draws[1]), (std::vector<int>{102, 50, 126, 66}));
}

} // namespace
