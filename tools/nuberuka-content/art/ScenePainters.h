#pragma once
#include <string>

#include "Palette.h"
#include "Raster.h"

class PainterCatalogue;

// Painters of the large pictures: the start-up logo, the title layers, the curtain, the staff
// roll title, illustrated scenes (opening pages and backgrounds), splashes and the main mask.
class ScenePainters {
  public:
    static void addTo(PainterCatalogue& catalogue);
    // The game's emblem: a round shop badge with cat ears, centred on (x, y).
    static void emblem(Raster& canvas, const Palette& palette, float x, float y, float radius);
    // The game's name in display lettering, centred on (x, y).
    static void wordmark(Raster& canvas, const Palette& palette, const std::string& text, float x, float y,
                         float size);
};
