#pragma once
#include "FontRasterizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the glyphs of an image or number font look: a fill with an outline around it. The game tints
// glyphs by multiplying them with the text colour, so text fonts keep a white fill.
// Written in the tables as "fill=RRGGBB outline=RRGGBB stroke=PX bold=PX".
struct GlyphLook {
    uint32_t fill = 0xFFFFFF;
    uint32_t outline = 0x1C2238;
    double stroke = 2.0; // outline width, pixels; 0 = none
    double bold = 0.0;   // extra stroke weight of the letters, pixels

    static bool parse(std::string_view text, GlyphLook& look, std::string& error);
    std::string describe() const; // the canonical recipe text
};

// An 8-bit RGBA picture, rows top to bottom, not premultiplied.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Renders the font sheets the text drawing cuts its glyphs and digits from.
class FontSheetWriter {
  public:
    // The sheet of an image font: square cells of size + 10 pixels, 100 per row, the character of
    // FontCache record k in cell k, its em box at (5, 5) of the cell. Characters whose high byte is 0
    // advance by halfAdvance in the game, so those wider than that are narrowed to fit.
    static RgbaPicture imageFontSheet(const FontRasterizer& font, const std::vector<char16_t>& glyphs,
                                      int size, int halfAdvance, const GlyphLook& look);
    // The sheet of a number font: the digits 0 … 9 side by side in cells of width × height.
    static RgbaPicture numberFontSheet(const FontRasterizer& font, int width, int height,
                                       const GlyphLook& look);
    // Paints coverage into a picture at (x, y): the outline grown from it, the fill over that.
    static void paint(RgbaPicture& picture, int x, int y, const CoverageBitmap& shape, const GlyphLook& look);
};
