#pragma once
#include <filesystem>
#include <string>

#include "ArtBuild.h"
#include "OutputStamps.h"
#include "Palette.h"

// Reads content/pictures/icons.txt and packs each icon sheet resource/icon/iconlist_NN.png
// (sheets 1 … 20) with its "m" twin iconlist_NNm.png, the same icons greyed and dimmed (the
// unavailable look), and writes the ImageIcon rows.
//   icon RECORD sheet=N size=WxH paint=icon glyph=NAME colour=TILE [name="..."]
class IconBuilder {
  public:
    IconBuilder(std::filesystem::path recipePath, std::filesystem::path dataDir, const Palette& palette,
                OutputStamps& stamps, uint64_t baseHash, GeneratedRows& rows)
        : recipePath_(std::move(recipePath)), dataDir_(std::move(dataDir)), palette_(palette),
          stamps_(stamps), baseHash_(baseHash), rows_(rows) {}
    bool run(std::string& error);
    int paintedCount() const { return painted_; }

  private:
    std::filesystem::path recipePath_, dataDir_;
    const Palette& palette_;
    OutputStamps& stamps_;
    uint64_t baseHash_;
    GeneratedRows& rows_;
    int painted_ = 0;
};
