#pragma once
#include <functional>
#include <map>

#include "CharacterArt.h"
#include <string>
#include <vector>

#include "Palette.h"
#include "Raster.h"
#include "RecipeFile.h"

// What a painter gets: the recipe line that asks for the picture (its settings), the layer lines
// that follow it ("+ text ...", "+ panel ..."), and the palette.
struct PaintJob {
    const RecipeLine& line;
    const std::vector<RecipeLine>& layers;
    const Palette& palette;
    // The cast by character number, for "+ cast" layers; may be empty.
    const std::map<int, CharacterLook>* cast = nullptr;
};

// Painters by name: the word after paint= in a recipe line. Each paints a whole picture of the
// canvas's size; layers are painted over it afterwards by paintLayers.
class PainterCatalogue {
  public:
    using Painter = std::function<bool(Raster& canvas, const PaintJob& job, std::string& error)>;

    void add(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }
    const Painter* find(const std::string& name) const;
    std::vector<std::string> names() const;

    // The catalogue with every painter of the project.
    static const PainterCatalogue& standard();

    // Paints the line's picture: its painter, then its layers.
    bool paint(Raster& canvas, const PaintJob& job, std::string& error) const;

  private:
    std::map<std::string, Painter> painters_;
};
