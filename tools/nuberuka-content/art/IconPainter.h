#pragma once
#include <string>
#include <vector>

class PainterCatalogue;

// The "icon" painter: a small rounded tile with a glyph (glyph=NAME, colour=TILE COLOUR).
class IconPainter {
  public:
    static void addTo(PainterCatalogue& catalogue);
    static const std::vector<std::string>& glyphs();
};
