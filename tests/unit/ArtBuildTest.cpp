// Building pictures and sounds from a small content folder: the rows, the files, determinism
// and skipping unchanged work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "ArtBuild.h"
#include "ImageFile.h"
#include "PictureBuilder.h"
#include "SoundBuilder.h"
#include "data/GadgetTableSet.h"

namespace fs = std::filesystem;

namespace {
// Creates the parent folders first, so a recipe can go to any path under the content tree; the
// file is written in binary and replaced if present.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Splits a generated row at tabs and keeps empty fields: the text 1, tab, tab, 3 gives three
// fields, 1, an empty one and 3, and a line with no tab gives one field.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

class ArtBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own folder named by process id and test name, so tests in parallel
        // processes do not share files; remove_all clears whatever an earlier run left.
        root_ = fs::temp_directory_path() / ("nuberuka-art-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        content_ = root_ / "content";
        std::string palette;
        for (const char* name :
             {"ink",       "shadow", "night",     "nightDeep", "dusk",  "cream", "paper",     "honey",
              "honeyDeep", "coral",  "coralDeep", "rose",      "mint",  "teal",  "sky",       "skyDeep",
              "lilac",     "leaf",   "bronze",    "silver",    "white", "skin",  "skinShade", "blush"}) {
            // Every colour name the recipes use gets a value from its length: odd lengths such as
            // ink (3) get c08040, even ones such as dusk (4) get 4060a0.
            palette += std::string("colour ") + name + " #" +
                       (std::string(name).size() % 2 ? "c08040" : "4060a0") + "\n";
        }
        writeFile(content_ / "pictures/palette.txt", palette);
        // One recipe of each kind the builders read: sheet images with painters, text and layers,
        // a file, a background, characters, visitors and a face, an icon, a sound effect with one
        // tone layer, a looping track and a one-shot track.
        writeFile(content_ / "pictures/sheets.txt",
                  "image 2 group=14 size=32x32 paint=wipeTile frame=5\n"
                  "image 113 group=13 size=200x60 paint=messageWindow\n"
                  "image 5 group=13 size=80x30 paint=button text=\"OK\" colour=mint\n"
                  "image 6 group=13 size=64x36 paint=dialogFrame still=resource/still/s006.jpg\n"
                  "+ text \"AB\" x=10 y=18 size=12\n"
                  "sheet 69\n");
        writeFile(content_ / "pictures/files.txt",
                  "file resource/bg/logo.png size=160x90 paint=logo text=\"AB\" sub=\"CD\"\n");
        writeFile(content_ / "pictures/backgrounds.txt",
                  "background 37 paint=scene kind=street time=dusk tone=1\n");
        writeFile(content_ / "pictures/characters.txt",
                  "character 59 name=\"A\" style=bob hair=lilac eyes=teal outfit=coral accessory=ribbon\n"
                  "visitor 170 name=\"B\" style=short hair=ink outfit=dusk mask=yes hat=hood\n"
                  "visitor 180 name=\"C\" shape=fluff hair=paper accent=leaf\n"
                  "face 1 eyes=2 base=0 brows=1 mouth=1 idle=1\n");
        writeFile(content_ / "pictures/icons.txt",
                  "icon 1 sheet=1 size=24x24 paint=icon glyph=star colour=cream\n");
        writeFile(content_ / "sounds/se.txt",
                  "se 16 volume=70\n+ tone freq=880 length=0.05 glide=5 sustain=0 decay=0.05\n");
        writeFile(content_ / "sounds/bgm/001.txt",
                  "track 1 tempo=240 intro=1 volume=80\nchords | C | F | G |\n"
                  "part a instrument=bell octave=5\n| c4 e4 g4 e4 | f1 | g2 b2 |\n"
                  "part b instrument=bass octave=2 pattern=root4\n");
        writeFile(content_ / "sounds/me/001.txt",
                  "track 1 tempo=200 loop=no volume=60\npart a instrument=bell\n| c8 e8 g4 r2 |\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The generators' records of what they made, beside the data folder.
    fs::path stampsOf(const fs::path& data) const { return root_ / (data.filename().string() + "-stamps"); }
    // Pictures build before sounds, and a picture failure stops the sounds from running; both add
    // to the same rows and use the stamps folder beside the data.
    bool build(const fs::path& data, GeneratedRows& rows, std::string& error) {
        return buildPictures(content_, data, stampsOf(data), rows, error) &&
               buildSounds(content_, data, stampsOf(data), rows, error);
    }

    // Maps each regular file's path, relative to the data folder, to its bytes, so two builds
    // compare file by file.
    std::map<std::string, std::string> filesUnder(const fs::path& data) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), data).string()] = readFile(entry.path());
        }
        return files;
    }

    fs::path root_, content_;
};
} // namespace

