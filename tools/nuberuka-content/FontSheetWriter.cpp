/*
 * Turns FreeType coverage into the RGBA font sheets the game cuts glyphs from. GlyphLook::parse
 * reads the look recipe from table text, and describe writes it back. imageFontSheet and
 * numberFontSheet lay out cells on a picture prefilled by blankPicture. They draw each character
 * into a cell-sized coverage bitmap through an open FontRasterizer, and hand it to paint, which
 * composites the fill over an outline dilated from the same coverage.
 */
#include "FontSheetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kCellMargin = 5; // the game draws a glyph cell 5 pixels up and left of the pen
constexpr int kCellsPerRow = 100;

// Exactly six hex digits: "1c2238" gives 0x1C2238, while "#1c2238" and "fff" are rejected.
bool parseColour(const std::string& text, uint32_t& colour) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    colour = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

// The whole text must parse and lie within 0 to 20: "2.5" passes, but "2px", "-1" and "" fail.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && value >= 0 && value <= 20;
}

} // namespace

bool GlyphLook::parse(std::string_view text, GlyphLook& look, std::string& error) {
    // Parsing starts from the defaults, so keys left out keep their default values and a repeated
    // key takes its last value. A lone "-" changes nothing, and any unknown key is an error.
    look = GlyphLook{};
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        if (word == "-") continue;
        size_t eq = word.find('=');
        std::string key = word.substr(0, eq);
        // A word without "=" gets an empty value, which no parser accepts.
        std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
        bool ok = false;
        if (key == "fill")
            ok = parseColour(value, look.fill);
        else if (key == "outline")
            ok = parseColour(value, look.outline);
        else if (key == "stroke")
            ok = parseNumber(value, look.stroke);
        else if (key == "bold")
            ok = parseNumber(value, look.bold);
        if (!ok) {
            error =
                "\"" + word + "\" is not part of a glyph look (fill=RRGGBB outline=RRGGBB stroke=PX bold=PX)";
            return false;
        }
    }
    return true;
}

std::string GlyphLook::describe() const {
    char text[96];
    // For the defaults this gives "fill=ffffff outline=1c2238 stroke=2 bold=0"; %g drops trailing
    // zeros.
    std::snprintf(text, sizeof text, "fill=%06x outline=%06x stroke=%g bold=%g", fill, outline, stroke, bold);
    return text;
}

