// The standing portraits: which side a portrait takes, how it slides and fades, its tone, and
// the blink of its eyes, as drawn on the recording platform.
#include "support/SceneGadgetFixture.h"

#include <vector>

namespace {

using Portrait = SceneGadgetCharaGraph::Portrait;

class SceneGadgetCharaGraphTest : public SceneGadgetFixture {
  protected:
    void SetUp() override {
        SceneGadgetFixture::SetUp();
        // Characters 10, 11 and 12 stand with portraits 1, 2 and 3.
        for (int c = 10; c <= 12; ++c) {
            EventCharaRecord& chara = tables->eventChara[static_cast<size_t>(c)];
            chara.valid = true;
            chara.portrait = c - 9;
            ImageCharaTatieRecord& tatie = tables->imageCharaTatie[static_cast<size_t>(c - 9)];
            tatie.valid = true;
            tatie.cellHeight = 50; // cell height
            tatie.cellWidth = 40;  // cell width
            tatie.faceX = 300;     // faceX
            tatie.faceY = 200;     // faceY
            tatie.offsetX = 10;    // offsetX
            tatie.offsetY = 5;     // offsetY
        }
        // Face 3: blinking eyes (set 2), a face base and eyebrows.
        ImageCharaTatieFaceRecord& face = tables->imageCharaTatieFace[3];
        face.valid = true;
        face.eyeSet = 2;
        face.faceBase = 1;
        face.eyebrow = 1;
        for (int k : {7, 8}) tables->imageBackground[static_cast<size_t>(k)].valid = true;
        tables->imageBackground[7].portraitTone = 1; // warm tone
        gadgets->background1.show(7, 0);
        graph().setToneBackground(&gadgets->background1);
    }

    SceneGadgetCharaGraph& graph() { return gadgets->portraits; }
    const Portrait& portraitOf(int chara) {
        for (const Portrait& p : graph().portraits())
            if (p.chara == chara) return p;
        static const Portrait none{};
        return none;
    }
    void drawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.clearRecords();
            graph().drawPortraits();
        }
    }
    int bodyOf(int chara) { return graphics->loadTatie(chara - 9).body; }
};

TEST_F(SceneGadgetCharaGraphTest, APortraitWithoutSideTakesTheSideOppositeTheLastOne) {
    graph().showPortrait(10, 3, 0);
    ASSERT_EQ(graph().portraits().size(), 1u);
    EXPECT_EQ(portraitOf(10).side, SceneGadgetCharaGraph::kRight) << "an empty list starts on the right";
    EXPECT_EQ(portraitOf(10).x, 710);
    EXPECT_EQ(portraitOf(10).alpha, 0);
    EXPECT_TRUE(portraitOf(10).entering);

    graph().showPortrait(11, 3, 0);
    EXPECT_EQ(portraitOf(11).side, SceneGadgetCharaGraph::kLeft);
    EXPECT_EQ(portraitOf(11).x, -200);
    EXPECT_TRUE(portraitOf(10).entering) << "the other side is not disturbed";

    graph().showPortrait(12, 3, 0);
    EXPECT_EQ(portraitOf(12).side, SceneGadgetCharaGraph::kRight);
    EXPECT_FALSE(portraitOf(10).entering) << "the portrait standing there makes room";
    EXPECT_TRUE(portraitOf(11).entering);

    graph().showPortrait(0, 3, 1);
    graph().showPortrait(-1, 3, 1);
    EXPECT_EQ(graph().portraits().size(), 3u);
}

TEST_F(SceneGadgetCharaGraphTest, ShowingTheSameCharacterAgainOnlyChangesItsFaceAndSide) {
    graph().showPortrait(10, 3, 0);
    drawFrames(40);
    ASSERT_EQ(portraitOf(10).x, 495);
    const std::vector<int> placed = rect(drawsOf(bodyOf(10)).at(0));

    graph().showPortrait(10, 4, 0);
    EXPECT_EQ(graph().portraits().size(), 1u);
    EXPECT_EQ(portraitOf(10).face, 4);
    EXPECT_EQ(portraitOf(10).x, 495) << "no new slide-in";
    graph().showPortrait(10, 3, 0);
    drawFrames(1);
    EXPECT_EQ(rect(drawsOf(bodyOf(10)).at(0)), placed);

    // Moving it to the left sends the portrait standing there away.
    graph().showPortrait(11, 3, SceneGadgetCharaGraph::kLeft);
    graph().showPortrait(10, 3, SceneGadgetCharaGraph::kLeft);
    EXPECT_EQ(portraitOf(10).side, SceneGadgetCharaGraph::kLeft);
    EXPECT_FALSE(portraitOf(11).entering);
    EXPECT_EQ(graph().sideOf(10), SceneGadgetCharaGraph::kLeft);
    EXPECT_EQ(graph().sideOf(12), 0);
}

