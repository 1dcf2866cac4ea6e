#include "app/GameSystems.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The scenes over empty tables and a recording platform; every Scene row fades in one frame.
class CoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    }
    // One frame of one scene: its update (with nothing above it) and its draw.
    static void step(SceneBase& scene) {
        scene.update(false);
        scene.drawScene();
    }
    // Frames from open until the scene starts closing, delivering a click on the frames asked for.
    static int framesUntilClosing(SceneBase& scene, const std::vector<int>& clickFrames = {}) {
        scene.open();
        for (int frame = 1; frame < 5000; ++frame) {
            step(scene);
            if (std::find(clickFrames.begin(), clickFrames.end(), frame) != clickFrames.end())
                scene.handleCommand(3);
            if (scene.param().closing) return frame;
        }
        return -1;
    }
    void holdKey(int key) {
        RawInput in{};
        in.keys[key] = 1;
        sys->gadget.controller.sample(in);
        sys->gadget.controller.buildCommands();
        sys->gadget.controller.inputAvailable = true;
    }

    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
};

TEST_F(CoverTest, BannersComeInHoldAndGoAwayAndAClickHalvesTheHold) {
    struct Case {
        SceneCoverBanner* cover;
        double in, hold, out;
    };
    ManagerScene& s = sys->scene;
    const Case cases[] = {
        {&s.coverStageStart, 30, 120, 30},
        {&s.coverStageEnd, 30, 240, 30},
        {&s.coverCaution, 60, 180, 60},
    };
    for (const Case& c : cases) {
        c.cover->open();
        EXPECT_EQ(c.cover->inLeft, c.in);
        EXPECT_EQ(c.cover->holdLeft, c.hold);
        EXPECT_EQ(c.cover->outLeft, c.out);
        // The phases run in the draws; the tick after the last one closes the cover.
        EXPECT_EQ(framesUntilClosing(*c.cover), c.in + c.hold + c.out + 1) << c.in << " " << c.hold;
        c.cover->onClosed();
        c.cover->param().active = c.cover->param().closing = false;

        // A click after the first frame of the hold halves the hold that is left.
        int firstHold = static_cast<int>(c.in) + 1;
        int shortened = framesUntilClosing(*c.cover, {firstHold});
        EXPECT_EQ(shortened, firstHold + std::ceil((c.hold - 1) / 2) + c.out + 1) << c.in << " " << c.hold;
        c.cover->param().active = c.cover->param().closing = false;
    }
}

TEST_F(CoverTest, RepeatedClicksShortenABannerHoldGeometrically) {
    SceneCoverStageStart& cover = sys->scene.coverStageStart;
    std::vector<int> everyFrame;
    for (int f = 31; f < 200; ++f) everyFrame.push_back(f);
    int frames = framesUntilClosing(cover, everyFrame);
    // 120 halves to below one frame in seven clicks; coming in and going away keep their 30.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 30 + 8 + 30 + 2);
}

TEST_F(CoverTest, TheBandGrowsToTheWholeScreenAndShrinksAgain) {
    ImageRecord& band = sys->tables.image[SceneCoverStageStart::kBandImage];
    band.handle = 777;
    band.cellWidth = 1280;
    band.cellHeight = 360;
    SceneCoverStageStart& cover = sys->scene.coverStageStart;
    cover.open();
    std::vector<int> heights;
    for (int frame = 0; frame < 180; ++frame) {
        platform.draws.clear();
        step(cover);
        for (const auto& d : platform.draws)
            if (d.handle == 777) heights.push_back(d.y2 - d.y1);
    }
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.front(), 24); // 1/30 of 720
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 720);
    EXPECT_LT(heights.back(), 720);
    for (size_t i = 1; i < 30; ++i) EXPECT_GT(heights[i], heights[i - 1]);
}

TEST_F(CoverTest, GameOverAsksForTheSoftResetOnceItHasGoneAway) {
    SceneCoverGameOver& cover = sys->scene.coverGameOver;
    cover.open();
    int frame = 0;
    while (!sys->gadget.softResetRequested && frame < 1000) {
        step(cover);
        ++frame;
    }
    EXPECT_EQ(frame, 30 + 180 + 30 + 1);
    EXPECT_TRUE(cover.param().active) << "the cover stays until the reset closes every scene";
}

