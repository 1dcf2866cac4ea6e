#pragma once
#include <string>

#include "Dice.h"
#include "Palette.h"
#include "Raster.h"

// Pieces of the game's world, shared by the logo, the title, the opening pages and the
// backgrounds: skies, clouds, rows of town houses, the shop with its striped awning, a shop
// interior, hills, stars and soft lights.
class Scenery {
  public:
    struct Sky {
        Colour top, horizon;
    };
    static Sky sky(const Palette& palette, const std::string& time);

    static void skyGradient(Raster& canvas, const Sky& sky, float horizonY);
    static void stars(Raster& canvas, Dice& dice, int count, float maxY, const Colour& colour);
    static void clouds(Raster& canvas, Dice& dice, int count, float minY, float maxY, const Colour& colour);
    static void sun(Raster& canvas, float x, float y, float radius, const Colour& colour);
    static void hills(Raster& canvas, Dice& dice, float baseY, float height, const Colour& colour);
    // Houses standing on baseY, spanning the whole width; `lit` windows glow.
    static void townRow(Raster& canvas, Dice& dice, float baseY, float scale, const Colour& wall,
                        const Colour& roof, const Colour& window, float litShare);
    // The shop front with its striped awning, centred on x, standing on baseY.
    static void shopFront(Raster& canvas, const Palette& palette, float centreX, float baseY, float scale,
                          const std::string& sign, bool lit);
    static void shopInterior(Raster& canvas, const Palette& palette, Dice& dice);
    static void street(Raster& canvas, const Palette& palette, float topY, const Colour& stone);
    static void bokeh(Raster& canvas, Dice& dice, int count, const Box& area, float minRadius,
                      float maxRadius, const Colour& colour);
    static void lantern(Raster& canvas, const Palette& palette, float x, float y, float scale);
};
