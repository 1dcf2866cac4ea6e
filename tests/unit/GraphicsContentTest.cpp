// The image families over the built-in content: every cell the tables name is cut from inside
// its sheet. Skipped when the content pack has not been built (the data tree next to the test
// binary, or where NUBERUKA_CONTENT_DATA points).
#include "data/GadgetTableSet.h"
#include "gfx/ManagerGraphics.h"
#include "platform/FileStore.h"
#include "platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Runs the real ManagerGraphics over the content tables against a recording platform that knows
// the real sheet sizes. This lets each cut cell be compared with the bounds of its sheet.
class GraphicsContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char self[4096] = {};
        // The data root is found from the test binary's own path through /proc/self/exe. One byte
        // is kept free so the zero set by the initialiser terminates the path.
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(n, 0);
        // The root is the data directory beside the binary's directory: for a binary at
        // build/bin/test it is build/data.
        std::filesystem::path dataRoot = std::filesystem::path(self).parent_path().parent_path() / "data";
        // The environment variable, when set, replaces that root entirely.
        if (const char* elsewhere = std::getenv("NUBERUKA_CONTENT_DATA")) dataRoot = elsewhere;
        data.setRoot(dataRoot.string());
        // A negative size means the icon table is absent. The whole content pack is then taken as
        // unbuilt and every test of the fixture is skipped.
        if (data.fileSize("Data\\gadget\\ImageIcon.txt") < 0)
            GTEST_SKIP() << "no built-in content in " << dataRoot;
        tables = std::make_unique<GadgetTableSet>();
        // The tables are loaded before ManagerGraphics is made, and each test then hands both the
        // platform and these tables to init.
        tables->loadAllTables(data);
        graphics = std::make_unique<ManagerGraphics>();
    }

    // Tells the recording platform the real size of a PNG picture, or that it is missing.
    void learnPicture(const std::string& gamePath) {
        // An empty resolved path or a file shorter than 24 bytes marks the game path as missing
        // for the platform.
        std::string real = data.resolve(gamePath);
        std::ifstream file(real, std::ios::binary);
        unsigned char header[24] = {};
        if (real.empty() || !file.read(reinterpret_cast<char*>(header), sizeof header)) {
            platform.missingFiles.insert(gamePath);
            return;
        }
        // A PNG file holds its width and height as big-endian 32-bit values at bytes 16 and 20,
        // after the 8-byte signature and the IHDR chunk's length and type.
        auto be32 = [&](int at) {
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        // Any later load of this game path on the recording platform reports these sizes, so the
        // cells cut from it are checked against the real sheet.
        platform.imageSizes[gamePath] = {be32(16), be32(20)};
    }

    void learnNumbered(const char* pattern, int number) {
        char path[128];
        // The pattern takes one integer: "t%03d" with 61 gives t061. Paths longer than 127
        // characters are cut short.
        std::snprintf(path, sizeof path, pattern, number);
        learnPicture(path);
    }

    // The cell lies inside the picture it was cut from.
    ::testing::AssertionResult insideItsSheet(int handle) const {
        const RecordingPlatform::ImageInfo* cell = platform.image(handle);
        if (!cell) return ::testing::AssertionFailure() << "no picture (handle " << handle << ")";
        // A cell records the handle of the picture it was cut from as its source. A handle with no
        // such source picture fails here.
        const RecordingPlatform::ImageInfo* sheet = platform.image(cell->source);
        if (!sheet) return ::testing::AssertionFailure() << "not cut from a sheet";
        // The cell must start at or past 0 and end within the sheet. A 48-wide cell at x 464 on a
        // 512-wide sheet ends exactly at its edge and passes.
        if (cell->x < 0 || cell->y < 0 || cell->x + cell->width > sheet->width ||
            cell->y + cell->height > sheet->height)
            return ::testing::AssertionFailure()
                   << "cell " << cell->x << "," << cell->y << " " << cell->width << "x" << cell->height
                   << " outside " << sheet->path << " (" << sheet->width << "x" << sheet->height << ")";
        return ::testing::AssertionSuccess();
    }

    FileStore data;
    RecordingPlatform platform;
    std::unique_ptr<GadgetTableSet> tables;
    std::unique_ptr<ManagerGraphics> graphics;
};

