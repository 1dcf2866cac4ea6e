// The background and event-picture layers: switching pictures, which images are released, and
// the three transitions as drawn on the recording platform.
#include "support/SceneGadgetFixture.h"

#include <string>
#include <vector>

namespace {

// Images 2 to 25 act as the transition tiles, and only these two layers' draws are recorded, so
// every expectation below reads the platform's draw records.
class SceneGadgetBackgroundTest : public SceneGadgetFixture {
  protected:
    void SetUp() override {
        SceneGadgetFixture::SetUp();
        // The tile checks find tile draws by handle range, so all of images 2 to 25 must be loaded
        // here, before any test runs.
        for (int k = 2; k <= 25; ++k) giveImage(k, 32, 32, 14);
    }

    SceneGadgetBackground& layer() { return gadgets->background2; }

    // One frame of the layer; only its draws are kept.
    void drawFrame() {
        // Clearing first leaves platform.draws holding this one frame only, which the size checks
        // rely on.
        platform.clearRecords();
        layer().drawBackground(true);
    }
    void drawFrames(int n) {
        for (int i = 0; i < n; ++i) drawFrame();
    }

    // The background picture a draw showed ("" for anything else).
    std::string pictureOf(const RecordingPlatform::DrawCall& draw) const {
        std::string path = sheetOf(draw.handle);
        return path.rfind("resource\\bg\\", 0) == 0 ? path : std::string();
    }
    int tileDraws() const {
        int n = 0;
        // This range test counts a draw as a tile only if its handle lies between the handles of
        // images 2 and 25.
        for (const auto& d : platform.draws)
            if (d.handle >= handleOfImage(2) && d.handle <= handleOfImage(25)) ++n;
        return n;
    }
    // The draw of the tile in row and column, nullptr when it was not drawn.
    const RecordingPlatform::DrawCall* tileAt(int row, int column) const {
        for (const auto& d : platform.draws)
            if (d.x1 == column * 32 && d.y1 == 8 + row * 32 && d.handle >= handleOfImage(2) &&
                d.handle <= handleOfImage(25))
                return &d;
        return nullptr;
    }
};

TEST_F(SceneGadgetBackgroundTest, ShowingTheCurrentPictureAgainDoesNotRestartItsTransition) {
    layer().show(5, 1);
    drawFrames(3);
    const PictureSwitch before = layer().state();
    // Each drawn frame takes one off the cover timer: 30 after show, 27 after three frames.
    ASSERT_EQ(before.coverTimer, 27);

    layer().show(5, 2);
    layer().show(5, 0);
    EXPECT_EQ(layer().state().coverTimer, 27);
    EXPECT_EQ(layer().state().holdTimer, 20);
    EXPECT_EQ(layer().state().mode, 1);
    // No picture was shown before 5, so previous stays 0.
    EXPECT_EQ(layer().previous(), 0);
}

TEST_F(SceneGadgetBackgroundTest, ModesChooseWhichTimersRun) {
    struct Case {
        int mode;
        double cover, hold, uncover;
    };
    // Mode 1 runs all three timers, mode 2 only the cover, and modes 0 and 7 none; each case shows
    // a new picture, because showing the current one again would keep the old timers.
    const Case cases[] = {{0, 0, 0, 0}, {1, 30, 20, 10}, {2, 30, 0, 0}, {7, 0, 0, 0}};
    int picture = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        layer().show(++picture, c.mode);
        EXPECT_EQ(layer().state().coverTimer, c.cover);
        EXPECT_EQ(layer().state().holdTimer, c.hold);
        EXPECT_EQ(layer().state().uncoverTimer, c.uncover);
    }
}

TEST_F(SceneGadgetBackgroundTest, ThePictureBeforeThePreviousOneIsReleasedUnlessKept) {
    // A handle of 0 in the table means the image is released.
    auto handleOf = [this](int k) { return tables->imageBackground[static_cast<size_t>(k)].handle; };
    for (int k : {1, 2}) {
        layer().show(k, 0);
        drawFrame();
    }
    ASSERT_GT(handleOf(1), 0);
    ASSERT_GT(handleOf(2), 0);

    // After 1 and 2, showing 3 makes 2 the previous picture and 1 the one before it, which is
    // released.
    layer().show(3, 0); // 1 was the previous picture: no longer needed
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_GT(handleOf(2), 0) << "the previous picture is still drawn by the transition";

    drawFrame();
    layer().keepPicture = 2;
    // keepPicture spares picture 2 even though it is now the one before the previous.
    layer().show(4, 0);
    EXPECT_GT(handleOf(2), 0) << "kept";

    // reset releases the current and previous pictures and clears both.
    layer().reset();
    EXPECT_EQ(handleOf(3), 0);
    EXPECT_EQ(handleOf(4), 0);
    EXPECT_EQ(layer().current(), 0);
    EXPECT_EQ(layer().previous(), 0);
}

