// The image families of ManagerGraphics: when each loads, what it cuts, what it releases, and
// what a bad record number does (nothing).
#include "platform/Random.h"
#include "support/GraphicsFixture.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

using DrawKind = RecordingPlatform::DrawKind;

// Tests load, cut and release of each image family on the recording platform. They use
// GraphicsFixture's tables unchanged.
class GraphicsFamiliesTest : public GraphicsFixture {};

// Records 0, 120, -1 and 5000 neither load nor draw. Record 7 loads bg007.jpg on its first draw
// and reuses it on the second.
TEST_F(GraphicsFamiliesTest, BackgroundsLoadOnFirstDrawAndOnlyInsideTheTable) {
    for (int k : {0, 120, -1, 5000}) graphics->drawBackground(k);
    EXPECT_TRUE(platform.imageLoads.empty());
    EXPECT_TRUE(platform.draws.empty());

    graphics->drawBackground(7);
    graphics->drawBackground(7);
    ASSERT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\bg\\bg007.jpg"}));
    ASSERT_EQ(platform.draws.size(), 2u);
    // A background is stretched over the 1280 by 720 screen from the corner and drawn opaque.
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{0, 0, 1280, 720}));
    EXPECT_FALSE(platform.draws[0].transparent);

    // Released, it is loaded again by the next draw.
    int first = tables->imageBackground[7].handle;
    // Release zeroes the record's handle and deletes the picture, so the next draw loads the file
    // a second time.
    graphics->releaseBackgrounds(7);
    EXPECT_EQ(tables->imageBackground[7].handle, 0);
    EXPECT_TRUE(platform.image(first)->deleted);
    graphics->drawBackground(7);
    EXPECT_EQ(platform.imageLoads.size(), 2u);
}

TEST_F(GraphicsFamiliesTest, AMissingBackgroundIsLookedForOnceAndNeverDrawn) {
    platform.missingFiles.insert("resource\\bg\\bg119.jpg");
    graphics->drawBackground(119);
    graphics->drawBackground(119);
    EXPECT_EQ(platform.imageLoads.size(), 1u);
    EXPECT_TRUE(platform.draws.empty());
    // A failed load leaves -1 in the record, and that -1 keeps later draws from trying the file
    // again.
    EXPECT_EQ(tables->imageBackground[119].handle, -1);
}

TEST_F(GraphicsFamiliesTest, ReleasingAllBackgroundsLeavesRecordZeroAlone) {
    tables->imageBackground[0].handle = 55; // not a background: record 0 is never drawn
    graphics->drawBackground(1);
    graphics->drawBackground(119);
    // A release of -1 clears records 1 and 119. A second call with 120 follows, and record 0 still
    // holds 55 after both.
    graphics->releaseBackgrounds(-1);
    graphics->releaseBackgrounds(120);
    EXPECT_EQ(tables->imageBackground[1].handle, 0);
    EXPECT_EQ(tables->imageBackground[119].handle, 0);
    EXPECT_EQ(tables->imageBackground[0].handle, 55);
}

// A still's file comes from the first text of its detail record, here op003.jpg for record 3.
TEST_F(GraphicsFamiliesTest, StillsLoadTheirNamedFileAndSkipZeroAndMinusOne) {
    tables->imageStillDetail[3].stillTexts[0] = "resource\\still\\op003.jpg";
    tables->imageStillDetail[0].stillTexts[0] = "resource\\still\\zero.jpg";
    // Record 0, though it names a file, and records -1, -7 and 2500 neither load nor draw.
    for (int k : {0, -1, -7, 2500}) graphics->drawStill(k, 0, 0);
    EXPECT_TRUE(platform.imageLoads.empty());
    EXPECT_TRUE(platform.draws.empty());

    graphics->drawStill(3, -40, 12);
    graphics->drawStill(3, 0, 0);
    EXPECT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\still\\op003.jpg"}));
    ASSERT_EQ(platform.draws.size(), 2u);
    // The still keeps a 1280 by 720 size from the given corner: (-40, 12) ends at (1240, 732).
    EXPECT_EQ(rect(platform.draws[0]), (std::vector<int>{-40, 12, 1240, 732}));
    EXPECT_FALSE(platform.draws[0].transparent);

    // A still whose file is missing draws nothing and is not looked for again.
    tables->imageStillDetail[4].stillTexts[0] = "resource\\still\\gone.jpg";
    platform.missingFiles.insert("resource\\still\\gone.jpg");
    graphics->drawStill(4, 0, 0);
    graphics->drawStill(4, 0, 0);
    // Record 4, drawn twice, adds one load and no draw to the two draws of record 3.
    EXPECT_EQ(platform.imageLoads.size(), 2u);
    EXPECT_EQ(platform.draws.size(), 2u);
}

