#pragma once
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "Raster.h"

// The drawing vocabulary shared by every painter, so that all pictures speak one style: rounded
// flat panels with a soft shadow and a two-line outline (a dark ink line and a thin honey line
// inside it), soft vertical gradients, and lettering with a dark outline.
class HouseStyle {
  public:
    // A panel filling the box: "night" (the dark dialog panel), "dusk", "cream", or any palette
    // colour name.
    static void panel(Raster& canvas, const Box& box, const Palette& palette, const std::string& tone,
                      float radius = 18, bool withShadow = true);
    // A small raised plate for titles and buttons.
    static void plate(Raster& canvas, const Box& box, const Palette& palette, const Colour& face,
                      float radius, bool pressedLook = false);
    // A recessed groove (slider tracks, wells).
    static void groove(Raster& canvas, const Box& box, const Palette& palette, float radius);
    // Lettering in the house style: filled, with an ink outline and a soft drop.
    static LetterStyle text(const Palette& palette, float size, const Colour& fill, float outline = 3,
                            LetterStyle::Align align = LetterStyle::Align::Left);
    // Paints text fitted into a width: shrinks the size until it fits.
    static void fittedText(Raster& canvas, const std::string& utf8, float x, float centreY, float maxWidth,
                           LetterStyle style);
    // The four-pointed sparkle used as an ornament.
    static Shape sparkle(float x, float y, float radius);

    static Colour toneColour(const Palette& palette, const std::string& tone);
};