TEST_F(SceneGadgetBackgroundTest, TileFramesSweepDiagonallyFromTheTopLeft) {
    struct Case {
        double length, left;
        int row, column;
        bool covering;
        int frame;
    };
    // For the top-left tile with T 30, p rises from 0 at t 30 to 1 at t 15, for example t 26 gives
    // 4/15. The far corner waits until t 15 and reaches 1 at t 0. Covering maps p 0 to 1 onto
    // frames 2 to 13, and uncovering onto frames 14 to 25.
    const Case cases[] = {
        {30, 30, 0, 0, true, 2},    // not started
        {30, 29, 0, 0, true, 3},    // p = 0.067
        {30, 26, 0, 0, true, 6},    // p = 0.27
        {30, 15, 0, 0, true, 13},   // p = 1: done half-way through
        {30, 16, 21, 39, true, 2},  // the far corner starts only half-way
        {30, 10, 21, 39, true, 7},  // p = 0.335
        {30, 0, 21, 39, true, 13},  // everything covered at the end
        {10, 10, 0, 0, false, 14},  // uncovering starts fully covered
        {10, 8, 0, 0, false, 19},   // p = 0.4
        {10, 0, 21, 39, false, 25}, // everything uncovered at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "T " << c.length << " t " << c.left << " tile " << c.row << "," << c.column);
        double p = SceneGadgetBackground::sweep(c.length, c.left, c.row, c.column);
        EXPECT_EQ(c.covering ? SceneGadgetBackground::coverFrame(p) : SceneGadgetBackground::uncoverFrame(p),
                  c.frame);
    }
}

TEST_F(SceneGadgetBackgroundTest, TheWipeCoversHoldsAndUncovers) {
    layer().show(1, 0);
    layer().show(2, 1);

    // First frame: the old picture, then the first covering tiles fading in with their progress.
    drawFrame();
    ASSERT_FALSE(platform.draws.empty());
    EXPECT_EQ(pictureOf(platform.draws[0]), "resource\\bg\\bg001.jpg");
    const auto* corner = tileAt(0, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->handle, handleOfImage(3));
    EXPECT_EQ(corner->blend, BlendMode::Alpha);
    EXPECT_EQ(corner->blendParam, 17); // p = 1/15
    EXPECT_EQ(tileAt(21, 39), nullptr) << "tiles that have not started are not drawn";

    // Hold: every tile fully covered and opaque, no picture under them.
    drawFrames(29);
    drawFrame();
    EXPECT_EQ(layer().state().coverTimer, 0);
    EXPECT_EQ(tileDraws(), 40 * 22);
    for (const auto& d : platform.draws) {
        EXPECT_EQ(d.handle, handleOfImage(13));
        EXPECT_EQ(d.blendParam, 255);
    }

    // Uncover: the new picture under tiles that fade with the timer.
    drawFrames(19);
    drawFrame();
    EXPECT_EQ(layer().state().uncoverTimer, 9);
    EXPECT_EQ(pictureOf(platform.draws[0]), "resource\\bg\\bg002.jpg");
    ASSERT_NE(tileAt(21, 39), nullptr);
    EXPECT_EQ(tileAt(21, 39)->blendParam, 229); // 9 / 10

    // Once the uncover ends, only the new picture is drawn, with no blending.
    drawFrames(9);
    drawFrame();
    ASSERT_EQ(platform.draws.size(), 1u);
    EXPECT_EQ(pictureOf(platform.draws[0]), "resource\\bg\\bg002.jpg");
    EXPECT_EQ(platform.draws[0].blend, BlendMode::None);
}

TEST_F(SceneGadgetBackgroundTest, CrossFadeBlendsTheTwoPicturesByTheCoverTimer) {
    layer().show(1, 0);
    layer().show(2, 2);
    drawFrame();
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(pictureOf(platform.draws[0]), "resource\\bg\\bg001.jpg");
    // The cross-fade splits alpha by the cover timer: 255 × 29/30 truncates to 246 for the old
    // picture, and 255/30 truncates to 8 for the new one.
    EXPECT_EQ(platform.draws[0].blendParam, 246); // 29 / 30
    EXPECT_EQ(pictureOf(platform.draws[1]), "resource\\bg\\bg002.jpg");
    EXPECT_EQ(platform.draws[1].blendParam, 8);

    drawFrames(29);
    ASSERT_EQ(platform.draws.size(), 1u);
    EXPECT_EQ(pictureOf(platform.draws[0]), "resource\\bg\\bg002.jpg");
    EXPECT_EQ(platform.draws[0].blendParam, 255);
}

TEST_F(SceneGadgetBackgroundTest, EventPictureFadesTheNewStillInOverTheOldOneAtItsOffset) {
    SceneGadgetBackgroundEventCg& still = gadgets->eventCg2;
    for (int k : {3, 4}) {
        ImageStillDetailRecord& record = tables->imageStillDetail[static_cast<size_t>(k)];
        record.valid = true;
        record.stillTexts[0] = "resource\\still\\s" + std::to_string(k) + ".png";
    }
    // The offsets move the new still's 1280 by 720 rectangle to (-20, 10).
    still.offsetX = -20;
    still.offsetY = 10;
    still.show(3, 0);
    // For the event picture, mode 1 is a fade: the old still is drawn opaque and the new one at 8.
    still.show(4, 1);

    platform.clearRecords();
    still.drawPicture();
    ASSERT_EQ(platform.draws.size(), 2u);
    EXPECT_EQ(sheetOf(platform.draws[0].handle), "resource\\still\\s3.png");
    EXPECT_EQ(platform.draws[0].blend, BlendMode::None);
    EXPECT_EQ(sheetOf(platform.draws[1].handle), "resource\\still\\s4.png");
    EXPECT_EQ(platform.draws[1].blendParam, 8);
    EXPECT_EQ(rect(platform.draws[1]), (std::vector<int>{-20, 10, 1260, 730}));

    // As with backgrounds, showing a third still releases the one before the previous; still 4,
    // now the previous, keeps its handle.
    still.show(5, 0); // still 3 is no longer needed; 4 still is
    EXPECT_EQ(tables->imageStillDetail[3].handle, 0);
    EXPECT_GT(tables->imageStillDetail[4].handle, 0);
}

} // namespace
