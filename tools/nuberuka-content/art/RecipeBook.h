#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "RecipeFile.h"

// A recipe file read as entries: each line that is not a layer, with the "+" layer lines that
// follow it.
struct RecipeEntry {
    RecipeLine line;
    std::vector<RecipeLine> layers;
    // The entry's own text and its layers' text, for stamps.
    std::string fingerprint() const;
};

class RecipeBook {
  public:
    // A missing file reads as no entries when `optional` is set.
    static bool read(const std::filesystem::path& path, bool optional, std::vector<RecipeEntry>& entries,
                     std::string& error);
};