// Plants cells of groups 5, 0 and 69 before each test, leaving their handles at 0.
class ImageGroupTest : public GraphicsFamiliesTest {
  protected:
    void SetUp() override {
        GraphicsFamiliesTest::SetUp();
        image(10, 5, 0, 0, 64, 32);
        image(11, 5, 64, 0, 16, 16);
        image(12, 5, 0, 32, 100, 8);
        image(20, 0, 8, 8, 8, 8);
        // Record 20 sits in group 0 and record 30 in group 69, the two ends of the valid range.
        image(30, 69, 1, 2, 3, 4);
    }
    // Sets the group, cell corner and cell size of image record k.
    void image(int k, int group, int x, int y, int width, int height) {
        ImageRecord& r = tables->image[static_cast<size_t>(k)];
        r.sheet = group;
        r.cellX = x;
        r.cellY = y;
        r.cellWidth = width;
        r.cellHeight = height;
    }
    int handleOf(int k) const { return tables->image[static_cast<size_t>(k)].handle; }
};

TEST_F(ImageGroupTest, AGroupIsCutOnceFromItsSheetWhichIsThenDeleted) {
    graphics->loadImageGroup(5);
    graphics->loadImageGroup(5);
    // The second request for group 5 does nothing: there is one load, of the sheet named by the
    // group number in two digits.
    ASSERT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\cg\\imagearchive_05.png"}));
    EXPECT_TRUE(graphics->imageGroupLoaded(5));
    EXPECT_EQ(cellOf(handleOf(10)), (std::vector<int>{0, 0, 64, 32}));
    EXPECT_EQ(cellOf(handleOf(11)), (std::vector<int>{64, 0, 16, 16}));
    EXPECT_EQ(cellOf(handleOf(12)), (std::vector<int>{0, 32, 100, 8}));
    EXPECT_EQ(sheetOf(handleOf(10)), "resource\\cg\\imagearchive_05.png");
    // After cutting, the sheet the cells came from is deleted, while the cells stay.
    EXPECT_TRUE(platform.image(platform.image(handleOf(10))->source)->deleted);
    EXPECT_EQ(handleOf(20), 0); // other groups untouched
    EXPECT_EQ(handleOf(30), 0);
}

TEST_F(ImageGroupTest, GroupsOutsideZeroToSixtyNineDoNothing) {
    image(40, 70, 0, 0, 1, 1);
    image(41, -1, 0, 0, 1, 1);
    // Group numbers of 70 and above or below 0 are refused for both load and release. Records 40
    // and 41 carry such numbers and stay uncut.
    for (int s : {70, 71, -1, -5, 100000}) graphics->loadImageGroup(s);
    for (int s : {70, -2, -100}) graphics->releaseImageGroups(s);
    EXPECT_TRUE(platform.imageLoads.empty());
    EXPECT_EQ(handleOf(40), 0);
    EXPECT_EQ(handleOf(41), 0);
    EXPECT_EQ(graphics->loadedGroupCount(), 0);
}

TEST_F(ImageGroupTest, ARecordThatAlreadyHasAHandleIsNotCutAgain) {
    tables->image[11].handle = 9999;
    tables->image[12].handle = -1; // a failed cut is tried again
    graphics->loadImageGroup(5);
    EXPECT_EQ(handleOf(11), 9999);
    // Handle -1 counts as not cut, so record 12 gets a new positive handle while record 11 keeps
    // 9999.
    EXPECT_GT(handleOf(12), 0);
    EXPECT_NE(handleOf(12), 9999);
}