TEST_F(GraphicsContentTest, EveryIconAndEveryImageOfTheScenesGroupsIsCutInsideItsSheet) {
    // Sheet sizes must be known before init, which cuts the icons at once. Both the normal sheet
    // and the grey twin of sheets 1 to 20 are learned.
    for (int s = 1; s <= 20; ++s) {
        learnNumbered("resource\\icon\\iconlist_%02d.png", s);
        learnNumbered("resource\\icon\\iconlist_%02dm.png", s);
    }
    // Image group sheets are numbered 0 to 69.
    for (int s = 0; s < 70; ++s) learnNumbered("resource\\cg\\imagearchive_%02d.png", s);
    graphics->init(&platform, tables.get());

    int icons = 0;
    for (const ImageIconRecord& icon : tables->imageIcon) {
        // Record 0 and invalid records are skipped. At least one icon must be checked, so an empty
        // table cannot pass.
        if (!icon.valid || icon.index == 0) continue;
        ++icons;
        EXPECT_TRUE(insideItsSheet(icon.handle)) << "icon " << icon.index;
        EXPECT_TRUE(insideItsSheet(icon.mSheetHandle)) << "grey icon " << icon.index;
    }
    EXPECT_GT(icons, 0);

    // Only groups named by some valid scene are cut. Images of other groups are skipped below
    // through imageGroupLoaded.
    for (const SceneRecord& scene : tables->scene)
        if (scene.valid) graphics->loadImageGroup(scene.imageGroup);
    int images = 0;
    for (const ImageRecord& image : tables->image) {
        if (!image.valid || image.index == 0 || !graphics->imageGroupLoaded(image.sheet)) continue;
        ++images;
        EXPECT_TRUE(insideItsSheet(image.handle)) << "image " << image.index << " of group " << image.sheet;
    }
    EXPECT_GT(images, 0);
}

TEST_F(GraphicsContentTest, PortraitsAndDotSpritesOfTheCastFitTheirSheets) {
    graphics->init(&platform, tables.get());
    int portraits = 0, sprites = 0;
    for (const ImageCharaTatieRecord& record : tables->imageCharaTatie) {
        if (!record.valid || record.index == 0) continue;
        // Each portrait sheet is learned just before loadTatie cuts it.
        learnNumbered("resource\\chara_t\\t%03d.png", record.index);
        const TatieSlot& slot = graphics->loadTatie(record.index);
        ++portraits;
        SCOPED_TRACE(testing::Message() << "portrait " << record.index);
        EXPECT_TRUE(insideItsSheet(slot.body));
        // Every part handle of the slot, like the body, must lie inside the one portrait sheet.
        for (const auto& column : slot.partsA)
            for (int h : column) EXPECT_TRUE(insideItsSheet(h));
        for (int h : slot.partsB) EXPECT_TRUE(insideItsSheet(h));
        for (int h : slot.partsC) EXPECT_TRUE(insideItsSheet(h));
        EXPECT_TRUE(insideItsSheet(slot.partD));
        for (const auto& row : slot.partsE)
            for (int h : row) EXPECT_TRUE(insideItsSheet(h));
    }
    for (const ImageCharaDotRecord& record : tables->imageCharaDot) {
        if (!record.valid || record.index == 0) continue;
        learnNumbered("resource\\charadot\\dot%03d.png", record.index);
        ++sprites;
        // Four directions by four frames, frame 3 included.
        for (int direction = 0; direction < 4; ++direction)
            for (int frame = 0; frame < 4; ++frame)
                EXPECT_TRUE(insideItsSheet(graphics->dotHandle(record.index, direction, frame)))
                    << "dot " << record.index << " direction " << direction << " frame " << frame;
    }
    EXPECT_GT(portraits, 0);
    EXPECT_GT(sprites, 0);
}

} // namespace