TEST_F(CoverTest, BannerTextsDriftSlowlyAndGameOverVeilsItsBandBeforeTheText) {
    // Font 4 with one glyph: every character draws it, cut from the font's own sheet.
    FontRecord& font = sys->tables.font[4];
    font.valid = true;
    font.index = 4;
    font.fullWidthAdvance = 20;
    font.halfWidthAdvance = 10;
    font.size = 24;
    sys->tables.fontCache[0].valid = true;
    sys->tables.fontCache[0].codeLow = 0x1F;
    sys->tables.fontCache[0].codeHigh = 0xFF;
    for (int band : {SceneCoverGameOver::kBandImage, SceneCoverStageEnd::kBandImage}) {
        ImageRecord& record = sys->tables.image[static_cast<size_t>(band)];
        record.handle = 7000 + band;
        record.cellWidth = 1280;
        record.cellHeight = 360;
    }
    auto isGlyph = [&](const RecordingPlatform::DrawCall& d) {
        const RecordingPlatform::ImageInfo* info = platform.image(d.handle);
        const RecordingPlatform::ImageInfo* sheet = info ? platform.image(info->source) : nullptr;
        return sheet && sheet->path == "font\\image_font04_0.png";
    };

    struct Case {
        SceneCoverBanner* cover;
        int bandImage;
        int textX; // where the text stands before it drifts
    };
    const Case cases[] = {
        {&sys->scene.coverGameOver, SceneCoverGameOver::kBandImage, 479},
        {&sys->scene.coverStageEnd, SceneCoverStageEnd::kBandImage, 456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textX);
        c.cover->open();
        // Frames counted from open; the first 30 bring the band in, and from then on `scroll`
        // grows by 10 a frame: the text moves one pixel per four frames.
        std::vector<int> textX;
        for (int frame = 1; frame <= 235; ++frame) {
            platform.draws.clear();
            step(*c.cover);
            if (frame != 35 && frame != 100 && frame != 200 && frame != 235) continue;
            const auto& draws = platform.draws;
            auto glyph = std::find_if(draws.begin(), draws.end(), isGlyph);
            ASSERT_NE(glyph, draws.end()) << frame;
            textX.push_back(glyph->x1 + 5); // a glyph cell starts 5 pixels left of its character
            auto band = std::find_if(draws.begin(), draws.end(),
                                     [&](const auto& d) { return d.handle == 7000 + c.bandImage; });
            ASSERT_NE(band, draws.end()) << frame;
            EXPECT_LT(band, glyph) << "the text is drawn over the band";
            if (c.cover == &sys->scene.coverGameOver) {
                auto veil = std::find_if(draws.begin(), draws.end(), [](const auto& d) {
                    return d.kind == RecordingPlatform::DrawKind::Box && d.x2 - d.x1 == 1280;
                });
                ASSERT_NE(veil, draws.end()) << frame;
                EXPECT_LT(band, veil) << "band first, then the black box";
                EXPECT_LT(veil, glyph) << "then the text";
            }
        }
        const int x = c.textX;
        EXPECT_EQ(textX, (std::vector<int>{x + 1, x + 17, x + 42, x + 51}));
        c.cover->param().active = c.cover->param().closing = false;
    }
}

TEST_F(CoverTest, TheSceneChangeCoverTakes165FramesWithoutInputAndFewerWithAHeldKey) {
    SceneCoverSceneChange& cover = sys->scene.coverSceneChange;
    sys->scene.params().placeName = "-";
    cover.open();
    step(cover); // the one frame of fading in takes no commands
    int ticks = 0;
    while (!cover.param().closing && ticks < 1000) {
        holdKey(0); // nothing held: the tick alone
        step(cover);
        ++ticks;
        EXPECT_FALSE(sys->gadget.controller.inputAvailable) << "the scenes below get no input";
    }
    EXPECT_EQ(ticks, 165);

    cover.param().active = cover.param().closing = false;
    cover.open();
    step(cover);
    ticks = 0;
    while (!cover.param().closing && ticks < 1000) {
        holdKey(57); // Space: command 7 on every frame
        step(cover);
        ++ticks;
    }
    // Three frames a tick instead of two: 90 / 3 + 210 / 3 + 30 / 3, give or take a phase edge.
    EXPECT_GE(ticks, 110) << "each delivered command takes one more frame off the running phase";
    EXPECT_LE(ticks, 112);
}