TEST_F(ImageGroupTest, ReleasingAllGroupsKeepsGroupZero) {
    for (int s : {0, 5, 69}) graphics->loadImageGroup(s);
    int groupZeroHandle = handleOf(20);
    int groupFiveHandle = handleOf(10);
    // -1 releases every group except 0. Group 0's cells keep their handles, and it stays marked
    // loaded.
    graphics->releaseImageGroups(-1);
    EXPECT_EQ(handleOf(20), groupZeroHandle);
    EXPECT_TRUE(graphics->imageGroupLoaded(0));
    EXPECT_EQ(handleOf(10), 0);
    EXPECT_EQ(handleOf(30), 0);
    // Releasing a group deletes the cut cells themselves, not only the sheet.
    EXPECT_TRUE(platform.image(groupFiveHandle)->deleted);
    EXPECT_FALSE(graphics->imageGroupLoaded(5));
    EXPECT_FALSE(graphics->imageGroupLoaded(69));

    // Released groups are cut afresh on the next request; releasing group 0 by name works.
    graphics->loadImageGroup(5);
    // The recut cell gets a newer handle, larger than the released one.
    EXPECT_GT(handleOf(10), groupFiveHandle);
    // Naming group 0 explicitly does release it.
    graphics->releaseImageGroups(0);
    EXPECT_EQ(handleOf(20), 0);
}

TEST_F(ImageGroupTest, AMissingSheetLeavesItsImagesFailedAndDrawnAsNothing) {
    platform.missingFiles.insert("resource\\cg\\imagearchive_05.png");
    graphics->loadImageGroup(5);
    EXPECT_EQ(handleOf(10), -1);
    // Each cell of a group whose sheet is missing is set to -1, yet the group still counts as
    // loaded.
    EXPECT_TRUE(graphics->imageGroupLoaded(5));
}

TEST_F(GraphicsFamiliesTest, FaceVariantsOutsideOneToThreeAreMinusOneWithoutLoading) {
    // Variants 0, 4 and -1 and characters 500 and -1 give -1 before any file is touched.
    for (auto [chara, variant] : std::vector<std::pair<int, int>>{{5, 0}, {5, 4}, {5, -1}, {500, 1}, {-1, 2}})
        EXPECT_EQ(graphics->faceHandle(chara, variant), -1) << chara << "/" << variant;
    EXPECT_TRUE(platform.imageLoads.empty());

    int face = graphics->faceHandle(59, 2);
    EXPECT_EQ(graphics->faceHandle(59, 2), face);
    // Character 59, variant 2 loads i059_02.png once, and the second call returns the same handle.
    EXPECT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\chara_s\\i059_02.png"}));
}

// The dot sheet is cut into 48 by 64 cells, with frames along x and directions along y: direction
// 2, frame 1 starts at (48, 128).
TEST_F(GraphicsFamiliesTest, DotSheetIsCutIntoAWalkCycleOnce) {
    tables->imageCharaDot[60].cellWidth = 48;  // cell width
    tables->imageCharaDot[60].cellHeight = 64; // cell height
    int first = graphics->dotHandle(60, 0, 0);
    ASSERT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\charadot\\dot060.png"}));
    for (int direction = 0; direction < 4; ++direction) {
        for (int frame = 0; frame < 3; ++frame) {
            int h = graphics->dotHandle(60, direction, frame);
            EXPECT_EQ(cellOf(h), (std::vector<int>{frame * 48, direction * 64, 48, 64}))
                << "direction " << direction << " frame " << frame;
        }
        // Frame 3 reuses the frame 1 cell, giving the walk order 0, 1, 2, 1.
        EXPECT_EQ(graphics->dotHandle(60, direction, 3), graphics->dotHandle(60, direction, 1));
    }
    EXPECT_EQ(graphics->dotHandle(60, 0, 0), first);
    EXPECT_EQ(platform.imageLoads.size(), 1u);
    // The sheet stays loaded.
    EXPECT_FALSE(platform.image(platform.image(first)->source)->deleted);

    // Direction 7 or -1, frame 4, or characters 500 and -1 return -1 without another load.
    for (auto [chara, direction, frame] :
         std::vector<std::array<int, 3>>{{60, 7, 0}, {60, -1, 0}, {60, 0, 4}, {500, 0, 0}, {-1, 0, 0}})
        EXPECT_EQ(graphics->dotHandle(chara, direction, frame), -1);
    EXPECT_EQ(platform.imageLoads.size(), 1u);
}