void FontSheetWriter::paint(RgbaPicture& picture, int x, int y, const CoverageBitmap& shape,
                            const GlyphLook& look) {
    // The outline is grown inside the shape's own bitmap, so it needs the bitmap's margin around
    // the glyph to avoid being clipped.
    CoverageBitmap edge = look.stroke > 0 ? FontRasterizer::dilate(shape, look.stroke) : CoverageBitmap();
    const double fill[3] = {double(look.fill >> 16 & 0xFF), double(look.fill >> 8 & 0xFF),
                            double(look.fill & 0xFF)};
    const double line[3] = {double(look.outline >> 16 & 0xFF), double(look.outline >> 8 & 0xFF),
                            double(look.outline & 0xFF)};
    for (int row = 0; row < shape.height; ++row) {
        int py = y + row;
        if (py < 0 || py >= picture.height) continue;
        for (int col = 0; col < shape.width; ++col) {
            int px = x + col;
            if (px < 0 || px >= picture.width) continue;
            double fillAlpha = shape.at(col, row) / 255.0;
            double edgeAlpha = look.stroke > 0 ? edge.at(col, row) / 255.0 : 0.0;
            // This composites the fill over the outline, not premultiplied. With fill coverage 0.5
            // and edge coverage 1, alpha is 0.75, and the colour is (fill·0.5 + outline·0.5)/0.75.
            double alpha = fillAlpha + edgeAlpha * (1 - fillAlpha);
            uint8_t* out = &picture.pixels[(static_cast<size_t>(py) * picture.width + px) * 4];
            // Uncovered pixels keep blankPicture's colour and zero alpha. Covered ones replace the
            // picture's pixel rather than blend with it.
            if (alpha <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                double value = (fill[c] * fillAlpha + line[c] * edgeAlpha * (1 - fillAlpha)) / alpha;
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
            }
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
}

namespace {

// A picture of the given size whose clear pixels carry the outline colour, so that scaled glyphs
// get no dark fringe from the colour of their transparent neighbours.
RgbaPicture blankPicture(int width, int height, const GlyphLook& look) {
    RgbaPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    // With no stroke, the clear pixels take the fill colour instead.
    uint32_t edge = look.stroke > 0 ? look.outline : look.fill;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = static_cast<uint8_t>(edge >> 16);
        picture.pixels[i + 1] = static_cast<uint8_t>(edge >> 8);
        picture.pixels[i + 2] = static_cast<uint8_t>(edge);
    }
    return picture;
}

} // namespace

RgbaPicture FontSheetWriter::imageFontSheet(const FontRasterizer& font, const std::vector<char16_t>& glyphs,
                                            int size, int halfAdvance, const GlyphLook& look) {
    // With size 24 a cell is 34 pixels, so a row of 100 cells is 3400 wide, and 250 glyphs need 3
    // rows, 102 pixels tall.
    int cell = size + 2 * kCellMargin;
    // The sheet has at least one row, even with no glyphs.
    int rows = std::max<int>(1, (static_cast<int>(glyphs.size()) + kCellsPerRow - 1) / kCellsPerRow);
    RgbaPicture sheet = blankPicture(cell * kCellsPerRow, cell * rows, look);
    // Every cell shares this baseline, which puts the em box's top 5 pixels below the cell's top.
    int baseline = kCellMargin + font.ascent(size);
    for (size_t k = 0; k < glyphs.size(); ++k) {
        char16_t unit = glyphs[k];
        TextStyle style;
        style.pixelSize = size;
        style.embolden = look.bold;
        int natural = font.advance(unit, style);
        // Only units below 0x100 are narrowed: a natural advance of 14 with halfAdvance 12 gives a
        // scale of 0.857, which narrows the drawn advance too.
        if (unit < 0x100 && natural > halfAdvance && natural > 0)
            style.horizontalScale = double(halfAdvance) / natural;
        // Each glyph gets its own cell-sized bitmap, so the outline can spread into the 5-pixel
        // margin before being painted at column k % 100, row k / 100.
        CoverageBitmap shape(cell, cell);
        font.drawCharacter(unit, style, shape, kCellMargin, baseline);
        paint(sheet, cell * static_cast<int>(k % kCellsPerRow), cell * static_cast<int>(k / kCellsPerRow),
              shape, look);
    }
    return sheet;
}

RgbaPicture FontSheetWriter::numberFontSheet(const FontRasterizer& font, int width, int height,
                                             const GlyphLook& look) {
    RgbaPicture sheet = blankPicture(width * 10, height, look);
    // The margin leaves room for the outline: stroke 2 gives 3 pixels on each side.
    int margin = static_cast<int>(std::ceil(look.stroke)) + 1;
    // Size the digits so that "8" fills the cell height inside the margin: measure it once large.
    TextStyle probe;
    probe.pixelSize = 200;
    // The boldness is scaled to the 200-pixel probe, so the probe's ink grows in proportion;
    // height 20 with bold 1 gives 10.
    probe.embolden = look.bold * 200.0 / std::max(1, height);
    CoverageBitmap big = font.renderText("8", probe);
    int top = big.height, bottom = -1;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            if (big.at(x, y) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both ratios are relative to the 200-pixel size. A font with no ink for "8" falls back to 0.7
    // for both.
    double inkRatio = bottom >= top ? (bottom - top + 1) / 200.0 : 0.7;
    double topRatio = bottom >= top ? (big.baseline - top) / 200.0 : 0.7;
    TextStyle style;
    // Picks the size at which the ink fills the inner height: height 30 and margin 3 leave 24, and
    // 24/0.7 gives 34. The size never drops below 4.
    style.pixelSize = std::max(4, static_cast<int>((height - 2 * margin) / inkRatio));
    style.embolden = look.bold;
    int digitAdvance = font.advance(U'0', style);
    // The digits are squeezed when the advance of "0" is wider than the cell's inner width.
    if (digitAdvance > width - 2 * margin && digitAdvance > 0)
        style.horizontalScale = double(width - 2 * margin) / digitAdvance;
    int inkHeight = static_cast<int>(std::lround(inkRatio * style.pixelSize));
    // The ink is centred vertically. Height 30 with inkHeight 24 leaves a 3-pixel gap, and the
    // baseline sits the ink's top-to-baseline distance below it.
    int baseline = (height - inkHeight) / 2 + static_cast<int>(std::lround(topRatio * style.pixelSize));
    for (int digit = 0; digit < 10; ++digit) {
        char32_t c = U'0' + digit;
        int advance = font.advance(c, style);
        CoverageBitmap shape(width, height);
        // Each digit is centred horizontally by its own advance.
        font.drawCharacter(c, style, shape, (width - advance) / 2, baseline);
        paint(sheet, digit * width, 0, shape, look);
    }
    return sheet;
}