TEST_F(SceneGadgetCharaGraphTest, PortraitsSlideInFadeAndTakeTheBackgroundsTone) {
    graph().showPortrait(10, 3, 0);
    drawFrames(1);
    auto bodies = drawsOf(bodyOf(10));
    ASSERT_EQ(bodies.size(), 1u);
    // x = 710 + (495 - 710) / 3, shifted by the portrait's offsets; the body square is 840 wide.
    EXPECT_EQ(rect(bodies[0]), (std::vector<int>{648, -80, 648 + 840, -80 + 840}));
    EXPECT_EQ(bodies[0].blend, BlendMode::Alpha);
    EXPECT_EQ(bodies[0].blendParam, 63);
    EXPECT_EQ(std::vector<int>({bodies[0].red, bodies[0].green, bodies[0].blue}),
              std::vector<int>({245, 225, 225}));
    EXPECT_EQ(platform.draws.size(), 1u) << "no face parts over a half-transparent body";

    drawFrames(40);
    bodies = drawsOf(bodyOf(10));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].x1, 505);
    EXPECT_EQ(bodies[0].blendParam, 255);
    EXPECT_GT(platform.draws.size(), 1u) << "face parts once opaque";

    // A background without a tone, and no picture at all, leave the colours alone.
    gadgets->background1.show(8, 0);
    drawFrames(1);
    EXPECT_EQ(drawsOf(bodyOf(10)).at(0).green, 255);
    gadgets->background1.show(0, 0);
    drawFrames(1);
    EXPECT_EQ(drawsOf(bodyOf(10)).at(0).green, 255);

    // No background at all: nothing is drawn, but time goes on.
    graph().setToneBackground(nullptr);
    int before = graph().frameCounter();
    drawFrames(1);
    EXPECT_TRUE(platform.draws.empty());
    EXPECT_EQ(graph().frameCounter(), before + 1);
}

TEST_F(SceneGadgetCharaGraphTest, DismissedPortraitsLeaveOnBothSidesAndAreRemoved) {
    graph().showPortrait(10, 3, SceneGadgetCharaGraph::kRight);
    graph().showPortrait(11, 3, SceneGadgetCharaGraph::kLeft);
    drawFrames(40);
    graph().dismissAll();
    drawFrames(30);
    EXPECT_TRUE(graph().portraits().empty());

    graph().showPortrait(10, 3, 0);
    graph().showPortrait(11, 3, 0);
    graph().eraseAll();
    EXPECT_TRUE(graph().portraits().empty());
    graph().showPortrait(12, 3, 0);
    EXPECT_EQ(portraitOf(12).side, SceneGadgetCharaGraph::kRight);
}

TEST_F(SceneGadgetCharaGraphTest, EyesBlinkOnACycleShiftedPerPosition) {
    struct Case {
        int tick, step;
    };
    for (const Case& c :
         std::vector<Case>{{0, 1}, {3, 1}, {4, 2}, {10, 2}, {11, 1}, {13, 1}, {14, 0}, {239, 0}})
        EXPECT_EQ(SceneGadgetCharaGraph::blinkStep(c.tick), c.step) << "tick " << c.tick;

    // Face 28 is never drawn, nor faces outside 1 … 49.
    graph().showPortrait(12, 28, SceneGadgetCharaGraph::kLeft);
    drawFrames(30);
    EXPECT_EQ(graph().portraits().size(), 1u);
    EXPECT_TRUE(platform.draws.empty());
    graph().showPortrait(12, 50, SceneGadgetCharaGraph::kLeft);
    drawFrames(1);
    EXPECT_TRUE(platform.draws.empty());

    // The eyebrows follow the eyelids down by 3 pixels per blink step: closed for the first
    // portrait in the list, open for the second (body top -80, faceY 200).
    graph().eraseAll();
    graph().showPortrait(10, 3, SceneGadgetCharaGraph::kRight);
    graph().showPortrait(11, 3, SceneGadgetCharaGraph::kLeft);
    drawFrames(30); // fully shown
    drawFrames(240 - (graph().frameCounter() % 240) + 6);
    ASSERT_EQ(graph().frameCounter() % 240, 6);
    auto browsOf = [this](int chara) { return drawsOf(graphics->loadTatie(chara - 9).partsB[0]); };
    ASSERT_EQ(browsOf(10).size(), 1u);
    ASSERT_EQ(browsOf(11).size(), 1u);
    EXPECT_EQ(browsOf(10)[0].y1, -80 + 200 + 6);
    EXPECT_EQ(browsOf(11)[0].y1, -80 + 200);
}

} // namespace
