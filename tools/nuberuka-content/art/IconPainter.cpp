/*
 * Provides the "icon" painter, which draws a rounded gradient tile and then a named glyph on top.
 * Glyphs are built from shapes placed on a 100 by 100 design grid. A Grid maps that grid onto a
 * square 78% of the tile's shorter side, centred in the tile. Most glyph parts go through part(),
 * which lays a grown ink copy under the fill to give it an outline. Fine details are filled
 * directly with no outline. addTo registers the painter under "icon". glyphs() lists the same 19
 * names that drawGlyph handles, so a new glyph needs an entry in both places.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>

#include "HouseStyle.h"
#include "PainterCatalogue.h"

namespace {
// Glyphs are drawn on a 100 x 100 design grid, scaled to the icon.
struct Grid {
    // x0 and y0 give the canvas position of the grid's corner, and s gives the canvas pixels per
    // design unit.
    float x0, y0, s;
    Point at(float x, float y) const { return {x0 + x * s, y0 + y * s}; }
    float len(float v) const { return v * s; }
    // The corner radius is scaled too, so rounded corners keep their look at any icon size.
    Shape rect(float x, float y, float w, float h, float r = 0) const {
        return Shape::rectangle(x0 + x * s, y0 + y * s, w * s, h * s, r * s);
    }
    Shape circle(float x, float y, float r) const { return Shape::circle(x0 + x * s, y0 + y * s, r * s); }
    Shape ellipse(float x, float y, float rx, float ry) const {
        return Shape::ellipse(x0 + x * s, y0 + y * s, rx * s, ry * s);
    }
    Shape poly(std::initializer_list<Point> points) const {
        std::vector<Point> out;
        for (Point p : points) out.push_back(at(p.x, p.y));
        return Shape::polygon(out);
    }
    Shape line(float x1, float y1, float x2, float y2, float r) const {
        return Shape::capsule(at(x1, y1), at(x2, y2), r * s);
    }
};

void part(Raster& c, const Grid& g, const Shape& shape, const Colour& fill, const Colour& ink) {
    // The ink copy is grown by 4 design units and the fill is painted over it, so an ink rim 4
    // units wide stays visible around the part.
    c.fill(shape.offset(g.len(4)), ink);
    c.fill(shape, fill);
}

// Returns false only for a name with no branch. Nothing has been drawn by then, though the tile is
// already on the canvas.
bool drawGlyph(Raster& c, const Grid& g, const std::string& glyph, const Palette& p) {
    Colour ink = p["ink"];
    if (glyph == "pot") {
        part(c, g, g.rect(18, 40, 64, 40, 14).unitedWith(g.rect(10, 36, 80, 10, 5)), p["coral"], ink);
        part(c, g, g.rect(40, 24, 20, 10, 4), p["coralDeep"], ink);
        // Three short slanted strokes above the lid, in cream.
        c.fill(g.line(28, 16, 32, 6, 2.5f)
                   .unitedWith(g.line(50, 16, 54, 6, 2.5f))
                   .unitedWith(g.line(72, 16, 76, 6, 2.5f)),
               p["cream"]);
    } else if (glyph == "shield") {
        part(c, g, g.poly({{50, 10}, {86, 22}, {80, 60}, {50, 90}, {20, 60}, {14, 22}}), p["skyDeep"], ink);
        c.fill(g.poly({{50, 22}, {74, 30}, {70, 58}, {50, 78}}), p["sky"]);
    } else if (glyph == "smile") {
        part(c, g, g.circle(50, 50, 38), p["honey"], ink);
        c.fill(g.circle(37, 42, 5).unitedWith(g.circle(63, 42, 5)), ink);
        // A curve through three grid points, 4 units thick, forms the mouth under the two eyes.
        c.fill(Shape::curve(g.at(32, 60), g.at(50, 76), g.at(68, 60), g.len(4)), ink);
    } else if (glyph == "hammer") {
        part(c, g, g.line(34, 78, 62, 40, 6), p["honeyDeep"], ink);
        // The head is turned 35 degrees about the grid point (62, 28), near the top of the handle.
        part(c, g, g.rect(40, 14, 46, 26, 6).rotated(35, g.at(62, 28)), p["silver"], ink);
    } else if (glyph == "broom") {
        part(c, g, g.line(70, 12, 46, 56, 5), p["honeyDeep"], ink);
        part(c, g, g.poly({{40, 50}, {58, 60}, {48, 92}, {14, 80}}), p["honey"], ink);
    } else if (glyph == "cart") {
        part(c, g, g.poly({{12, 24}, {86, 30}, {78, 64}, {24, 64}}), p["teal"], ink);
        part(c, g, g.circle(32, 80, 8).unitedWith(g.circle(70, 80, 8)), p["ink"].shade(0.3f), ink);
    } else if (glyph == "box") {
        part(c, g, g.rect(14, 30, 72, 56, 6), p["honeyDeep"], ink);
        c.fill(g.rect(14, 30, 72, 14, 6), p["honey"]);
        c.fill(g.rect(44, 30, 12, 56), p["cream"].withAlpha(0.7f));
    } else if (glyph == "flag") {
        part(c, g, g.line(26, 12, 26, 90, 4), p["ink"].shade(0.4f), ink);
        part(c, g, g.poly({{30, 14}, {84, 26}, {30, 52}}), p["coral"], ink);
    } else if (glyph == "bulb") {
        part(c, g, g.circle(50, 40, 28).unitedWith(g.rect(38, 56, 24, 20, 4)), p["honey"].shade(0.2f), ink);
        part(c, g, g.rect(38, 74, 24, 12, 4), p["silver"], ink);
        c.fill(g.circle(40, 32, 7), Colour{1, 1, 1, 0.8f});
    } else if (glyph == "coin") {
        part(c, g, g.circle(50, 50, 38), p["honey"], ink);
        // A ring 4 units wide, inside the coin's rim, with the sparkle at the centre.
        c.fill(g.circle(50, 50, 26).ring(g.len(4)), p["honeyDeep"]);
        c.fill(HouseStyle::sparkle(g.at(50, 50).x, g.at(50, 50).y, g.len(16)), p["cream"]);
    } else if (glyph == "star") {
        // The star's centre sits 4 units below the grid's middle.
        Point c0 = g.at(50, 54);
        part(c, g, Shape::star(c0.x, c0.y, g.len(42), g.len(19), 5), p["honey"], ink);
    } else if (glyph == "heart") {
        part(c, g,
             g.circle(34, 38, 20)
                 .unitedWith(g.circle(66, 38, 20))
                 .unitedWith(g.poly({{15, 46}, {85, 46}, {50, 88}})),
             p["rose"], ink);
    } else if (glyph == "apple") {
        part(c, g, g.circle(38, 56, 28).unitedWith(g.circle(62, 56, 28)), p["coral"], ink);
        part(c, g, g.ellipse(62, 18, 14, 7).rotated(-25, g.at(62, 18)), p["leaf"], ink);
        c.fill(g.line(50, 30, 48, 16, 3), ink);
    } else if (glyph == "bread") {
        part(c, g, g.ellipse(50, 58, 40, 26).unitedWith(g.ellipse(50, 46, 32, 26)), p["honeyDeep"], ink);
        for (float x : {36.0f, 50.0f, 64.0f})
            c.fill(g.line(x - 4, 40, x + 4, 52, 2.5f), p["honey"].shade(0.3f));
    } else if (glyph == "cup") {
        // The handle is a ring round a circle at (72, 56), joined to the body so the two share one
        // outline.
        part(c, g, g.rect(18, 34, 50, 48, 12).unitedWith(g.circle(72, 54, 14).ring(g.len(7))), p["cream"],
             ink);
        c.fill(g.rect(24, 40, 38, 10, 4), p["honeyDeep"]);
        c.fill(Shape::curve(g.at(34, 26), g.at(28, 18), g.at(36, 10), g.len(2.5f)), p["cream"]);
    } else if (glyph == "gem") {
        part(c, g, g.poly({{28, 18}, {72, 18}, {90, 40}, {50, 88}, {10, 40}}), p["lilac"], ink);
        // A lighter triangle over the top of the gem forms its upper facet.
        c.fill(g.poly({{28, 18}, {50, 40}, {72, 18}}), p["lilac"].shade(0.4f));
    } else if (glyph == "fish") {
        part(c, g, g.ellipse(44, 50, 32, 20).unitedWith(g.poly({{70, 50}, {92, 30}, {92, 70}})), p["sky"],
             ink);
        c.fill(g.circle(28, 46, 4), ink);
    } else if (glyph == "leaf") {
        part(c, g, g.ellipse(50, 50, 22, 38).rotated(35, g.at(50, 50)), p["leaf"], ink);
        c.fill(g.line(34, 72, 66, 28, 2), p["leaf"].shade(-0.3f));
    } else if (glyph == "cloth") {
        part(c, g,
             g.poly({{30, 14},
                     {44, 22},
                     {56, 22},
                     {70, 14},
                     {90, 32},
                     {78, 44},
                     {72, 40},
                     {72, 88},
                     {28, 88},
                     {28, 40},
                     {22, 44},
                     {10, 32}}),
             p["mint"], ink);
    } else {
        return false;
    }
    return true;
}

bool icon(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    Colour tile;
    // The tile colour comes from the line's "colour" setting and defaults to "cream". A bad colour
    // ends the painting with the error.
    if (!p.colour(job.line, "colour", "cream", tile, error)) return false;
    // The tile leaves a 1-pixel margin and its corner radius is 20% of the shorter side. A 48 by
    // 48 icon gets a radius of 9.6.
    Shape body = Shape::rectangle(1, 1, w - 2, h - 2, std::min(w, h) * 0.2f);
    canvas.fill(body, Paint::vertical(tile.shade(0.25f), tile.shade(-0.05f), 0, h));
    canvas.fill(body.offset(-0.75f).ring(1.5f), p["ink"].withAlpha(0.8f));
    // On a 48 by 48 icon the side is 37.44, so each design unit is 0.3744 pixels and the grid
    // starts at (5.28, 5.28).
    float side = std::min(w, h) * 0.78f;
    Grid g{(w - side) / 2, (h - side) / 2, side / 100};
    std::string glyph = job.line.text("glyph");
    if (!drawGlyph(canvas, g, glyph, p)) {
        error = job.line.where() + ": no icon glyph called '" + glyph + "'";
        return false;
    }
    return true;
}
} // namespace

const std::vector<std::string>& IconPainter::glyphs() {
    // Built once, on the first call, and shared after that.
    static const std::vector<std::string> names = {
        "pot",  "shield", "smile", "hammer", "broom", "cart", "box",  "flag", "bulb", "coin",
        "star", "heart",  "apple", "bread",  "cup",   "gem",  "fish", "leaf", "cloth"};
    return names;
}

void IconPainter::addTo(PainterCatalogue& catalogue) {
    catalogue.add("icon", icon);
}