TEST_F(ArtBuild, TheSameSourcesGiveTheSameBytesAndRows) {
    GeneratedRows first, second;
    std::string error;
    ASSERT_TRUE(build(root_ / "a", first, error)) << error;
    // Two builds into separate folders with separate stamps, so neither can reuse the other's
    // work.
    ASSERT_TRUE(build(root_ / "b", second, error)) << error;
    EXPECT_EQ(first.byTable, second.byTable);
    auto a = filesUnder(root_ / "a"), b = filesUnder(root_ / "b");
    EXPECT_EQ(a.size(), b.size());
    for (const char* path :
         {"resource/cg/imagearchive_13.png", "resource/cg/imagearchive_69.png", "resource/bg/logo.png",
          "resource/bg/bg037.jpg", "resource/still/s006.jpg", "resource/chara_t/t059.png",
          "resource/chara_s/i059_03.png", "resource/charadot/dot059.png", "resource/icon/iconlist_01m.png",
          "bgm/bgm001.ogg", "resource/me/me001.ogg", "resource/se/se016.ogg"}) {
        ASSERT_TRUE(a.count(path)) << path << " was not made";
        EXPECT_TRUE(a[path] == b[path]) << path << " differs between two builds";
    }
}

TEST_F(ArtBuild, UnchangedPicturesAndSoundsAreNotMadeAgain) {
    GeneratedRows rows;
    std::string error;
    const fs::path data = root_ / "data";
    ASSERT_TRUE(build(data, rows, error)) << error;
    auto before = filesUnder(data);
    // The stamps live outside the data folder, at stampsOf(data), with pictures.tsv among them.
    EXPECT_FALSE(fs::exists(data / ".stamps")) << "the data tree holds only what the game reads";
    EXPECT_TRUE(fs::exists(stampsOf(data) / "pictures.tsv"));

    GeneratedRows again;
    // A second run with the same stamps paints and makes nothing, yet gives the same rows, so the
    // rows do not depend on the work being redone.
    PictureBuilder pictures(content_, data, stampsOf(data), again);
    ASSERT_TRUE(pictures.run(error)) << error;
    SoundBuilder sounds(content_, data, stampsOf(data), again);
    ASSERT_TRUE(sounds.run(error)) << error;
    EXPECT_EQ(pictures.paintedCount(), 0);
    EXPECT_EQ(sounds.madeCount(), 0);
    EXPECT_EQ(again.byTable, rows.byTable);

    // A changed picture is painted again, alone; a deleted file is made again.
    writeFile(content_ / "pictures/files.txt",
              "file resource/bg/logo.png size=160x90 paint=splash colour=teal\n");
    // Changing the logo's recipe and deleting a sound each cause one item to be made again; every
    // other picture and sound is left alone.
    fs::remove(data / "resource/se/se016.ogg");
    GeneratedRows third;
    PictureBuilder repaint(content_, data, stampsOf(data), third);
    ASSERT_TRUE(repaint.run(error)) << error;
    SoundBuilder remake(content_, data, stampsOf(data), third);
    ASSERT_TRUE(remake.run(error)) << error;
    EXPECT_EQ(repaint.paintedCount(), 1);
    EXPECT_EQ(remake.madeCount(), 1);
    EXPECT_TRUE(readFile(data / "resource/bg/logo.png") != before["resource/bg/logo.png"]);
    // The remade sound equals its first build byte for byte, since the same recipe gives the same
    // bytes.
    EXPECT_TRUE(readFile(data / "resource/se/se016.ogg") == before["resource/se/se016.ogg"]);
}

