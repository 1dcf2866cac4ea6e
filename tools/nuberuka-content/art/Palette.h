#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Colour.h"
#include "RecipeFile.h"

// The named colours every picture is painted with, read from content/pictures/palette.txt:
//   colour ink #3b2f4a
class Palette {
  public:
    bool load(const std::filesystem::path& path, std::string& error);
    void set(const std::string& name, const Colour& colour) { colours_[name] = colour; }

    // A palette name, or "#rrggbb[aa]"; a name may carry an alpha as "name/0.5".
    std::optional<Colour> find(const std::string& nameOrHex) const;
    // The colour a line's setting names, or `fallback` when the setting is absent.
    bool colour(const RecipeLine& line, const std::string& key, const std::string& fallback, Colour& out,
                std::string& error) const;
    // A colour the painters rely on; names that are missing give a loud magenta.
    Colour operator[](const std::string& name) const;

  private:
    std::map<std::string, Colour> colours_;
};
