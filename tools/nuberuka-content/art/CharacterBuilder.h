#pragma once
#include <filesystem>
#include <string>

#include "ArtBuild.h"
#include "CharacterArt.h"
#include "OutputStamps.h"
#include "Palette.h"
#include "ParallelJobs.h"
#include "RecipeFile.h"

// Reads content/pictures/characters.txt and makes, per character, the standing portrait, the
// small faces and the dot sprite with their ImageCharaTatie and ImageCharaDot rows; the "face"
// lines become the ImageCharaTatieFace rows shared by all portraits. The shop's visitors
// ("visitor" lines) only walk the field, so they get a dot sprite and its row and nothing else.
class CharacterBuilder {
  public:
    CharacterBuilder(std::filesystem::path recipePath, std::filesystem::path dataDir, const Palette& palette,
                     OutputStamps& stamps, uint64_t baseHash, GeneratedRows& rows)
        : recipePath_(std::move(recipePath)), dataDir_(std::move(dataDir)), palette_(palette),
          stamps_(stamps), baseHash_(baseHash), rows_(rows) {}
    bool run(std::string& error);
    int paintedCount() const { return painted_; }

    // The look a character line describes; false with a message on a bad setting.
    static bool readLook(const RecipeLine& line, const Palette& palette, CharacterLook& look,
                         std::string& error);

  private:
    bool makeCharacter(const RecipeLine& line, int number, std::string& error);
    bool makeFace(const RecipeLine& line, int number, std::string& error);
    bool makeVisitor(const RecipeLine& line, int number, std::string& error);

    std::filesystem::path recipePath_, dataDir_;
    const Palette& palette_;
    OutputStamps& stamps_;
    uint64_t baseHash_;
    GeneratedRows& rows_;
    int painted_ = 0;
    ParallelJobs jobs_;
};