// Rows carry every column of their table, 0 in every run-time column, and an index inside the
// table; the Image rows point at cells inside their sheet.
TEST_F(ArtBuild, RowsFollowTheTableLayoutsAndPointInsideTheirSheets) {
    GeneratedRows rows;
    std::string error;
    const fs::path data = root_ / "data";
    ASSERT_TRUE(build(data, rows, error)) << error;
    for (const char* table :
         {"Image", "ImageBackground", "ImageCharaTatie", "ImageCharaTatieFace", "ImageCharaDot", "ImageIcon",
          "ImageStillDetail", "SoundBgm", "SoundMe", "SoundSe"}) {
        EXPECT_FALSE(rows.byTable[table].empty()) << table << " has no rows";
    }
    // Each table name in the rows must match a table in GadgetTableSet, whose layout gives the
    // column count, the index range and the run-time columns.
    for (const auto& [name, lines] : rows.byTable) {
        const GadgetTable* table = nullptr;
        for (const GadgetTable& t : GadgetTableSet::tables()) {
            if (name == t.name) table = &t;
        }
        ASSERT_NE(table, nullptr) << name << " is no table";
        for (const std::string& line : lines) {
            SCOPED_TRACE(name + ": " + line);
            std::vector<std::string> fields = split(line);
            ASSERT_EQ(static_cast<int>(fields.size()), table->columnCount);
            // A non-empty last field shows the row is not cut short by a trailing tab.
            EXPECT_FALSE(fields.back().empty());
            int index = std::stoi(fields[0]);
            // Indexes run from 1 to capacity - 1, so index 0 is never generated.
            EXPECT_GE(index, 1);
            EXPECT_LT(index, table->capacity);
            for (const GadgetColumn& column : table->columns) {
                if (column.runTime) {
                    EXPECT_EQ(fields[static_cast<size_t>(column.number)], "0") << "column " << column.number;
                }
            }
        }
    }
    // In an Image row, field 4 is the height, 7 the sheet group, 9 the width, and 10 and 11 the
    // cell's position.
    for (const std::string& line : rows.byTable["Image"]) {
        std::vector<std::string> f = split(line);
        int height = std::stoi(f[4]), group = std::stoi(f[7]), width = std::stoi(f[9]), x = std::stoi(f[10]),
            y = std::stoi(f[11]);
        char sheet[64];
        // The group picks the sheet file with two digits: group 13 reads imagearchive_13.png.
        std::snprintf(sheet, sizeof sheet, "resource/cg/imagearchive_%02d.png", group);
        std::vector<uint8_t> rgba;
        int sheetWidth = 0, sheetHeight = 0;
        // Each cell must lie inside the sheet's real PNG size, with x + width within its width and
        // y + height within its height.
        ASSERT_TRUE(ImageFile::readPng(data / sheet, rgba, sheetWidth, sheetHeight)) << sheet;
        EXPECT_LE(x + width, sheetWidth) << line;
        EXPECT_LE(y + height, sheetHeight) << line;
    }
    // Visitors walk the field only: a dot sheet of 3 frames x 4 directions and its row, no portrait.
    EXPECT_EQ(rows.byTable["ImageCharaDot"].size(), 3u);
    EXPECT_EQ(rows.byTable["ImageCharaTatie"].size(), 1u);
    for (const char* dot : {"resource/charadot/dot170.png", "resource/charadot/dot180.png"}) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(ImageFile::readPng(data / dot, rgba, w, h)) << dot;
        // 3 frames of 48 pixels across and 4 directions of 64 down make a 144 by 256 sheet.
        EXPECT_EQ(w, 3 * 48);
        EXPECT_EQ(h, 4 * 64);
    }
    EXPECT_FALSE(fs::exists(data / "resource/chara_t/t170.png"));
    // The looping track starts its loop after its one-bar intro: 4 beats at 240 per minute.
    ASSERT_EQ(rows.byTable["SoundBgm"].size(), 1u);
    // One bar at 240 beats per minute lasts one second, so the loop starts at 44100 samples; field
    // 11 is the track's volume=80 and the effect's field 7 its volume=70.
    EXPECT_EQ(split(rows.byTable["SoundBgm"][0])[9], std::to_string(44100));
    EXPECT_EQ(split(rows.byTable["SoundBgm"][0])[11], "80");
    EXPECT_EQ(split(rows.byTable["SoundSe"][0])[7], "70");
}

TEST_F(ArtBuild, BadRecipesAreRefusedWithTheirFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"pictures/sheets.txt", "image 7 group=13 size=10x10 paint=nothing\n",
         "sheets.txt:1: no painter called 'nothing'"},
        {"pictures/sheets.txt", "image 7 group=0 size=10x10 paint=empty\n", "sheets.txt:1: group=0"},
        {"pictures/sheets.txt",
         "image 7 group=3 size=10x10 paint=empty\nimage 7 group=3 size=10x10 paint=empty\n",
         "sheets.txt:2: image 7 is made twice"},
        {"pictures/sheets.txt", "image 7 group=3 size=10 paint=empty\n", "sheets.txt:1: size=10"},
        {"pictures/sheets.txt",
         "image 7 group=3 size=3000x3000 paint=empty\nimage 8 group=3 size=3000x3000 paint=empty\n",
         "more than 4096"},
        {"pictures/sheets.txt", "+ text \"A\"\n", "sheets.txt:1: a '+' layer line must follow"},
        {"pictures/sheets.txt", "image 7 group=3 size=10x10 paint=empty\n+ cast 99 x=5 y=10\n",
         "sheets.txt:2: '+ cast N' needs a character N"},
        {"pictures/characters.txt", "face 28 eyes=2\n", "characters.txt:1: expected 'face NUMBER'"},
        {"pictures/characters.txt", "visitor 170 shape=blob\n",
         "characters.txt:1: shape=blob is not person or fluff"},
        {"pictures/characters.txt", "visitor 170 hat=crown\n",
         "characters.txt:1: hat=crown is not cap, hood or none"},
        {"pictures/characters.txt", "character 59\nvisitor 59 shape=fluff\n",
         "characters.txt:2: character 59 is made twice"},
        {"pictures/icons.txt", "icon 3 sheet=21 size=8x8 paint=icon glyph=star\n",
         "icons.txt:1: sheet must be 1 to 20"},
        {"sounds/se.txt", "se 3 volume=0\n+ tone freq=100 length=0.1\n", "se.txt:1: volume must be 1 to 100"},
        {"sounds/se.txt", "se 3 volume=10\n", "se.txt:1: a sound effect needs at least one '+' layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // SetUp runs again for each case, clearing the test folder and rewriting the good content,
        // then one file is replaced by the bad recipe.
        SetUp();
        writeFile(content_ / c.file, c.text);
        GeneratedRows rows;
        std::string error;
        // The build must fail and name the fault; most messages start with the file and line, such
        // as sheets.txt:2 for a duplicate on the second line, while the 4096 case is matched on
        // its text alone.
        EXPECT_FALSE(build(root_ / "data", rows, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
