#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ArtBuild.h"
#include "OutputStamps.h"
#include "RecipeBook.h"

// Builds every sound from content/sounds into the data tree:
//   bgm/*.txt   scores of looping music -> bgm/bgmNNN.ogg and SoundBgm rows (loop start in samples)
//   me/*.txt    scores of jingles       -> resource/me/meNNN.ogg and SoundMe rows
//   se.txt      layered sound effects   -> resource/se/seNNN.ogg and SoundSe rows
// Sounds whose recipe and generator did not change are not made again.
class SoundBuilder {
  public:
    SoundBuilder(std::filesystem::path contentDir, std::filesystem::path dataDir,
                 const std::filesystem::path& stampDir, GeneratedRows& rows);
    bool run(std::string& error);
    int madeCount() const { return made_; }

    // The samples of one sound effect entry (mono, 44.1 kHz); false with a message on a bad recipe.
    static bool renderEffect(const RecipeEntry& entry, std::vector<float>& mono, std::string& error);

  private:
    bool buildScores(const std::string& folder, bool music, std::string& error);
    bool buildEffects(std::string& error);

    std::filesystem::path contentDir_, dataDir_;
    GeneratedRows& rows_;
    OutputStamps stamps_;
    int made_ = 0;
};