TEST_F(GraphicsFamiliesTest, AMissingDotSheetIsLookedForOnce) {
    platform.missingFiles.insert("resource\\charadot\\dot003.png");
    EXPECT_EQ(graphics->dotHandle(3, 2, 1), -1);
    EXPECT_EQ(graphics->dotHandle(3, 0, 0), -1);
    // A missing sheet makes every direction and frame -1 after a single attempt.
    EXPECT_EQ(platform.imageLoads.size(), 1u);
}

class TatieTest : public GraphicsFamiliesTest {
  protected:
    void SetUp() override {
        GraphicsFamiliesTest::SetUp();
        // Record 61 gets a 120 by 90 cell, a face position and an offset, which loadTatie copies
        // into the slot.
        ImageCharaTatieRecord& r = tables->imageCharaTatie[61];
        r.cellHeight = 90; // H
        r.cellWidth = 120; // W
        r.faceX = 300;     // faceX
        r.faceY = 200;     // faceY
        r.offsetX = 15;
        r.offsetY = 25;
    }
};

TEST_F(TatieTest, PortraitPartsAreCellsOfTheGridRightOfTheBody) {
    const TatieSlot& slot = graphics->loadTatie(61);
    ASSERT_TRUE(slot.loaded);
    EXPECT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\chara_t\\t061.png"}));
    EXPECT_EQ(slot.faceX, 300);
    EXPECT_EQ(slot.faceY, 200);
    EXPECT_EQ(slot.cellWidth, 120);
    EXPECT_EQ(slot.cellHeight, 90);
    EXPECT_EQ(slot.offsetX, 15);
    EXPECT_EQ(slot.offsetY, 25);
    // The body is the 840 by 840 square at the sheet's corner. Every part is a 120 by 90 cell
    // counted from x 840.
    EXPECT_EQ(cellOf(slot.body), (std::vector<int>{0, 0, 840, 840}));

    struct Case {
        const char* part;
        int handle;
        int column, row;
    };
    // The grid places of the parts: A spans columns 0 to 6 in rows 0 and 1, and B lies in row 2. C
    // takes columns 6 and 7 of rows 3 and 4, with the row changing first. D is column 5 of row 2,
    // and E takes columns 0 to 2 of rows 3 and 4. So C[2] is at (840 + 7 × 120, 3 × 90) = (1680,
    // 270).
    const Case cases[] = {
        {"A[0][0]", slot.partsA[0][0], 0, 0}, {"A[0][1]", slot.partsA[0][1], 0, 1},
        {"A[3][1]", slot.partsA[3][1], 3, 1}, {"A[6][0]", slot.partsA[6][0], 6, 0},
        {"A[6][1]", slot.partsA[6][1], 6, 1}, {"B[0]", slot.partsB[0], 0, 2},
        {"B[3]", slot.partsB[3], 3, 2},       {"C[0]", slot.partsC[0], 6, 3},
        {"C[1]", slot.partsC[1], 6, 4},       {"C[2]", slot.partsC[2], 7, 3},
        {"C[3]", slot.partsC[3], 7, 4},       {"D", slot.partD, 5, 2},
        {"E[0][0]", slot.partsE[0][0], 0, 3}, {"E[0][2]", slot.partsE[0][2], 2, 3},
        {"E[1][0]", slot.partsE[1][0], 0, 4}, {"E[1][2]", slot.partsE[1][2], 2, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellOf(c.handle), (std::vector<int>{840 + c.column * 120, c.row * 90, 120, 90})) << c.part;

    // Cut once; the sheet stays loaded.
    EXPECT_EQ(&graphics->loadTatie(61), &slot);
    // A second loadTatie returns the same slot without loading again. Unlike an image group's
    // sheet, the portrait sheet is not deleted.
    EXPECT_EQ(platform.imageLoads.size(), 1u);
    EXPECT_FALSE(platform.image(platform.image(slot.body)->source)->deleted);
}

TEST_F(TatieTest, RecordsOutsideTheTableGiveAnEmptySlotWithoutLoading) {
    // Characters 600, 500 and -1 get a slot with loaded false and body 0.
    for (int chara : {600, 500, -1}) {
        const TatieSlot& slot = graphics->loadTatie(chara);
        EXPECT_FALSE(slot.loaded);
        EXPECT_EQ(slot.body, 0);
    }
    EXPECT_TRUE(platform.imageLoads.empty());
}

TEST_F(TatieTest, InitialiseEmptiesEveryPortraitSlot) {
    const TatieSlot& slot = graphics->loadTatie(61);
    int body = slot.body, eyes = slot.partsA[2][1];
    graphics->initialise(tables.get());
    // initialise clears the slot in place, as the kept reference shows, and deletes its cells.
    EXPECT_FALSE(slot.loaded);
    EXPECT_EQ(slot.body, 0);
    EXPECT_TRUE(platform.image(body)->deleted);
    EXPECT_TRUE(platform.image(eyes)->deleted);
}

TEST_F(TatieTest, FacePartsAreDrawnInTheirOrderInsideTheFaceRectangle) {
    const TatieSlot& slot = graphics->loadTatie(61);
    ImageCharaTatieFaceRecord& face = tables->imageCharaTatieFace[3];
    face.faceBase = 2; // base: partsC[1]
    face.mouthSet = 1; // mouth set 1: partsE[0][...]
    face.eyeSet = 4;   // eyes: partsA[3][...]
    face.eyebrow = 3;  // eyebrows: partsB[2]
    platform.clearRecords();

    struct Case {
        int mouthFrame, blinkStep;
        std::vector<int> handles;
        int eyebrowDrop;
    };
    // Parts are drawn as base, mouth, eyes, eyebrows and finally D. The mouth frame picks the cell
    // of mouth set 1. Blink steps 0 and 1 take the two cells of eye set 4, while step 2 takes
    // A[0][0]. Steps 1 and 2 also drop the eyebrows by 3 and 6.
    const Case cases[] = {
        {0, 0, {slot.partsC[1], slot.partsE[0][0], slot.partsA[3][0], slot.partsB[2], slot.partD}, 0},
        {2, 1, {slot.partsC[1], slot.partsE[0][2], slot.partsA[3][1], slot.partsB[2], slot.partD}, 3},
        {1, 2, {slot.partsC[1], slot.partsE[0][1], slot.partsA[0][0], slot.partsB[2], slot.partD}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouth " << c.mouthFrame << " blink " << c.blinkStep);
        platform.clearRecords();
        // The body at (100, 50) drawn at half size: the face square starts at (250, 150).
        graphics->drawTatieFace(slot, 3, c.mouthFrame, c.blinkStep, 100, 50, 0.5);
        ASSERT_EQ(platform.draws.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(platform.draws[i].handle, c.handles[i]) << "part " << i;
            // The eyebrow drop is scaled too: 6 at half size moves them down 3.
            int drop = i == 3 ? c.eyebrowDrop : 0;
            EXPECT_EQ(rect(platform.draws[i]),
                      (std::vector<int>{250, 150 + drop / 2, 310, 150 + drop / 2 + 45}))
                << "part " << i;
        }
    }
}

TEST_F(TatieTest, FaceSetsChooseTheirCells) {
    const TatieSlot& slot = graphics->loadTatie(61);
    struct Case {
        int eyes, base, brows, mouth;
        std::vector<int> handles; // at mouth frame 1, blink 0
    };
    // Eyebrow value 0 still draws B[2], and eye set 0 draws A[0][0]. Eye set 8 gives A[0][1] at
    // blink 0 and set 9 draws nothing. Part D is drawn in every case.
    const Case cases[] = {
        {0, 0, 0, 0, {slot.partsB[2], slot.partsA[0][0], slot.partD}},
        {8, 4, 1, 2, {slot.partsC[3], slot.partsE[1][1], slot.partsA[0][1], slot.partsB[0], slot.partD}},
        {1, 5, 9, 3, {slot.partsA[0][0], slot.partD}}, // values past the sets draw nothing
        {9, -1, -2, -1, {slot.partD}},
    };
    for (const Case& c : cases) {
        ImageCharaTatieFaceRecord& face = tables->imageCharaTatieFace[1];
        face.eyeSet = c.eyes;
        face.faceBase = c.base;
        face.eyebrow = c.brows;
        face.mouthSet = c.mouth;
        platform.clearRecords();
        graphics->drawTatieFace(slot, 1, 1, 0, 0, 0, 1);
        std::vector<int> drawn;
        for (const auto& d : platform.draws) drawn.push_back(d.handle);
        EXPECT_EQ(drawn, c.handles) << "eyes " << c.eyes << " base " << c.base << " mouth " << c.mouth;
    }
    platform.clearRecords();
    // Face record 50 draws nothing, and so does the empty slot of a character outside the table.
    graphics->drawTatieFace(slot, 50, 0, 0, 0, 0, 1);
    graphics->drawTatieFace(graphics->loadTatie(62 + 1000), 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(platform.draws.empty());
}

TEST_F(GraphicsFamiliesTest, SplashPicksTheThirdPictureInHalfOfTheCalls) {
    // A fixed seed makes the counts repeat from run to run.
    Random::seed(20240601);
    std::array<int, 3> counts{};
    const int calls = 8000;
    for (int i = 0; i < calls; ++i) {
        int h = graphics->randomSplash();
        for (int r = 0; r < 3; ++r)
            if (h == graphics->splashHandle[static_cast<size_t>(r)]) ++counts[static_cast<size_t>(r)];
    }
    // The third picture is expected in half of the 8000 calls and each other in a quarter, within
    // 400.
    EXPECT_NEAR(counts[2], calls / 2, calls / 20);
    EXPECT_NEAR(counts[0], calls / 4, calls / 20);
    EXPECT_NEAR(counts[1], calls / 4, calls / 20);
    // The three pictures may load in any order, so the names are sorted before comparing.
    std::vector<std::string> loads = platform.imageLoads;
    std::sort(loads.begin(), loads.end());
    EXPECT_EQ(loads, (std::vector<std::string>{"resource\\effect_splash\\effect_splash_00.png",
                                               "resource\\effect_splash\\effect_splash_01.png",
                                               "resource\\effect_splash\\effect_splash_02.png"}));
}

TEST_F(GraphicsFamiliesTest, SplashSequenceFollowsTheSeed) {
    auto sequence = [&] {
        Random::seed(77);
        std::vector<int> picks;
        for (int i = 0; i < 50; ++i) picks.push_back(graphics->randomSplash());
        return picks;
    };
    // Re-seeding with 77 must repeat the same 50 picks, so the choice follows the seeded Random.
    EXPECT_EQ(sequence(), sequence());
}

TEST_F(GraphicsFamiliesTest, EnemyGraphicsAreReleasedThroughTheEnemyThatNamesThem) {
    // Loads slots 0, 6 and 12 of an image record, leaving the rest at 0.
    auto fill = [&](int image) {
        ImageEnemyRecord& g = tables->imageEnemy[static_cast<size_t>(image)];
        for (int32_t* slot : {&g.handles[0], &g.handles[6], &g.handles[12]})
            *slot = platform.loadImage("enemy.png");
    };
    // Each enemy names an image record. 5000 and -2 name none.
    tables->unitEnemy[3].image = 7;
    tables->unitEnemy[4].image = 5000; // names no record
    tables->unitEnemy[5].image = -2;
    tables->unitEnemy[6].image = 9;
    fill(7);
    fill(9);
    int kept = tables->imageEnemy[9].handles[6];

    // Enemy 3 releases image 7. Image 9, named by enemy 6, keeps its handle.
    graphics->releaseEnemyGraphs(3);
    EXPECT_EQ(tables->imageEnemy[7].handles[0], 0);
    EXPECT_EQ(tables->imageEnemy[7].handles[12], 0);
    EXPECT_EQ(tables->imageEnemy[9].handles[6], kept);

    // Enemies 4 and 5, which name no record, and numbers 100 and -5 release nothing.
    for (int k : {4, 5, 100, -5}) graphics->releaseEnemyGraphs(k);
    EXPECT_EQ(tables->imageEnemy[9].handles[6], kept);
    // -1 releases the images of every enemy, deleting image 9's picture.
    graphics->releaseEnemyGraphs(-1);
    EXPECT_EQ(tables->imageEnemy[9].handles[6], 0);
    EXPECT_TRUE(platform.image(kept)->deleted);
}

TEST_F(GraphicsFamiliesTest, GuidePicturesLoadOnceIntoTheirRecord) {
    graphics->loadGuide(12);
    graphics->loadGuide(12);
    // Record 50 and -1 load nothing. Record 12 loads 012.png once.
    graphics->loadGuide(50);
    graphics->loadGuide(-1);
    EXPECT_EQ(platform.imageLoads, (std::vector<std::string>{"resource\\guide\\012.png"}));
    int guide = tables->imageGuide[12].handle;
    EXPECT_GT(guide, 0);
    // Release zeroes the record and deletes its picture.
    graphics->releaseGuide(12);
    EXPECT_EQ(tables->imageGuide[12].handle, 0);
    EXPECT_TRUE(platform.image(guide)->deleted);
}

TEST_F(GraphicsFamiliesTest, MaskDrawOnlyReachesTheScreenBetweenBeginAndEnd) {
    int mask = platform.loadImage("resource\\cg\\main_mask.png");
    graphics->handle = 5;
    // Only the draw between begin and end is masked. beginMaskDraw(-1) sets no mask.
    graphics->beginMaskDraw(mask);
    graphics->drawCurrent();
    graphics->endMaskDraw();
    graphics->drawCurrent();
    graphics->beginMaskDraw(-1); // no picture: no mask
    graphics->drawCurrent();
    ASSERT_EQ(platform.draws.size(), 3u);
    EXPECT_TRUE(platform.draws[0].masked);
    EXPECT_FALSE(platform.draws[1].masked);
    EXPECT_FALSE(platform.draws[2].masked);
}

TEST_F(GraphicsFamiliesTest, InitialiseReleasesTheLeftoverSlotsOfEveryFamily) {
    auto live = [&] { return platform.loadImage("x.png"); };
    // Each live picture is planted in the last record of its table: 2499, 99 and 499.
    int still = tables->imageStillDetail[2499].handle = live();
    int tip = tables->imageMapTipQuarter[99].handles[12] = live();
    int face = tables->imageCharaFace[499].handle = live();
    tables->image[1].sheet = 3;
    tables->image[1].cellWidth = tables->image[1].cellHeight = 16;
    // An image group cut before initialise must also be released by it.
    graphics->loadImageGroup(3);
    int cut = tables->image[1].handle;

    graphics->initialise(tables.get());
    EXPECT_EQ(tables->imageStillDetail[2499].handle, 0);
    EXPECT_EQ(tables->imageMapTipQuarter[99].handles[12], 0);
    EXPECT_EQ(tables->imageCharaFace[499].handle, 0);
    EXPECT_EQ(tables->image[1].handle, 0);
    EXPECT_FALSE(graphics->imageGroupLoaded(3));
    // Every planted picture and the cut cell are deleted.
    for (int h : {still, tip, face, cut}) EXPECT_TRUE(platform.image(h)->deleted) << h;
}

} // namespace