TEST_F(CoverTest, TheOpeningShowsItsTenPagesInOrderAndAClickEndsOnlyAHold) {
    for (int k = 797; k <= 807; ++k) {
        ImageRecord& page = sys->tables.image[static_cast<size_t>(k)];
        page.handle = 5000 + k;
        page.cellWidth = 1280;
        page.cellHeight = 720;
    }
    SceneCoverOpening& cover = sys->scene.coverOpening;
    cover.open();
    std::vector<int> shown; // page pictures in the order they first appear
    int frames = 0;
    while (!cover.param().closing && frames < 5000) {
        platform.draws.clear();
        step(cover);
        ++frames;
        // A click once the page is in: its hold ends, its fades run in full.
        if (cover.inLeft < 1 && cover.holdLeft > 0) cover.handleCommand(3);
        for (const auto& d : platform.draws)
            if (d.handle > 5000 && (shown.empty() || shown.back() != d.handle - 5000))
                shown.push_back(d.handle - 5000);
    }
    EXPECT_EQ(shown, (std::vector<int>{797, 798, 799, 800, 801, 802, 803, 804, 805, 806}));
    // 30 in and 30 out per page, a frame of hold ended by the click, the tick turning the page.
    EXPECT_GE(frames, 10 * 60);
    EXPECT_LE(frames, 10 * 63);
    EXPECT_EQ(SceneCoverOpening::pageImage(0), 807);
}

TEST_F(CoverTest, TheStaffRollFinishesAfterItsEndTextAndStartsTheEndingOnce) {
    sys->save.game.stage = 8;
    SceneStaffRoll& roll = sys->scene.staffRoll;
    roll.open();
    int frames = 0;
    while (!roll.finished && frames < 20000) {
        step(roll);
        ++frames;
    }
    ASSERT_TRUE(roll.finished);
    // The end text comes up at y 730 - 1 and stops at 300; it must be on screen 600 frames.
    EXPECT_GE(roll.endFrames, SceneStaffRoll::kFinishFrames);
    for (int i = 0; i < 3; ++i) step(roll);
    EXPECT_EQ(sys->event.startedEvents(), std::vector<int>{188});
    EXPECT_FALSE(roll.handleCommand(0)) << "a finished roll lets the tick through";
}

TEST_F(CoverTest, TheGuideOverlayFreesEveryPictureAfterItsFadeAndNeverClaims) {
    SceneUpperGuide& guide = sys->scene.upperGuide;
    sys->scene.params().guideRequest = 7;
    guide.open();
    EXPECT_EQ(sys->scene.params().guideRequest, 0);
    for (int frame = 0; frame < 30; ++frame) step(guide);
    for (int k = 1; k <= SceneUpperGuide::kGuideCount; ++k) EXPECT_EQ(guide.fadeLeft(k), 0);
    EXPECT_FALSE(guide.handleCommand(3));
}

} // namespace

namespace {

// Once a page is in, Return ends its hold as a click does, and a right click (Backspace is one
// too) skips the rest of the story.
TEST_F(CoverTest, TheOpeningTurnsPagesByReturnAndARightClickSkipsTheRest) {
    SceneCoverOpening& cover = sys->scene.coverOpening;
    cover.open();
    auto stepUntilIn = [&] {
        for (int i = 0; i < 100 && !(cover.inLeft < 1 && cover.holdLeft > 0); ++i) step(cover);
    };
    stepUntilIn();
    cover.handleCommand(Command::KeyDecide);
    EXPECT_EQ(cover.holdLeft, 0) << "the first page goes away at once";
    int frames = 0;
    while (cover.page() == 1 && frames++ < 100) step(cover);
    ASSERT_EQ(cover.page(), 2);
    stepUntilIn();
    cover.handleCommand(Command::RightClick);
    frames = 0;
    while (!cover.param().closing && frames++ < 100) step(cover);
    EXPECT_TRUE(cover.param().closing) << "closed after the page on show went away";
    EXPECT_LE(frames, 40);
}

} // namespace
