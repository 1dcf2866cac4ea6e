#pragma once
#include <filesystem>
#include <string>

#include <map>

#include "ArtBuild.h"
#include "CharacterArt.h"
#include "OutputStamps.h"
#include "Palette.h"
#include "RecipeBook.h"

// Builds every picture family from content/pictures into the data tree:
//   sheets.txt       image-group sheets resource/cg/imagearchive_NN.png and their Image rows
//                    (optionally the same picture as a still, with its ImageStillDetail row)
//   files.txt        single pictures at fixed paths (logo, mask, splashes)
//   backgrounds.txt  resource/bg/bgNNN.jpg and their ImageBackground rows
//   characters.txt   portraits, small faces and dot sprites with their rows
//   icons.txt        icon sheets, their "m" twins and the ImageIcon rows
// Pictures whose recipe, palette, font and generator did not change are not painted again; the
// rows are always produced.
class PictureBuilder {
  public:
    PictureBuilder(std::filesystem::path contentDir, std::filesystem::path dataDir,
                   const std::filesystem::path& stampDir, GeneratedRows& rows);
    bool run(std::string& error);

    // How many pictures were painted (not skipped as up to date) by the last run.
    int paintedCount() const { return painted_; }

  private:
    bool buildSheets(std::string& error);
    bool buildFiles(std::string& error);
    bool buildBackgrounds(std::string& error);
    bool buildCharacters(std::string& error);
    bool buildIcons(std::string& error);
    // Paints one entry at its size; false with a message on a bad recipe.
    bool paintEntry(const RecipeEntry& entry, int width, int height, class Raster& out,
                    std::string& error) const;
    bool writePicture(const std::string& relativePath, const class Raster& picture, std::string& error) const;
    uint64_t baseHash() const { return baseHash_; }

    std::filesystem::path contentDir_, dataDir_;
    GeneratedRows& rows_;
    Palette palette_;
    std::map<int, CharacterLook> cast_;
    OutputStamps stamps_;
    uint64_t baseHash_ = 0;
    int painted_ = 0;
};
